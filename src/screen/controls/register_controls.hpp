// Scene-file names of the slot screen's controls (type names as the
// classes; fields and methods as their members).
#pragma once

namespace tomira::platform {
class ComponentRegistry;
}

namespace tomira {

void RegisterControlComponents(platform::ComponentRegistry& registry);

}  // namespace tomira
