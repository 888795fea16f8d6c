// What the shell's components need from the program: the settings store
// (for the stored language) and the network-reachability query. The
// program installs one on a kept object before the boot scene; tests
// install their own with a scripted reachability.
#pragma once

#include "platform/net/reachability.hpp"
#include "platform/scene/world.hpp"
#include "platform/settings/settings_store.hpp"

namespace tomira::shell {

class ShellContext final : public platform::Component {
 public:
  static ShellContext& Install(platform::World& world, platform::SettingsStore* settings,
                               platform::net::ReachabilityQuery reachability);
  static ShellContext* Find(platform::World& world);

  platform::SettingsStore* Settings() const { return settings_; }
  platform::net::Reachability QueryReachability() const;

 private:
  platform::SettingsStore* settings_ = nullptr;
  platform::net::ReachabilityQuery reachability_;
};

}  // namespace tomira::shell
