/*
 * Checks position tweens and particle systems by stepping a headless world in frames of 1/60 s and
 * reading the results back. Each test creates its own runner, so no state passes from one to
 * another.
 */
#include <gtest/gtest.h>

#include "platform/anim/particle_system.hpp"
#include "platform/anim/tween.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

TEST(PositionTween, ArrivesExactlyAndCallsBackOnce) {
  HeadlessRunner run;
  Node& panel = run.GetWorld().CreateNode("Panel");
  panel.transform.position = {0, 600, 0};
  int calls = 0;
  PositionTween::MoveLocal(panel, {0, 0, 0}, 0.75f, [&] { ++calls; });
  run.StepFrames(22);
  EXPECT_EQ(calls, 0);
  // 22 of 45 frames have passed on a linear ease, which leaves y at about 306.7.
  EXPECT_NEAR(panel.transform.position.y, 600.0f * (1.0f - 22.0f / 45.0f), 0.1f);
  run.StepFrames(23);  // 45 frames = 0.75 s
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(panel.transform.position, (Vec3{0, 0, 0}));
  run.StepFrames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(panel.GetComponent<PositionTween>(), nullptr) << "the tween removes itself";
}

TEST(PositionTween, ANewTweenReplacesTheRunningOneAndCallbacksMayChain) {
  HeadlessRunner run;
  Node& n = run.GetWorld().CreateNode("N");
  std::vector<std::string> calls;
  PositionTween::MoveLocal(n, {100, 0, 0}, 1.0f, [&] { calls.push_back("first"); });
  run.StepFrames(10);
  PositionTween::MoveLocal(n, {0, 100, 0}, 0.25f, [&] {
    calls.push_back("second");
    PositionTween::MoveLocal(n, {0, 0, 0}, 0.25f, [&] { calls.push_back("third"); });
  });
  // The second and third tweens take 15 frames each, so 40 frames cover both. The first was
  // replaced after 10 of its 60 frames and must stay silent.
  run.StepFrames(40);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
  EXPECT_EQ(n.transform.position, (Vec3{0, 0, 0}));
}

TEST(ParticleSystem, EmitsDiesOutAndReportsAliveWithChildren) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& root = w.CreateNode("ef_Niagara_02");
  auto& main = root.AddComponent<ParticleSystem>();
  auto& child = root.CreateChild("glitter1").AddComponent<ParticleSystem>();
  for (ParticleSystem* p : {&main, &child}) {
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 0.5f;
    p->rateOverTime = 60.0f;
    p->startLifetime = 1.0f;
  }
  child.bursts = {{0.0f, 5}};
  // playOnAwake is cleared only after AddComponent has returned, so this makes sure that neither
  // system emits before Play.
  main.Stop();
  EXPECT_FALSE(main.IsAlive());
  main.Play(true);
  // 0.5 s at 60 per second gives about 30 particles; the limits below leave room for rounding.
  run.StepFrames(30);
  EXPECT_GT(main.ParticleCount(), 20);
  EXPECT_GE(child.ParticleCount(), 25) << "the burst plus the rate";
  EXPECT_TRUE(main.IsAlive());
  run.StepFrames(30);
  EXPECT_FALSE(main.IsEmitting()) << "a non-looping system stops emitting after its duration";
  EXPECT_TRUE(main.IsAlive()) << "living particles keep it alive";
  // The last particles are born around frame 30 and live for 60 frames, so by frame 100 none is
  // left.
  run.StepFrames(40);
  EXPECT_EQ(main.ParticleCount(), 0);
  EXPECT_FALSE(main.IsAlive(true));
}

TEST(ParticleSystem, ParticleColoursCanBeReadAndWritten) {
  HeadlessRunner run;
  auto& ps = run.GetWorld().CreateNode("Bloom").AddComponent<ParticleSystem>();
  ps.startColor = {1, 0, 0, 1};
  run.StepFrames(30);
  std::vector<Particle> particles;
  const int n = ps.GetParticles(particles);
  ASSERT_GT(n, 0);
  EXPECT_EQ(particles[0].startColor, (gfx::Color{1, 0, 0, 1}));
  for (Particle& p : particles) p.startColor = {0, 0, 1, 1};
  ps.SetParticles(particles, n);
  std::vector<Particle> again;
  ps.GetParticles(again);
  EXPECT_EQ(again[0].startColor, (gfx::Color{0, 0, 1, 1}));
}

TEST(ParticleSystem, SameSeedSameParticlesAndTheyAreDrawn) {
  // The seed is set after AddComponent and still counts, because the generator is seeded at the
  // first Emit.
  const auto positions = [](std::uint32_t seed) {
    HeadlessRunner run;
    Node& cam = run.GetWorld().CreateNode("Cam");
    cam.transform.position = {0, 0, 10};
    cam.AddComponent<Camera>();
    auto& ps = run.GetWorld().CreateNode("Fx").AddComponent<ParticleSystem>();
    ps.seed = seed;
    ps.shapeRadius = 1.0f;
    run.StepFrames(20);
    std::vector<Particle> p;
    ps.GetParticles(p);
    EXPECT_FALSE(run.DrawnBy("Fx").empty());
    // An empty list would give the same Vec3 for both seeds, and the EXPECT_NE below would fail.
    return p.empty() ? Vec3{} : p.back().position;
  };
  EXPECT_EQ(positions(3), positions(3));
  EXPECT_NE(positions(3), positions(4));
}

}  // namespace
}  // namespace tomira::platform
