#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "demo_art.hpp"
#include "demo_checks.hpp"
#include "demo_scene.hpp"
#include "platform/log/log.hpp"
#include "platform/sdl/software_canvas.hpp"

namespace tomira::demo {
namespace {

namespace gfx = platform::gfx;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Steps the scene `frames` frames of 1/60 s, tapping at (x, y) on frame `tapFrame`.
gfx::Image RenderDemo(int width, int height, int frames, std::optional<std::pair<float, float>> tap, int tapFrame) {
  platform::text::TextSystem text;
  std::string error;
  auto canvas = platform::sdl::SoftwareCanvas::Create(width, height, text, {}, error);
  EXPECT_TRUE(canvas) << error;
  if (!canvas) return {};
  DemoScene scene(canvas->Renderer(), TOMIRA_DEMO_ASSETS "/lantern.png");
  EXPECT_TRUE(scene.PictureLoaded());
  gfx::DrawList list;
  for (int n = 0; n < frames; ++n) {
    if (tap && n == tapFrame) scene.HandleInput(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, tap->first, tap->second});
    scene.Update(1.0 / 60.0);
    list.Clear();
    scene.Build(list);
    canvas->Renderer().Submit(list);
  }
  EXPECT_EQ(scene.TakeBursts(), tap ? 1 : 0);
  auto pixels = canvas->ReadPixels();
  return pixels ? *pixels : gfx::Image{};
}

TEST(DemoSoftware, DesignResolutionFrameLooksRight) {
  if (platform::text::TextSystem().HasFont() == false) GTEST_SKIP() << "Noto Sans CJK is not installed";
  const gfx::Image img = RenderDemo(1080, 1920, 30, std::pair{180.0f, 620.0f}, 20);
  const auto problems = CheckDemoFrame(img, {std::pair{180.0f, 620.0f}});
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(DemoSoftware, LetterboxedIntoASquareOutput) {
  if (platform::text::TextSystem().HasFont() == false) GTEST_SKIP() << "Noto Sans CJK is not installed";
  const gfx::Image img = RenderDemo(900, 900, 5, std::nullopt, 0);
  const auto problems = CheckDemoFrame(img, {});
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(DemoSoftware, MissingPictureIsLoggedAndReplaced) {
  platform::text::TextSystem text;
  std::string error;
  auto canvas = platform::sdl::SoftwareCanvas::Create(108, 192, text, {}, error);
  ASSERT_TRUE(canvas) << error;
  platform::ScopedLogCapture log;
  DemoScene scene(canvas->Renderer(), "/nonexistent/lantern.png");
  EXPECT_FALSE(scene.PictureLoaded());
  EXPECT_TRUE(log.Contains("/nonexistent/lantern.png")) << log.Text();
  gfx::DrawList list;
  scene.Build(list);
  canvas->Renderer().Submit(list);
  EXPECT_FALSE(list.items.empty());
}

TEST(Drum, ProjectionAndCells) {
  const DrumView view;
  // The front of the drum is nearest: it projects widest, on the axis line.
  const ScreenPoint front = ProjectDrumPoint(view, view.width / 2, 0.0f);
  const ScreenPoint top = ProjectDrumPoint(view, view.width / 2, std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(front.y, view.centreY);
  EXPECT_NEAR(front.x - view.centreX, view.focal * view.width / 2 / (view.distance - view.radius), 1e-3f);
  EXPECT_LT(top.x - view.centreX, front.x - view.centreX);
  EXPECT_NEAR(top.y, view.centreY - view.focal * view.radius / view.distance, 1e-3f);

  for (float angle : {0.0f, 0.3f, 2.0f, -5.0f}) {
    const gfx::TrianglesCommand drum = BuildDrum(view, angle, 7);
    ASSERT_EQ(drum.vertices.size() % 6, 0u);
    const std::size_t cells = drum.vertices.size() / 6 / static_cast<std::size_t>(view.stripsPerCell);
    EXPECT_GE(cells, 9u) << angle;  // about half of the 22 face the camera
    EXPECT_LE(cells, 11u) << angle;
    for (const gfx::Vertex& v : drum.vertices) {
      EXPECT_GE(v.v, 0.0f);
      EXPECT_LE(v.v, 1.0f);
      EXPECT_GE(v.y, view.centreY - view.radius * view.focal / (view.distance - view.radius) - 1.0f);
    }
    // Each quad's UVs stay inside one cell's rows of the strip.
    for (std::size_t q = 0; q < drum.vertices.size(); q += 6) {
      const int cell = static_cast<int>(std::floor(drum.vertices[q].v * kDrumCells));
      for (std::size_t i = q; i < q + 6; ++i) EXPECT_EQ(static_cast<int>(std::floor(drum.vertices[i].v * kDrumCells)), cell);
    }
  }
}

TEST(Sparks, BurstFallsAndFades) {
  SparkBurst sparks;
  sparks.Burst(500, 500, 50);
  EXPECT_EQ(sparks.Alive(), 50u);
  gfx::TrianglesCommand drawn;
  sparks.Append(drawn);
  EXPECT_EQ(drawn.vertices.size(), 300u);
  for (int i = 0; i < 60; ++i) sparks.Update(1.0f / 60.0f);
  EXPECT_GT(sparks.Alive(), 0u);
  for (int i = 0; i < 60; ++i) sparks.Update(1.0f / 60.0f);
  EXPECT_EQ(sparks.Alive(), 0u);  // every spark lives under 1.4 s
}

}  // namespace
}  // namespace tomira::demo
