// How the device can reach the network, as the boot asks before it
// downloads. On the desktop there is no carrier data: a network interface
// other than loopback that is up, running and has an address counts as the
// local network.
#pragma once

#include <functional>

namespace tomira::platform::net {

enum class Reachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

using ReachabilityQuery = std::function<Reachability()>;

Reachability DesktopReachability();

inline bool IsReachable(Reachability r) { return r != Reachability::NotReachable; }

}  // namespace tomira::platform::net
