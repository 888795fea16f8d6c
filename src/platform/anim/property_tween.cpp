/*
 * Runs a list of steps one after another on scene nodes and removes itself when they are done. The
 * factory functions build steps; Animate feeds frame time to Advance, which calls Begin to capture
 * a step's start value, Apply to write the eased value, and Finish after the last pass. Access is
 * the one place that maps a property to node or component fields, for reading and writing alike.
 * Targets are kept as ids and resolved at each use, so a step whose node can't be found still
 * takes its time but writes nothing.
 */
#include "platform/anim/property_tween.hpp"

#include <algorithm>

#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

// A null target is stored as id 0, which Begin and Apply take as the tween's own node. A negative
// duration becomes 0.
TweenStep Step(TweenProperty property, const Node* target, std::initializer_list<float> to, float duration, Ease ease) {
  TweenStep s;
  s.property = property;
  s.target = target != nullptr ? target->Id() : 0;
  std::copy(to.begin(), to.end(), s.to.begin());
  s.duration = std::max(0.0f, duration);
  s.ease = ease;
  return s;
}

// Must agree with the counts in Access and stay within the four floats Apply has room for. Zero
// means the step only takes time or calls back.
int Channels(TweenProperty p) {
  switch (p) {
    case TweenProperty::Position:
    case TweenProperty::Scale:
    case TweenProperty::Rotation: return 3;
    case TweenProperty::Size: return 2;
    case TweenProperty::Color: return 4;
    case TweenProperty::Alpha:
    case TweenProperty::FillAmount:
    case TweenProperty::Number: return 1;
    case TweenProperty::Interval:
    case TweenProperty::Callback: return 0;
  }
  return 0;
}

// Reads (write = false) or writes the property's channels on a node.
void Access(Node& node, TweenProperty p, float* v, bool write) {
  // Walks neighbouring floats from the first one, so x, y, z and r, g, b, a must lie next to each
  // other. If the component is missing, io isn't called and `v` stays as it was.
  const auto io = [&](float* fields, int n) {
    for (int i = 0; i < n; ++i) (write ? fields[i] : v[i]) = write ? v[i] : fields[i];
  };
  Transform& t = node.transform;
  switch (p) {
    case TweenProperty::Position: io(&t.position.x, 3); break;
    case TweenProperty::Scale: io(&t.scale.x, 3); break;
    case TweenProperty::Rotation: io(&t.rotation.x, 3); break;
    case TweenProperty::Size: io(&t.size.x, 2); break;
    case TweenProperty::Color:
      if (auto* g = node.GetComponent<Graphic>()) io(&g->color.r, 4);
      break;
    case TweenProperty::Alpha:
      // A CanvasGroup wins over a Graphic on the same node, so a fade then leaves the graphic's
      // own alpha alone.
      if (auto* group = node.GetComponent<CanvasGroup>()) {
        io(&group->alpha, 1);
      } else if (auto* g = node.GetComponent<Graphic>()) {
        io(&g->color.a, 1);
      }
      break;
    case TweenProperty::FillAmount:
      if (auto* image = node.GetComponent<Image>()) io(&image->fillAmount, 1);
      break;
    case TweenProperty::Number:
    case TweenProperty::Interval:
    case TweenProperty::Callback: break;
  }
}

}  // namespace

TweenStep MoveTo(const Node& target, Vec3 to, float duration, Ease ease) {
  return Step(TweenProperty::Position, &target, {to.x, to.y, to.z}, duration, ease);
}
TweenStep ScaleTo(const Node& target, Vec3 to, float duration, Ease ease) {
  return Step(TweenProperty::Scale, &target, {to.x, to.y, to.z}, duration, ease);
}
TweenStep RotateTo(const Node& target, Vec3 to, float duration, Ease ease) {
  return Step(TweenProperty::Rotation, &target, {to.x, to.y, to.z}, duration, ease);
}
TweenStep ResizeTo(const Node& target, Vec2 to, float duration, Ease ease) {
  return Step(TweenProperty::Size, &target, {to.x, to.y}, duration, ease);
}
TweenStep ColorTo(const Node& target, gfx::Color to, float duration, Ease ease) {
  return Step(TweenProperty::Color, &target, {to.r, to.g, to.b, to.a}, duration, ease);
}
TweenStep FadeTo(const Node& target, float alpha, float duration, Ease ease) {
  return Step(TweenProperty::Alpha, &target, {alpha}, duration, ease);
}
TweenStep FillTo(const Node& target, float amount, float duration, Ease ease) {
  return Step(TweenProperty::FillAmount, &target, {amount}, duration, ease);
}
TweenStep NumberTo(float from, float to, float duration, std::function<void(float)> setter, Ease ease) {
  TweenStep s = Step(TweenProperty::Number, nullptr, {to}, duration, ease);
  s.from[0] = from;
  // The start is given by the caller, so Begin must not try to read one from a node.
  s.fromTaken = true;
  s.setter = std::move(setter);
  return s;
}
TweenStep Interval(float seconds) { return Step(TweenProperty::Interval, nullptr, {}, seconds, Ease::Linear); }
TweenStep Callback(std::function<void()> callback) {
  TweenStep s = Step(TweenProperty::Callback, nullptr, {}, 0.0f, Ease::Linear);
  s.callback = std::move(callback);
  return s;
}

// The returned tween can still be given a delay, loops or onComplete. It destroys itself in
// Finish, so don't hold the reference beyond that.
Tween& Tween::Play(Node& owner, std::vector<TweenStep> steps) {
  Tween& t = owner.AddComponent<Tween>();
  t.steps = std::move(steps);
  return t;
}

TaskHandle Tween::WhenDone() {
  struct Waiter {
    // A static function taking `self` as a parameter keeps the pointer in the coroutine's frame; a
    // capturing lambda as the coroutine could be gone before it resumes.
    static Task Run(const Tween* self) {
      auto done = [self] { return self->finished_; };
      co_await Until(done);
    }
  };
  // The task belongs to the tween: it also ends when the tween is destroyed.
  return StartTask(Waiter::Run(this));
}

void Tween::Animate(float deltaTime) {
  Advance(ignoreTimeScale ? GetWorld().Clock().UnscaledDeltaTime() : deltaTime);
}

// Captures the start when the step is first reached, so it begins where earlier steps left the
// value. Later passes reuse it and replay the same range.
void Tween::Begin(TweenStep& step) {
  if (step.fromTaken) return;
  step.fromTaken = true;
  Node* node = step.target == 0 ? &GetNode() : GetWorld().Resolve(step.target);
  if (node != nullptr) Access(*node, step.property, step.from.data(), false);
}

void Tween::Apply(TweenStep& step, float progress) {
  const int n = Channels(step.property);
  if (n == 0) return;
  // Mirrors progress before easing, so a backward pass retraces the same curve. From 10 to 20,
  // linear, progress 0.25 gives 12.5 forward and 17.5 backward.
  const float u = ApplyEase(step.ease, Forward() ? progress : 1.0f - progress);
  float v[4];
  for (int i = 0; i < n; ++i) v[i] = step.from[i] + (step.to[i] - step.from[i]) * u;
  if (step.property == TweenProperty::Number) {
    if (step.setter) step.setter(v[0]);
    return;
  }
  Node* node = step.target == 0 ? &GetNode() : GetWorld().Resolve(step.target);
  if (node != nullptr) Access(*node, step.property, v, true);
}

void Tween::Advance(float dt) {
  if (finished_ || IsDestroyed()) return;
  if (delayLeft_ < 0.0f) delayLeft_ = std::max(delay, 0.0f) + 1e-5f;  // slack: summed frame times fall short
  if (delayLeft_ > 1e-5f) {
    delayLeft_ -= dt;
    if (delayLeft_ > 1e-5f) return;
    // Time beyond the delay goes to the first step: a delay of 0.5 and a frame of 0.75 leave 0.25.
    dt = 1e-5f - delayLeft_;
  }
  delayLeft_ = 0.0f;
  if (steps.empty()) {
    Finish();
    return;
  }
  float passTime = 0.0f;
  for (const TweenStep& s : steps) passTime += s.duration;
  for (;;) {
    TweenStep& s = steps[Forward() ? index_ : steps.size() - 1 - index_];
    if (stepTime_ == 0.0f) Begin(s);
    const float left = s.duration - stepTime_;
    if (dt + 1e-5f < left) {
      stepTime_ += dt;
      Apply(s, stepTime_ / s.duration);
      return;
    }
    // The remainder carries over, so a long frame can finish several steps: with durations 0.1 and
    // 0.2, a dt of 0.15 ends the first and puts the second at 0.05.
    dt -= std::max(left, 0.0f);
    Apply(s, 1.0f);
    if (s.property == TweenProperty::Callback && Forward() && s.callback) {
      const std::function<void()> call = s.callback;  // the callback may end this tween
      call();
      if (finished_ || IsDestroyed()) return;
    }
    stepTime_ = 0.0f;
    if (++index_ < steps.size()) continue;
    index_ = 0;
    ++pass_;
    // Negative loops run forever; 0 counts as one pass.
    if (loops >= 0 && pass_ >= std::max(loops, 1)) {
      Finish();
      return;
    }
    if (passTime <= 0.0f) return;  // an endless empty loop waits for the next frame
  }
}

void Tween::Kill(bool complete) {
  if (finished_) return;
  if (complete) {
    // Jumps to the end of the current pass only, and callback steps aren't called. Begin is needed
    // even here: on a backward pass the end value is the captured start.
    for (; index_ < steps.size(); ++index_) {
      TweenStep& s = steps[Forward() ? index_ : steps.size() - 1 - index_];
      Begin(s);
      Apply(s, 1.0f);
    }
    Finish();
    return;
  }
  onComplete = nullptr;
  Finish();
}

void Tween::Finish() {
  // Set before anything else, so Kill or Advance called from the callback returns at once.
  finished_ = true;
  // Move the callback out first: it may start another tween here.
  std::function<void()> done = std::move(onComplete);
  onComplete = nullptr;
  GetWorld().Destroy(*this);
  if (done) done();
}

}  // namespace tomira::platform
