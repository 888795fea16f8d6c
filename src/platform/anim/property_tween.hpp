// Tweens of any animated property: a Tween plays a list of steps one after
// another (a single tween is a list of one), each easing one property of a
// target object from the value it has when the step begins to a goal.
//
//   Tween& t = Tween::Play(logo, {ScaleTo(logo, {1.2f, 1.2f, 1}, 0.3f, Ease::OutBack),
//                                 Interval(0.5f), FadeTo(logo, 0.0f, 0.25f)});
//   t.SetDelay(0.1f).SetLoops(3, LoopType::Yoyo);
//   co_await t.WhenDone();          // inside a frame task
//
// A tween is a component of the object it is played on: it ends with that
// object, and a target that is gone by then is skipped (looked up by id
// every frame). It runs in Animate (game time unless ignoreTimeScale) and
// removes itself when done, calling onComplete once. Yoyo loops play every
// other pass backwards; callbacks fire on forward passes only. Loops -1
// repeat until killed. Kill(true) jumps to the end of the current pass.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/easing.hpp"
#include "platform/core/math.hpp"
#include "platform/gfx/draw_list.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {

enum class TweenProperty : std::uint8_t {
  Position,  // local position
  Scale,     // local scale
  Rotation,  // local Euler degrees
  Size,      // UI rectangle
  Color,     // of the target's Graphic
  Alpha,     // of its CanvasGroup when it has one, else of its Graphic
  FillAmount,  // of its Image
  Number,    // any float, through `setter`
  Interval,  // waits
  Callback,  // calls `callback`
};

enum class LoopType : std::uint8_t { Restart, Yoyo };

struct TweenStep {
  TweenProperty property = TweenProperty::Interval;
  std::uint64_t target = 0;  // node id; 0 = the object the tween is played on
  std::array<float, 4> to{};
  std::array<float, 4> from{};  // taken when the step first begins (Number: given)
  float duration = 0.0f;
  Ease ease = Ease::Linear;
  std::function<void(float)> setter;
  std::function<void()> callback;
  bool fromTaken = false;
};

TweenStep MoveTo(const Node& target, Vec3 to, float duration, Ease ease = Ease::OutQuad);
TweenStep ScaleTo(const Node& target, Vec3 to, float duration, Ease ease = Ease::OutQuad);
TweenStep RotateTo(const Node& target, Vec3 to, float duration, Ease ease = Ease::OutQuad);
TweenStep ResizeTo(const Node& target, Vec2 to, float duration, Ease ease = Ease::OutQuad);
TweenStep ColorTo(const Node& target, gfx::Color to, float duration, Ease ease = Ease::Linear);
TweenStep FadeTo(const Node& target, float alpha, float duration, Ease ease = Ease::Linear);
TweenStep FillTo(const Node& target, float amount, float duration, Ease ease = Ease::Linear);
TweenStep NumberTo(float from, float to, float duration, std::function<void(float)> setter, Ease ease = Ease::Linear);
TweenStep Interval(float seconds);
TweenStep Callback(std::function<void()> callback);

class Tween : public Component {
 public:
  Tween() { RequestAnimate(); }

  std::vector<TweenStep> steps;
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  std::function<void()> onComplete;

  // Adds a tween to `owner` that starts playing at once.
  static Tween& Play(Node& owner, std::vector<TweenStep> steps);
  Tween& SetDelay(float seconds) {
    delay = seconds;
    return *this;
  }
  Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
    loops = count;
    loopType = type;
    return *this;
  }
  Tween& SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale = ignore;
    return *this;
  }
  Tween& OnComplete(std::function<void()> done) {
    onComplete = std::move(done);
    return *this;
  }

  // A task handle that ends when the tween does (completed, killed or
  // destroyed with its object): `co_await tween.WhenDone();`.
  TaskHandle WhenDone();
  void Kill(bool complete = false);
  bool Finished() const { return finished_; }
  int CompletedLoops() const { return pass_; }

  void Animate(float deltaTime) override;

 private:
  void Advance(float dt);
  void Begin(TweenStep& step);
  void Apply(TweenStep& step, float progress);
  bool Forward() const { return loopType == LoopType::Restart || pass_ % 2 == 0; }
  void Finish();

  float delayLeft_ = -1.0f;  // -1: not started
  int pass_ = 0;
  std::size_t index_ = 0;
  float stepTime_ = 0.0f;
  bool finished_ = false;
};

}  // namespace tomira::platform
