/*
 * Checks the easing curves as plain functions, then tweens as components that move, fade and call
 * back over time. Tween::Play attaches a tween to a node, fixed frames drive it, and the results
 * are read from the node, its graphic or a captured variable. A finished tween removes itself, so
 * references to one are not used after its end; waiting goes through a task handle instead.
 */
#include <gtest/gtest.h>

#include "platform/anim/property_tween.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

TEST(Easing, EveryCurveRunsFromZeroToOneWithItsOwnShape) {
  // Runs up to MAX, so a curve added before it is covered without touching the test.
  for (int e = 0; e < static_cast<int>(Ease::MAX); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(ApplyEase(ease, 0.0f), 0.0f, 1e-5f) << e;
    EXPECT_NEAR(ApplyEase(ease, 1.0f), 1.0f, 1e-5f) << e;
    EXPECT_EQ(ApplyEase(ease, 2.0f), ApplyEase(ease, 1.0f)) << "clamped: " << e;
  }
  // In and out are mirror images; in-out passes the middle at a half.
  const Ease pairs[][3] = {{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                           {Ease::InSine, Ease::OutSine, Ease::InOutSine},
                           {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                           {Ease::InBack, Ease::OutBack, Ease::InOutBack},
                           {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
                           {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}};
  for (const auto& p : pairs) {
    for (const float t : {0.1f, 0.3f, 0.7f}) {
      // For InQuad at 0.3: 0.09 on one side, and on the other 1 - OutQuad(0.7) = 1 - 0.91 = 0.09.
      EXPECT_NEAR(ApplyEase(p[0], t), 1.0f - ApplyEase(p[1], 1.0f - t), 1e-4f) << static_cast<int>(p[0]) << " at " << t;
    }
    EXPECT_NEAR(ApplyEase(p[2], 0.5f), 0.5f, 1e-4f) << static_cast<int>(p[2]);
  }
  EXPECT_NEAR(ApplyEase(Ease::InCubic, 0.5f), 0.125f, 1e-6f);
  EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
  EXPECT_LT(ApplyEase(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(ApplyEase(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_NEAR(ApplyEase(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f) << "the first bounce touches the ground";
}

TEST(Tween, ASequenceRunsItsStepsInTurnAfterItsDelay) {
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.05)});
  World& w = run.GetWorld();
  Node& logo = w.CreateNode("Logo");
  auto& image = logo.AddComponent<Image>();
  image.fillAmount = 0.0f;
  Node& panel = w.CreateNode("Panel");
  auto& group = panel.AddComponent<CanvasGroup>();
  std::vector<std::string> calls;
  float number = -1.0f;
  // With the 0.25 s delay the steps end at these times: move 0.75, interval and callback 1.0, fill
  // 1.5, fade 1.75, number 2.25 s. At 0.05 s a frame that is after 15, 20, 30, 35 and 45 frames.
  Tween& t = Tween::Play(logo, {MoveTo(logo, {100, 0, 0}, 0.5f, Ease::Linear), Interval(0.25f),
                                Callback([&] { calls.push_back("half"); }), FillTo(logo, 1.0f, 0.5f),
                                FadeTo(panel, 0.0f, 0.25f), NumberTo(0, 1000, 0.5f, [&](float v) { number = v; })});
  t.SetDelay(0.25f).OnComplete([&] { calls.push_back("done"); });
  run.StepFrames(5);  // 0.25 s: the delay
  EXPECT_EQ(logo.transform.position.x, 0.0f);
  run.StepFrames(5);  // half way along the move
  EXPECT_NEAR(logo.transform.position.x, 50.0f, 1e-3f);
  // Frame 20 is the exact end of the interval; the callback takes no time and fires in that same
  // frame.
  run.StepFrames(10);  // move done, interval done
  EXPECT_EQ(logo.transform.position.x, 100.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"half"}));
  run.StepFrames(5);
  EXPECT_NEAR(image.fillAmount, 0.5f, 1e-3f);
  EXPECT_EQ(group.alpha, 1.0f) << "the fade waits for the fill";
  run.StepFrames(5 + 5);
  EXPECT_EQ(group.alpha, 0.0f);
  // It began as -1, so a value near 0 shows that the setter has been called and the last step has
  // begun.
  EXPECT_NEAR(number, 0.0f, 1e-3f);
  run.StepFrames(10);
  EXPECT_EQ(number, 1000.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"half", "done"}));
  EXPECT_EQ(logo.GetComponent<Tween>(), nullptr) << "a finished tween removes itself";
}

TEST(Tween, LoopsRestartOrYoyoAndEndlessLoopsRunUntilKilled) {
  struct Case {
    LoopType type;
    int loops;
    int frames;
    float expected;  // x after `frames` frames of 0.1 s on a 1 s move to 10
  };
  // 15 frames are half way through the second pass, 5 in either direction. At 12 frames a yoyo has
  // come 0.2 of the way back, 10 - 2 = 8. After the end, an odd number of yoyo passes rests at 10
  // and an even number at 0.
  for (const Case c : {Case{LoopType::Restart, 2, 15, 5.0f}, Case{LoopType::Yoyo, 2, 15, 5.0f},
                       Case{LoopType::Yoyo, 2, 12, 8.0f}, Case{LoopType::Yoyo, 3, 40, 10.0f},
                       Case{LoopType::Yoyo, 2, 40, 0.0f}, Case{LoopType::Restart, 3, 40, 10.0f}}) {
    HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.1)});
    Node& n = run.GetWorld().CreateNode("N");
    Tween::Play(n, {MoveTo(n, {10, 0, 0}, 1.0f, Ease::Linear)}).SetLoops(c.loops, c.type);
    run.StepFrames(c.frames);
    EXPECT_NEAR(n.transform.position.x, c.expected, 1e-3f)
        << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops << " loops, " << c.frames << " frames";
  }
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.1)});
  Node& n = run.GetWorld().CreateNode("N");
  Tween& endless = Tween::Play(n, {ScaleTo(n, {2, 2, 2}, 0.5f)}).SetLoops(-1, LoopType::Yoyo);
  // 10 s of 0.5 s passes make 20. Pass 20 is even and so runs forward.
  run.StepFrames(100);
  EXPECT_EQ(endless.CompletedLoops(), 20);
  endless.Kill(true);
  EXPECT_EQ(n.transform.scale, (Vec3{2, 2, 2})) << "killed at the start of a forward pass: it jumps to that pass's end";
  // Kill(true) sets the final values at once; the component's absence is checked after one more
  // frame.
  run.Step();
  EXPECT_EQ(n.GetComponent<Tween>(), nullptr);
}

// Plays a fade and waits for it in a frame task.
class FadeAndWait : public Component {
 public:
  Node* target = nullptr;
  int stage = 0;
  // Reads `target` when the component starts, so it must be set before the first step.
  void Start() override { StartTask(Run(this, target)); }
  static Task Run(FadeAndWait* self, Node* target) {
    self->stage = 1;
    // Keeps the handle and not the Tween, which no longer exists when the wait is over.
    const TaskHandle fade = Tween::Play(*target, {FadeTo(*target, 0.0f, 0.5f)}).WhenDone();
    co_await fade;
    self->stage = 2;
  }
};

TEST(Tween, AFrameTaskAwaitsItAndItEndsSafelyWithItsObject) {
  // Both runs share the opening frames and then part: in one the fade runs to its end, in the
  // other its object is destroyed in the middle.
  for (const bool destroyEarly : {false, true}) {
    HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.1)});
    World& w = run.GetWorld();
    Node& text = w.CreateNode("Text");
    auto& graphic = text.AddComponent<Text>();
    Node& child = text.CreateChild("Child");
    auto& waiter = w.CreateNode("Director").AddComponent<FadeAndWait>();
    waiter.target = &text;
    // A second tween on the object moves a child that goes first.
    Tween::Play(text, {MoveTo(child, {0, 50, 0}, 1.0f)});
    run.Step();
    EXPECT_EQ(waiter.stage, 1);
    // The tween on Text now has a target that is gone. It must skip it without disturbing the fade
    // on the same object.
    w.Destroy(child);
    run.Step();
    if (destroyEarly) {
      w.Destroy(text);
      run.StepFrames(2);
      EXPECT_EQ(waiter.stage, 2) << "the wait ends with the object";
      // Leaves before the checks below, since `graphic` belonged to the destroyed object.
      continue;
    }
    // Four frames in total, 0.4 s of the 0.5 s fade, so the task must still be waiting. Three more
    // carry it past the end.
    run.StepFrames(2);
    EXPECT_EQ(waiter.stage, 1);
    EXPECT_GT(graphic.color.a, 0.0f);
    run.StepFrames(3);
    EXPECT_EQ(graphic.color.a, 0.0f);
    EXPECT_EQ(waiter.stage, 2);
  }
}

}  // namespace
}  // namespace tomira::platform
