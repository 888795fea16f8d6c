// The free-spin screens' components, by the names the slot scene uses.
#pragma once

namespace tomira::platform {
class ComponentRegistry;
}

namespace tomira::freespin {

void RegisterFreeSpinComponents(platform::ComponentRegistry& registry);

}  // namespace tomira::freespin
