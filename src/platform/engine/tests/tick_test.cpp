/*
 * Checks the engine's real-time tick, which runs 60 times per second of unscaled time whatever the
 * frame rate. The tests choose a frame time source, put components that count their own ticks into
 * a HeadlessRunner's world, step it and compare the results with the time that passed. The
 * argument of a tick is game time, so it scales with the clock while the number of ticks does not.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless_runner.hpp"

namespace tomira::platform {
namespace {

struct Ticker : Component {
  // Subscribing in the constructor also covers derived types: they start out subscribed and have
  // to leave the tick themselves.
  Ticker() { SubscribeTick(); }
  void Tick(float gameDeltaTime) override {
    ++ticks;
    gameTime += gameDeltaTime;
  }
  void FixedUpdate() override { ++fixedSteps; }
  int ticks = 0;
  double gameTime = 0.0;
  int fixedSteps = 0;
};

HeadlessConfig AtRate(double fps) {
  HeadlessConfig config;
  config.frameTimes = FrameTimes::Fixed(1.0 / fps);
  return config;
}

TEST(RealTimeTick, SameTicksAndGameTimeAtEveryFrameRateAndTimeScale) {
  for (const double fps : {30.0, 60.0, 144.0}) {
    for (const float scale : {1.0f, 2.0f, 4.0f}) {
      HeadlessRunner run(AtRate(fps));
      run.GetWorld().Clock().SetTimeScale(scale);
      Ticker& t = run.GetWorld().CreateNode("T").AddComponent<Ticker>();
      run.StepSeconds(3.0);
      // Three seconds at 60 ticks are 180. The tolerance of one is for a tick that falls right on
      // the last frame's edge, where rounding decides.
      EXPECT_NEAR(t.ticks, 180, 1) << fps << " fps, scale " << scale;
      // At scale 4, 180 ticks must add up to 180 * 4 / 60 = 12 seconds of game time.
      EXPECT_NEAR(t.gameTime, t.ticks * scale / 60.0, 1e-3) << fps << " fps, scale " << scale;
    }
  }
}

TEST(RealTimeTick, JitteryFramesLoseNoTicks) {
  HeadlessConfig config;
  // Frames of 4 to 50 ms span 0.24 to 3 ticks, so some frames run none and others several.
  config.frameTimes = FrameTimes::Jitter(7, 0.004, 0.05);
  HeadlessRunner run(config);
  Ticker& t = run.GetWorld().CreateNode("T").AddComponent<Ticker>();
  run.StepSeconds(10.0);
  // Uses the elapsed time because StepSeconds can overshoot 10 seconds by most of a frame, which
  // may be worth nearly three ticks.
  EXPECT_NEAR(t.ticks, std::floor(run.ElapsedTime() * 60.0), 1.0);
  EXPECT_EQ(run.GetWorld().Clock().TickCount(), static_cast<std::uint64_t>(t.ticks));
}

TEST(RealTimeTick, FollowsRealTimeWhileTheFixedStepFollowsGameTime) {
  HeadlessRunner run(AtRate(60));
  run.GetWorld().Clock().SetTimeScale(0.0f);  // paused game
  Ticker& t = run.GetWorld().CreateNode("T").AddComponent<Ticker>();
  run.StepFrames(60);
  EXPECT_EQ(t.ticks, 60);
  EXPECT_EQ(t.gameTime, 0.0);
  EXPECT_EQ(t.fixedSteps, 0);
}

TEST(RealTimeTick, ALongFrameRunsAtMostTwentyTicks) {
  HeadlessConfig config;
  // The first frame is worth 120 ticks and the second exactly one, so any backlog carried over
  // would show in the second count.
  config.frameTimes = FrameTimes::List({2.0, 1.0 / 60.0});
  HeadlessRunner run(config);
  Ticker& t = run.GetWorld().CreateNode("T").AddComponent<Ticker>();
  run.Step();
  EXPECT_EQ(t.ticks, FrameClock::kMaximumTicksPerFrame);
  run.Step();  // the stall is not made up afterwards
  EXPECT_EQ(t.ticks, FrameClock::kMaximumTicksPerFrame + 1);
}

TEST(RealTimeTick, FractionSaysHowFarDrawingIsPastTheLastTick) {
  HeadlessConfig config;
  config.frameTimes = FrameTimes::Fixed(1.0 / 240.0);  // four frames a tick
  HeadlessRunner run(config);
  run.GetWorld().CreateNode("T").AddComponent<Ticker>();
  const FrameClock& clock = run.GetWorld().Clock();
  std::vector<float> fractions;
  for (int i = 0; i < 8; ++i) {
    run.Step();
    fractions.push_back(clock.TickFraction());
  }
  // Each frame adds 60 / 240 = 0.25 of a tick, and the fourth completes it. A clock that fell just
  // short through rounding would report nearly 1 there, not 0, and fail.
  const std::vector<float> expected{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(fractions[i], expected[i], 1e-4) << i;
}

struct Stopper : Ticker {
  void Tick(float dt) override {
    Ticker::Tick(dt);
    // The base call has already counted this tick, so the component leaves during its third one.
    if (ticks == 3) UnsubscribeTick();
  }
};

TEST(RealTimeTick, OnlySubscribedRunningComponentsTick) {
  HeadlessRunner run(AtRate(60));
  World& w = run.GetWorld();
  Ticker& disabled = w.CreateNode("Off").AddComponent<Ticker>();
  disabled.SetEnabled(false);
  Ticker& inactive = w.CreateNode("Hidden").AddComponent<Ticker>();
  inactive.GetNode().SetActive(false);
  Stopper& stopper = w.CreateNode("Stop").AddComponent<Stopper>();
  struct Late : Ticker {
    // Ticker's constructor runs first and subscribes, so this body has to undo it.
    Late() { UnsubscribeTick(); }
    void Join() { SubscribeTick(); }
  };
  Late& late = w.CreateNode("Late").AddComponent<Late>();
  run.StepFrames(5);
  late.Join();
  run.StepFrames(5);
  EXPECT_EQ(disabled.ticks, 0);
  EXPECT_EQ(inactive.ticks, 0);
  EXPECT_EQ(stopper.ticks, 3);
  EXPECT_EQ(late.ticks, 5);
}

struct Destroyer : Component {
  Destroyer() { SubscribeTick(); }
  Node* victim = nullptr;
  void Tick(float) override {
    if (victim != nullptr) GetWorld().Destroy(*victim);
    // Forgets the node once destroyed, so that later ticks do not touch it again.
    victim = nullptr;
  }
};

TEST(RealTimeTick, TheRunnerStepsTicksWithoutFrames) {
  HeadlessRunner run(AtRate(60));
  World& w = run.GetWorld();
  Ticker& t = w.CreateNode("T").AddComponent<Ticker>();
  Destroyer& d = w.CreateNode("D").AddComponent<Destroyer>();
  Node& victim = w.CreateNode("Victim");
  victim.AddComponent<Ticker>();
  d.victim = &victim;
  run.Step();  // Start runs in a frame
  const int before = t.ticks;
  run.GetWorld().Clock().SetTimeScale(2.0f);
  run.StepTicks(30);
  EXPECT_EQ(t.ticks, before + 30);
  // The ticks before the change ran at scale 1; the 30 after it add 30 * 2 / 60 = 1 second.
  EXPECT_NEAR(t.gameTime, before / 60.0 + 1.0, 1e-4);
  EXPECT_EQ(run.Frames(), 1u);
  EXPECT_EQ(w.TryFind("Victim"), nullptr);  // freed after the ticks, safely
}

}  // namespace
}  // namespace tomira::platform
