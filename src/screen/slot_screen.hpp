// The slot screen as a whole: every component its scene file names, and the
// picture atlases it draws from.
#pragma once

namespace tomira::platform {
class ComponentRegistry;
class PictureCache;
}  // namespace tomira::platform

namespace tomira {

// The scene's name in its bundle.
inline constexpr const char* kSlotSceneName = "GameMainScene";

void RegisterSlotScreenComponents(platform::ComponentRegistry& registry);

// Loads the symbol and screen atlases; false (with a log line) for one
// that could not be read.
bool LoadSlotScreenAtlases(platform::PictureCache& pictures);

}  // namespace tomira
