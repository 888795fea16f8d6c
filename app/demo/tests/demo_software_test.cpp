/*
 * Renders the demo through the real engine into a software canvas and hands the pixels to
 * CheckDemoFrame, once at the design size and once in a square output. SoftwareDemo owns
 * everything the engine needs and feeds it frames one by one. The drum test needs no scene: it
 * projects BuildDrum's geometry through a small camera made of a lambda and checks cell counts,
 * texture rows and depths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "demo_art.hpp"
#include "demo_checks.hpp"
#include "demo_components.hpp"
#include "platform/audio/headless_output.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/register.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdl/software_canvas.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace tomira::demo {
namespace {

namespace gfx = platform::gfx;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The engine running the demo scene from `assets`, drawing into a software canvas.
struct SoftwareDemo {
  // If the canvas cannot be made, the engine stays empty; a constructor cannot use ASSERT, so each
  // test asserts demo.engine before it runs a frame. Components and sound are in place before
  // LoadScene.
  SoftwareDemo(int width, int height, const std::string& assets) : files(assets) {
    std::string error;
    canvas = platform::sdl::SoftwareCanvas::Create(width, height, text, {}, error);
    EXPECT_TRUE(canvas) << error;
    if (!canvas) return;
    engine.emplace(platform::EngineConfig{&canvas->Renderer(), &settings, &files});
    platform::World& world = engine->GetWorld();
    platform::RegisterEngineComponents(world.Registry());
    RegisterDemoComponents(world.Registry());
    PrepareDemoSound(platform::SoundService::Install(world, mixer, &files), "festival_loop.ogg");
    world.LoadScene("demo");
  }

  // Steps `frames` frames of 1/60 s, tapping at `tap` on frame `tapFrame`.
  void Run(int frames, std::optional<std::pair<float, float>> tap = std::nullopt, int tapFrame = 0) {
    // The tap frame counts from the start of this call, while time carries on from earlier calls.
    // Press and release go into the same frame.
    for (int n = 0; n < frames; ++n) {
      platform::FrameInput in;
      time += in.unscaledDeltaTime;
      in.realTime = time;
      if (tap && n == tapFrame) {
        in.events.emplace_back(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, tap->first, tap->second});
        in.events.emplace_back(platform::input::PointerEvent{0, platform::input::PointerPhase::Ended, tap->first, tap->second});
      }
      engine->Step(in);
    }
  }

  gfx::Image Pixels() {
    // A failed read gives an empty image, which the size test in CheckDemoFrame turns into a
    // failure.
    auto pixels = canvas->ReadPixels();
    return pixels ? *pixels : gfx::Image{};
  }

  // The order of these members matters, as they are destroyed from the last to the first: the
  // engine goes before the canvas, mixer, settings and files it was given, and the canvas before
  // the text system it was created with.
  platform::text::TextSystem text;
  platform::DirectoryResources files;
  platform::MemorySettingsStore settings;
  platform::audio::Mixer mixer;
  std::unique_ptr<platform::sdl::SoftwareCanvas> canvas;
  std::optional<platform::Engine> engine;
  double time = 0.0;
};

TEST(DemoSoftware, DesignResolutionFrameLooksRight) {
  // Without the font the title and story checks would fail for a reason that has nothing to do
  // with the drawing.
  if (platform::text::TextSystem().HasFont() == false) GTEST_SKIP() << "Noto Sans CJK is not installed";
  SoftwareDemo demo(1136, 640, TOMIRA_DEMO_ASSETS);
  ASSERT_TRUE(demo.engine);
  // The tap falls on frame 20 of 0 to 29, so the sparks have nine more frames, 0.15 s, to spread
  // before the pixels are read.
  demo.Run(30, std::pair{150.0f, 85.0f}, 20);
  const auto problems = CheckDemoFrame(demo.Pixels(), {std::pair{150.0f, 85.0f}});
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(DemoSoftware, LetterboxedIntoASquareOutput) {
  if (platform::text::TextSystem().HasFont() == false) GTEST_SKIP() << "Noto Sans CJK is not installed";
  SoftwareDemo demo(900, 900, TOMIRA_DEMO_ASSETS);
  ASSERT_TRUE(demo.engine);
  // The width sets the scale, 900 / 1136 or about 0.79, which makes the picture about 507 high and
  // leaves bars of about 196 above and below, so the top bar check applies.
  demo.Run(5);
  const auto problems = CheckDemoFrame(demo.Pixels(), {});
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(Drum, ProjectionAndCells) {
  // A pinhole camera at the origin looking down -Z at the drum's axis.
  const DrumShape shape;
  const float distance = 1500.0f, focal = 1320.0f, cx = 540.0f, cy = 1100.0f;
  // A point on the axis plane is 1500 away and is drawn at 1320 / 1500 = 0.88 pixels per unit. Y
  // is flipped because screen rows grow downwards, and the depth is handed back as z.
  const DrumProjector project = [&](platform::Vec3 p) -> std::optional<platform::Vec3> {
    const float z = distance - p.z;
    return platform::Vec3{cx + focal * p.x / z, cy - focal * p.y / z, z};
  };
  // The front of the drum is nearest: widest, on the axis line.
  const auto front = *project(DrumPoint(shape, shape.width / 2, 0.0f));
  const auto top = *project(DrumPoint(shape, shape.width / 2, std::numbers::pi_v<float> / 2));
  EXPECT_FLOAT_EQ(front.y, cy);
  // The top of the drum is as far away as its axis, farther than the front, so its edge is drawn
  // closer to the centre line.
  EXPECT_LT(top.x - cx, front.x - cx);
  EXPECT_NEAR(top.y, cy - focal * shape.radius / distance, 1e-3f);

  for (float angle : {0.0f, 0.3f, 2.0f, -5.0f}) {
    const gfx::TrianglesCommand drum = BuildDrum(shape, angle, 7, project);
    ASSERT_EQ(drum.vertices.size() % 6, 0u);
    const std::size_t cells = drum.vertices.size() / 6;
    EXPECT_GE(cells, 9u) << angle;  // about half of the 22 face the camera
    // From a finite distance less than half of a cylinder is in view, so 11 of 22 cells is the
    // ceiling.
    EXPECT_LE(cells, 11u) << angle;
    for (const gfx::Vertex& v : drum.vertices) {
      EXPECT_GE(v.v, 0.0f);
      EXPECT_LE(v.v, 1.0f);
      EXPECT_GE(v.y, cy - shape.radius * focal / (distance - shape.radius) - 1.0f);
    }
    // Each quad's UVs stay inside one cell's rows of the strip, and its
    // corners carry their distance as w.
    for (const gfx::Vertex& v : drum.vertices) {
      EXPECT_GE(v.w, distance - shape.radius);
      EXPECT_LE(v.w, distance + shape.radius * 0.1f);  // edge cells reach just past the axis
    }
    for (std::size_t q = 0; q < drum.vertices.size(); q += 6) {
      // The first vertex names the cell and the other five must fall in the same one. A v exactly
      // on the cell's end would floor into the next, so the quads must stop short of it.
      const int cell = static_cast<int>(std::floor(drum.vertices[q].v * kDrumCells));
      for (std::size_t i = q; i < q + 6; ++i) EXPECT_EQ(static_cast<int>(std::floor(drum.vertices[i].v * kDrumCells)), cell);
    }
  }
  // A point the projector cannot place drops its cell, never the whole drum.
  const DrumProjector frontOnly = [&](platform::Vec3 p) -> std::optional<platform::Vec3> {
    // Refuses points above the axis, so part of the cells drop out and the vertex count must land
    // between zero and the full one.
    if (p.y > 0.0f) return std::nullopt;
    return project(p);
  };
  const std::size_t all = BuildDrum(shape, 0.0f, 7, project).vertices.size();
  const std::size_t some = BuildDrum(shape, 0.0f, 7, frontOnly).vertices.size();
  EXPECT_GT(some, 0u);
  EXPECT_LT(some, all);
}

}  // namespace
}  // namespace tomira::demo
