/*
 * Feeds hand-made SDL events through TranslateEvent with one fixed high-DPI mapping and checks the
 * input events that come out. No window or SDL initialisation is needed, since the mapping is
 * passed in as plain data.
 */
#include <gtest/gtest.h>

#include "platform/sdl/input.hpp"

namespace tomira::platform::sdl {
namespace {

// A 540x960-point window on a 2x screen showing a 1080x1920 design inside a
// 1200x1920 pixel output (bars of 60 pixels left and right).
InputMapping HighDpi() {
  InputMapping m;
  // The scale is min(1200 / 1080, 1920 / 1920) = 1, leaving (1200 - 1080) / 2 = 60 pixels on each
  // side. With 600 window units across 1200 pixels, each unit is two pixels.
  m.letterbox = ComputeLetterbox(1080, 1920, 1200, 1920);
  m.windowWidth = 600;
  m.windowHeight = 960;
  return m;
}

// Starts from an empty list each time, so the size shows exactly what one event produced,
// including nothing.
std::vector<input::InputEvent> Translate(const SDL_Event& e) {
  std::vector<input::InputEvent> out;
  TranslateEvent(e, HighDpi(), out);
  return out;
}

TEST(Input, MouseAndTouchBecomePointersInDesignPixels) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 330;  // 660 pixels, 600 into the picture
  // 480 * 2 = 960, and there is no bar above the picture to subtract.
  down.button.y = 480;
  auto out = Translate(down);
  ASSERT_EQ(out.size(), 1u);
  auto p = std::get<input::PointerEvent>(out[0]);
  EXPECT_EQ(p.pointerId, 0);
  EXPECT_EQ(p.phase, input::PointerPhase::Began);
  EXPECT_NEAR(p.x, 600.0f, 0.01f);
  EXPECT_NEAR(p.y, 960.0f, 0.01f);

  SDL_Event finger{};
  finger.type = SDL_FINGERUP;
  finger.tfinger.fingerId = 0;
  // SDL gives finger positions as fractions of the window: 0.5 * 1200 - 60 = 540 across and 0.25 *
  // 1920 = 480 down.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  out = Translate(finger);
  ASSERT_EQ(out.size(), 1u);
  p = std::get<input::PointerEvent>(out[0]);
  EXPECT_EQ(p.pointerId, 1);  // never the mouse's 0
  EXPECT_EQ(p.phase, input::PointerPhase::Ended);
  EXPECT_NEAR(p.x, 540.0f, 0.01f);
  EXPECT_NEAR(p.y, 480.0f, 0.01f);
}

TEST(Input, IgnoredMouseEvents) {
  SDL_Event synthesised{};
  synthesised.type = SDL_MOUSEBUTTONDOWN;
  synthesised.button.button = SDL_BUTTON_LEFT;
  // The touch itself already arrives as a finger event, so letting this copy through would report
  // one tap twice.
  synthesised.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch
  EXPECT_TRUE(Translate(synthesised).empty());

  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_TRUE(Translate(right).empty());

  SDL_Event hover{};
  // Motion with no button held has no pointer to move.
  hover.type = SDL_MOUSEMOTION;
  EXPECT_TRUE(Translate(hover).empty());
  hover.motion.state = SDL_BUTTON_LMASK;  // a drag
  ASSERT_EQ(Translate(hover).size(), 1u);
  EXPECT_EQ(std::get<input::PointerEvent>(Translate(hover)[0]).phase, input::PointerPhase::Moved);
}

TEST(Input, KeysBackKeyFocusAndQuit) {
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  auto out = Translate(esc);
  // Escape yields the plain key first and the back press second.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(std::get<input::KeyEvent>(out[0]).keyCode, SDLK_ESCAPE);
  EXPECT_TRUE(std::holds_alternative<input::BackKeyEvent>(out[1]));

  esc.key.repeat = 1;  // held down: one back press only
  out = Translate(esc);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(std::get<input::KeyEvent>(out[0]).repeat);

  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  // Only the last event is checked, whether or not a key event comes before it.
  EXPECT_TRUE(std::holds_alternative<input::BackKeyEvent>(Translate(back).back()));

  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.sym = SDLK_SPACE;
  out = Translate(up);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FALSE(std::get<input::KeyEvent>(out[0]).pressed);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Losing focus maps to paused and regaining it to not paused; at(0) throws if nothing was
  // produced, which fails the test instead of reading past the end.
  EXPECT_TRUE(std::get<input::FocusEvent>(Translate(focus).at(0)).paused);
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  EXPECT_FALSE(std::get<input::FocusEvent>(Translate(focus).at(0)).paused);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(std::holds_alternative<input::QuitEvent>(Translate(quit).at(0)));
}

}  // namespace
}  // namespace tomira::platform::sdl
