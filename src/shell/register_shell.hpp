// Registers the shell's components with the scene registry.
#pragma once

#include "platform/scene/registry.hpp"

namespace tomira::shell {

void RegisterShellComponents(platform::ComponentRegistry& registry);

}  // namespace tomira::shell
