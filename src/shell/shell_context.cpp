/*
 * Creates a node that outlives scene changes and carries the borrowed settings pointer and the
 * reachability query; an empty query falls back to the desktop one, so QueryReachability works
 * without a scripted answer.
 */
#include "shell/shell_context.hpp"

namespace tomira::shell {

using namespace platform;

ShellContext& ShellContext::Install(World& world, SettingsStore* settings, net::ReachabilityQuery reachability) {
  Node& node = world.CreateNode("ShellContext");
  world.KeepAcrossScenes(node);
  ShellContext& context = node.AddComponent<ShellContext>();
  context.settings_ = settings;
  context.reachability_ = std::move(reachability);
  return context;
}

ShellContext* ShellContext::Find(World& world) { return world.FindObjectOfType<ShellContext>(true); }

net::Reachability ShellContext::QueryReachability() const {
  return reachability_ ? reachability_() : net::DesktopReachability();
}

}  // namespace tomira::shell
