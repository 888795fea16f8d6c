/*
 * Turns one SDL event into zero, one or two engine events, appended to the caller's vector without
 * clearing it. Pointer positions are first brought to output pixels, then through the letterbox to
 * design pixels. Nothing is remembered between calls. Positions over the bars are not clamped, so
 * they can be negative or lie beyond the design size.
 */
#include "platform/sdl/input.hpp"

#include <algorithm>

namespace tomira::platform::sdl {
namespace {

// Mouse positions come in window points, so they are scaled to output pixels first: a 540-point
// window with 1080 output pixels turns x = 100 into 200. The floor of 1 avoids dividing by a zero
// window size.
input::PointerEvent FromWindowPoint(std::int64_t id, input::PointerPhase phase, float x, float y, const InputMapping& m) {
  const float sx = static_cast<float>(m.letterbox.outputWidth) / static_cast<float>(std::max(1, m.windowWidth));
  const float sy = static_cast<float>(m.letterbox.outputHeight) / static_cast<float>(std::max(1, m.windowHeight));
  return {id, phase, m.letterbox.ToDesignX(x * sx), m.letterbox.ToDesignY(y * sy)};
}

input::PointerEvent FromTouch(const SDL_TouchFingerEvent& t, input::PointerPhase phase, const InputMapping& m) {
  // Fingers report 0..1 of the window.
  const float px = t.x * static_cast<float>(m.letterbox.outputWidth);
  const float py = t.y * static_cast<float>(m.letterbox.outputHeight);
  // The shift by one keeps a finger whose SDL id is 0 apart from the mouse pointer.
  return {static_cast<std::int64_t>(t.fingerId) + 1, phase, m.letterbox.ToDesignX(px), m.letterbox.ToDesignY(py)};
}

}  // namespace

void TranslateEvent(const SDL_Event& e, const InputMapping& m, std::vector<input::InputEvent>& out) {
  using input::PointerPhase;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events out of touches; without the first test a tap would arrive
      // twice, as a finger and as pointer 0.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;  // touches come as fingers
      out.emplace_back(FromWindowPoint(0, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Began : PointerPhase::Ended,
                                       static_cast<float>(e.button.x), static_cast<float>(e.button.y), m));
      break;
    case SDL_MOUSEMOTION:
      // Movement counts only while the left button is held, so hovering produces no pointer
      // events.
      if (e.motion.which == SDL_TOUCH_MOUSEID || (e.motion.state & SDL_BUTTON_LMASK) == 0) break;
      out.emplace_back(FromWindowPoint(0, PointerPhase::Moved, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), m));
      break;
    case SDL_FINGERDOWN: out.emplace_back(FromTouch(e.tfinger, PointerPhase::Began, m)); break;
    case SDL_FINGERMOTION: out.emplace_back(FromTouch(e.tfinger, PointerPhase::Moved, m)); break;
    case SDL_FINGERUP: out.emplace_back(FromTouch(e.tfinger, PointerPhase::Ended, m)); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool pressed = e.type == SDL_KEYDOWN;
      out.emplace_back(input::KeyEvent{static_cast<int>(e.key.keysym.sym), pressed, e.key.repeat != 0});
      // The first press yields the key event and then the back event. Repeats are left out so that
      // holding the key goes back once.
      if (pressed && e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        out.emplace_back(input::BackKeyEvent{});
      break;
    }
    case SDL_TEXTINPUT: out.emplace_back(input::TextInputEvent{e.text.text}); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.emplace_back(input::FocusEvent{true});
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.emplace_back(input::FocusEvent{false});
      break;
    case SDL_APP_WILLENTERBACKGROUND: out.emplace_back(input::FocusEvent{true}); break;
    case SDL_APP_DIDENTERFOREGROUND: out.emplace_back(input::FocusEvent{false}); break;
    case SDL_QUIT: out.emplace_back(input::QuitEvent{}); break;
    default: break;
  }
}

}  // namespace tomira::platform::sdl
