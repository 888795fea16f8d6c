// Registers the engine's own components (cameras, canvases, UI, animators,
// particles, tweens, audio sources) with their scene-file names and fields, so scene
// files can use them. Call once per World before loading scenes.
#pragma once

#include "platform/scene/registry.hpp"

namespace tomira::platform {

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace tomira::platform
