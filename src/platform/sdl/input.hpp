// SDL events to the engine's input events: mouse and touch as pointers in
// design pixels, Escape and the phone back button as the back key, keys and
// text, focus changes as pause and resume, the close button as quit.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/input/input_events.hpp"
#include "platform/sdl/letterbox.hpp"

namespace tomira::platform::sdl {

struct InputMapping {
  Letterbox letterbox;
  // Window size in points (mouse coordinates); output pixels may be more on high-DPI screens.
  int windowWidth = 1080;
  int windowHeight = 1920;
};

// Touch fingers get pointer ids from 1 up; 0 is the mouse.
void TranslateEvent(const SDL_Event& event, const InputMapping& mapping, std::vector<input::InputEvent>& out);

}  // namespace tomira::platform::sdl
