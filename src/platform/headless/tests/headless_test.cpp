/*
 * Tests the headless runner itself: that runs repeat exactly for a given seed, that taps by path
 * refuse objects that cannot be touched, and that the stepping helpers run the expected number of
 * frames. Repeatability is judged by folding what each frame drew into one number and comparing
 * whole runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/anim/particle_system.hpp"
#include "platform/anim/tween.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/controls.hpp"

namespace tomira::platform {
namespace {

// A digest of everything a frame drew.
std::size_t Digest(const gfx::DrawList& list) {
  // Covers the item count, the source ids and the triangle positions, in draw order. A change in
  // colour or text alone leaves the digest the same.
  std::size_t h = list.items.size();
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (const gfx::DrawItem& item : list.items) {
    mix(std::hash<std::uint64_t>{}(item.source));
    if (const auto* t = std::get_if<gfx::TrianglesCommand>(&item.command)) {
      // The shift keeps x and y apart; without it a vertex with equal coordinates would always
      // contribute zero.
      for (const gfx::Vertex& v : t->vertices) mix(std::hash<float>{}(v.x) ^ (std::hash<float>{}(v.y) << 1));
    }
  }
  return h;
}

Task Mover(Node* node) {
  for (;;) {
    co_await Seconds(0.2);
    // The 0.1 second tween ends within the next 0.2 second wait, so each round starts from a
    // settled position.
    PositionTween::MoveLocal(*node, Vec3{node->transform.position.x + 10.0f, 0, 0}, 0.1f);
  }
}

std::size_t RunOnce(std::uint32_t seed) {
  HeadlessConfig config;
  // The seed is used for the frame times alone, so two runs with different seeds differ only in
  // their timing.
  config.frameTimes = FrameTimes::Jitter(seed, 1.0 / 90.0, 1.0 / 20.0);
  HeadlessRunner run(config);
  World& w = run.GetWorld();
  Node& cam = w.CreateNode("Cam");
  cam.transform.position = {0, 0, 10};
  cam.AddComponent<Camera>();
  auto& fx = w.CreateNode("Fx").AddComponent<ParticleSystem>();
  fx.shapeRadius = 0.5f;
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& box = canvas.CreateChild("Box");
  box.transform.size = {50, 50};
  box.AddComponent<Image>();
  fx.StartTask(Mover(&box));
  std::size_t digest = 0;
  // Multiplying before adding makes the order of frames count, and unsigned overflow simply wraps.
  for (int i = 0; i < 120; ++i) digest = digest * 31 + Digest(run.Step());
  return digest;
}

TEST(HeadlessRunner, SameSeedSameFramesDifferentSeedDifferentFrames) {
  EXPECT_EQ(RunOnce(11), RunOnce(11));
  EXPECT_NE(RunOnce(11), RunOnce(12));
}

TEST(HeadlessRunner, TapsNeedAShownObjectOnAScreenCanvas) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& button = canvas.CreateChild("Button");
  button.transform.size = {10, 10};
  button.AddComponent<Image>();
  int clicks = 0;
  button.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  w.CreateNode("Loose").transform.size = {10, 10};
  run.Step();
  button.SetActive(false);
  {
    ScopedLogCapture log;
    EXPECT_FALSE(run.Tap("Canvas/Button"));
    EXPECT_TRUE(log.Contains("Not shown"));
  }
  {
    ScopedLogCapture log;
    EXPECT_FALSE(run.Tap("Loose"));
    EXPECT_TRUE(log.Contains("Not on a screen canvas"));
  }
  button.SetActive(true);
  EXPECT_TRUE(run.Tap("Canvas/Button"));
  EXPECT_EQ(clicks, 1);
  // One frame from the explicit Step and two from the successful tap; the refused taps add none.
  EXPECT_EQ(run.Frames(), 3u);
}

TEST(HeadlessRunner, StepHelpersAndHistory) {
  HeadlessConfig config;
  config.keepHistory = true;
  config.frameTimes = FrameTimes::Fixed(0.1);
  HeadlessRunner run(config);
  run.StepSeconds(1.0);
  // Ten frames of 0.1 must not become eleven through rounding in the elapsed time.
  EXPECT_EQ(run.Frames(), 10u);
  EXPECT_EQ(run.History().size(), 10u);
  int n = 0;
  // Here n counts checks, not frames: the fifth check comes after four frames.
  EXPECT_TRUE(run.StepUntil([&n] { return ++n == 5; }));
  EXPECT_FALSE(run.StepUntil([] { return false; }, 3));
}

}  // namespace
}  // namespace tomira::platform
