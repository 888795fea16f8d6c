/*
 * Runs a self-contained demo scene that turns its state into a draw list. The constructor makes
 * the textures, HandleInput starts bursts, Update advances the time and the sparks, and Build
 * reads that state without changing it. Sway, tint and drum angles all follow from the one running
 * time. Items are appended from back to front, so their order in Build decides what covers what.
 */
#include "demo_scene.hpp"

#include <cmath>

#include "demo_art.hpp"
#include "platform/log/log.hpp"
#include "platform/sdl/image_io.hpp"

namespace tomira::demo {
namespace gfx = platform::gfx;

namespace {

// Two triangles sharing the diagonal from a to c, with the whole texture stretched over the
// rectangle.
gfx::TrianglesCommand Quad(const gfx::Rect& r, gfx::TextureId texture, const gfx::Color& tint) {
  gfx::TrianglesCommand q;
  q.texture = texture;
  const gfx::Vertex a{r.x, r.y, 0, 0, tint}, b{r.x + r.w, r.y, 1, 0, tint}, c{r.x + r.w, r.y + r.h, 1, 1, tint},
      d{r.x, r.y + r.h, 0, 1, tint};
  q.vertices = {a, b, c, a, c, d};
  return q;
}

// Rich text and inline sprites are not set here; Build adds them for the story paragraph.
gfx::TextCommand Text(std::string text, float size, gfx::Rect box, gfx::Color color, gfx::HAlign h) {
  gfx::TextCommand t;
  t.text = std::move(text);
  t.fontSize = size;
  t.box = box;
  t.color = color;
  t.halign = h;
  return t;
}

}  // namespace

DemoScene::DemoScene(gfx::Renderer& renderer, const std::string& picturePath) : renderer_(renderer) {
  std::string error;
  if (auto image = platform::sdl::LoadImageFile(picturePath, error)) {
    picture_ = renderer_.CreateTexture(*image);
    // Reading the file and creating the texture can each fail, so the flag is set only when both
    // worked. The placeholder below then covers either failure.
    pictureLoaded_ = picture_ != gfx::kNoTexture;
  } else {
    platform::Log("demo: " + error + "; showing a placeholder");
  }
  if (!pictureLoaded_) picture_ = renderer_.CreateTexture(platform::sdl::PlaceholderImage());
  drumStrip_ = renderer_.CreateTexture(MakeDrumStrip());
  dot_ = renderer_.CreateTexture(MakeSoftDot());
  // The middle of the drum panel: 140 + 800 / 2 = 540 across and 760 + 680 / 2 = 1100 down.
  drumView_.centreX = layout::kDrumViewport.x + layout::kDrumViewport.w / 2.0f;
  drumView_.centreY = layout::kDrumViewport.y + layout::kDrumViewport.h / 2.0f;
}

// The renderer is held by reference and used here, so it must outlive the scene.
DemoScene::~DemoScene() {
  for (gfx::TextureId t : {picture_, drumStrip_, dot_}) renderer_.DestroyTexture(t);
}

void DemoScene::HandleInput(const platform::input::InputEvent& event) {
  const auto* p = std::get_if<platform::input::PointerEvent>(&event);
  // Only the start of a press counts, so dragging and releasing add no further bursts.
  if (!p || p->phase != platform::input::PointerPhase::Began) return;
  sparks_.Burst(p->x, p->y);
  ++bursts_;
}

void DemoScene::Update(double dt) {
  time_ += dt;
  sparks_.Update(static_cast<float>(dt));
}

// Reading empties the counter: after two taps the first call returns 2 and the next returns 0.
int DemoScene::TakeBursts() {
  const int n = bursts_;
  bursts_ = 0;
  return n;
}

void DemoScene::Build(gfx::DrawList& out) const {
  const float w = static_cast<float>(renderer_.DesignWidth());
  const float h = static_cast<float>(renderer_.DesignHeight());
  // Clears the full design area, so it has to come before everything else.
  out.items.push_back({gfx::ClearCommand{{0, 0, w, h}, layout::kBackground}, "Main Camera"});

  out.items.push_back({Text("Tomira's Festival Slots", 72, layout::kEnglishTitle, {1, 1, 1, 1}, gfx::HAlign::Center), "Title/English"});
  out.items.push_back({Text("トミラの夏祭りスロット", 84, layout::kJapaneseTitle, layout::kGold, gfx::HAlign::Center), "Title/Japanese"});

  // The lantern sways gently; its tint breathes.
  const float sway = 8.0f * static_cast<float>(std::sin(time_ * 1.7));
  // A copy, so the sway moves only the picture's left edge, between 352 and 368.
  gfx::Rect picture = layout::kPicture;
  picture.x += sway;
  const float glow = 0.92f + 0.08f * static_cast<float>(std::sin(time_ * 3.1));
  out.items.push_back({Quad(picture, picture_, {1.0f, glow, glow, 1.0f}), "Lantern"});

  // The drum has its own camera: a viewport cleared to the panel colour.
  out.items.push_back({gfx::ClearCommand{layout::kDrumViewport, layout::kDrumPanel}, "Reel Camera"});
  // Three reels side by side, each a drum of 22 cells at its own pace.
  static constexpr float kAxis[] = {-235.0f, 0.0f, 235.0f};
  static constexpr float kSpeed[] = {1.1f, 1.4f, 1.7f};
  for (int r = 0; r < 3; ++r) {
    DrumView view = drumView_;
    view.axisX = kAxis[r];
    gfx::TrianglesCommand drum = BuildDrum(view, static_cast<float>(-time_ * kSpeed[r]) + 0.9f * static_cast<float>(r), drumStrip_);
    drum.clip = layout::kDrumViewport;
    out.items.push_back({std::move(drum), "Reel Camera/Drum" + std::to_string(r + 1)});
  }

  gfx::TextCommand paragraph = Text(
      "提灯の灯りの下、リールが回る。「いらっしゃい！」とトミラが手を振った。<sprite=0> "
      "Tap anywhere to launch fireworks!",
      44, layout::kParagraph, {1, 1, 1, 1}, gfx::HAlign::Left);
  // Sprite 0 in the text is the first entry of the sprites list set below, the same texture as the
  // lantern.
  paragraph.rich = true;
  paragraph.sprites = {picture_};
  out.items.push_back({std::move(paragraph), "Canvas/Story"});
  out.items.push_back({Text("Click or tap: fireworks   F11: fullscreen   Esc: quit", 30, layout::kFooter, {0.7f, 0.72f, 0.8f, 1.0f},
                            gfx::HAlign::Center),
                       "Canvas/Help"});

  gfx::TrianglesCommand sparks;
  sparks.texture = dot_;
  // Additive blending makes overlapping sparks brighten each other and whatever was drawn before
  // them.
  sparks.blend = gfx::BlendMode::Additive;
  sparks_.Append(sparks);
  if (!sparks.vertices.empty()) out.items.push_back({std::move(sparks), "Fireworks"});
}

}  // namespace tomira::demo
