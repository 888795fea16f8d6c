/*
 * Walks the system's interface list and stops at the first IPv4 or IPv6 entry that qualifies; it
 * sends nothing, so a positive answer does not prove that a server can be reached.
 */
#include "platform/net/reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace tomira::platform::net {

Reachability DesktopReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool up = false;
  for (const ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
    // An interface may be listed without an address, which leaves this pointer null.
    if (a->ifa_addr == nullptr) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = a->ifa_flags;
    up = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return up ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

}  // namespace tomira::platform::net
