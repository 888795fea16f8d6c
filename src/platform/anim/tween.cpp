/*
 * Moves a node from one local position to another, one Animate call at a time, until the time is
 * used up or Kill ends it. Finish and Kill share finished_, which makes the end happen only once.
 */
#include "platform/anim/tween.hpp"

#include <algorithm>

#include "platform/scene/world.hpp"

namespace tomira::platform {

PositionTween& PositionTween::MoveLocal(Node& node, Vec3 target, float duration, std::function<void()> onComplete,
                                        Ease ease) {
  for (const auto& c : node.Components()) {
    // Kill(false) leaves the node where the old tween had brought it, so the new one starts from
    // there without a jump.
    if (auto* old = dynamic_cast<PositionTween*>(c.get()); old != nullptr && !old->IsDestroyed()) old->Kill(false);
  }
  PositionTween& t = node.AddComponent<PositionTween>();
  t.from = node.transform.position;
  t.to = target;
  t.duration = duration;
  t.ease = ease;
  t.onComplete = std::move(onComplete);
  return t;
}

void PositionTween::Animate(float deltaTime) {
  if (finished_) return;
  elapsed_ += ignoreTimeScale ? GetWorld().Clock().UnscaledDeltaTime() : deltaTime;
  // Summed frame times fall a hair short of round durations.
  if (elapsed_ + 1e-5f >= duration) {
    Finish();
    return;
  }
  // A zero or negative duration has already finished above, so this never divides by zero.
  GetNode().transform.position = Lerp(from, to, ApplyEase(ease, elapsed_ / duration));
}

void PositionTween::Finish() {
  if (finished_) return;
  // Set before the callback runs, so a Kill made from inside it returns at once.
  finished_ = true;
  GetNode().transform.position = to;
  // Move the callback out first: it may start another tween on this object.
  std::function<void()> done = std::move(onComplete);
  onComplete = nullptr;
  GetWorld().Destroy(*this);
  if (done) done();
}

void PositionTween::Kill(bool complete) {
  if (finished_) return;
  if (complete) {
    Finish();
    return;
  }
  finished_ = true;
  onComplete = nullptr;
  GetWorld().Destroy(*this);
}

}  // namespace tomira::platform
