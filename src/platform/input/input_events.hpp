// Input as the engine sees it, whatever produced it (SDL, or a test script).
// Positions are design pixels (see gfx/draw_list.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tomira::platform::input {

enum class PointerPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct PointerEvent {
  std::int64_t pointerId = 0;  // mouse is 0; touches carry their finger id
  PointerPhase phase = PointerPhase::Began;
  float x = 0.0f, y = 0.0f;
};

// The platform's back action: Escape on desktop, the back button on phones.
struct BackKeyEvent {};

struct KeyEvent {
  int keyCode = 0;  // SDL keycode values
  bool pressed = true;
  bool repeat = false;
};

struct TextInputEvent {
  std::string utf8;
};

// The window lost (paused = true) or regained focus.
struct FocusEvent {
  bool paused = false;
};

struct QuitEvent {};

using InputEvent = std::variant<PointerEvent, BackKeyEvent, KeyEvent, TextInputEvent, FocusEvent, QuitEvent>;

}  // namespace tomira::platform::input
