// The demo scene shown until the game's own scenes exist: English and
// Japanese text, a picture, a turning reel drum in perspective, fireworks
// where the player taps. Built straight from DrawLists, so it runs on the
// window's renderer and on the off-screen software one alike.
#pragma once

#include <string>

#include "drum.hpp"
#include "particles.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/input/input_events.hpp"

namespace tomira::demo {

// Where things are, in design pixels (1080 x 1920), for the screen tests.
namespace layout {
inline constexpr platform::gfx::Color kBackground{0.09f, 0.10f, 0.25f, 1.0f};
inline constexpr platform::gfx::Color kDrumPanel{0.25f, 0.05f, 0.06f, 1.0f};
inline constexpr platform::gfx::Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr platform::gfx::Rect kEnglishTitle{0, 90, 1080, 100};
inline constexpr platform::gfx::Rect kJapaneseTitle{0, 200, 1080, 110};
inline constexpr platform::gfx::Rect kPicture{360, 350, 360, 360};
inline constexpr platform::gfx::Rect kDrumViewport{140, 760, 800, 680};
inline constexpr platform::gfx::Rect kParagraph{90, 1480, 900, 300};
inline constexpr platform::gfx::Rect kFooter{0, 1830, 1080, 60};
}  // namespace layout

class DemoScene {
 public:
  // Creates its textures on `renderer`; a picture that cannot be loaded is
  // replaced by a placeholder (with a log line).
  DemoScene(platform::gfx::Renderer& renderer, const std::string& picturePath);
  ~DemoScene();
  DemoScene(const DemoScene&) = delete;
  DemoScene& operator=(const DemoScene&) = delete;

  void HandleInput(const platform::input::InputEvent& event);
  void Update(double dt);
  void Build(platform::gfx::DrawList& out) const;

  // Bursts started since the last call (the program plays a sound for each).
  int TakeBursts();
  bool PictureLoaded() const { return pictureLoaded_; }
  double Time() const { return time_; }

 private:
  platform::gfx::Renderer& renderer_;
  platform::gfx::TextureId picture_ = platform::gfx::kNoTexture;
  platform::gfx::TextureId drumStrip_ = platform::gfx::kNoTexture;
  platform::gfx::TextureId dot_ = platform::gfx::kNoTexture;
  bool pictureLoaded_ = false;
  DrumView drumView_;
  SparkBurst sparks_;
  double time_ = 0.0;
  int bursts_ = 0;
};

}  // namespace tomira::demo
