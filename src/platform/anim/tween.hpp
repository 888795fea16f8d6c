// A tween of an object's local position: moves it from where it is to a
// target over a duration (game time unless ignoreTimeScale), then sets the
// target exactly, calls onComplete once and removes itself. Starting a new
// position tween on an object replaces the running one (which neither
// completes nor calls back).
//
//   PositionTween::MoveLocal(panel, {0, 0, 0}, 0.75f, [this] { ShowMoveEnd(); });
#pragma once

#include <functional>

#include "platform/anim/easing.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {

class PositionTween : public Component {
 public:
  PositionTween() { RequestAnimate(); }

  Vec3 from;
  Vec3 to;
  float duration = 1.0f;
  Ease ease = Ease::Linear;
  bool ignoreTimeScale = false;
  std::function<void()> onComplete;

  static PositionTween& MoveLocal(Node& node, Vec3 target, float duration, std::function<void()> onComplete = {},
                                  Ease ease = Ease::Linear);
  // Stops the tween where it is; with complete, jumps to the end and calls back.
  void Kill(bool complete = false);
  bool Finished() const { return finished_; }
  float Elapsed() const { return elapsed_; }

  void Animate(float deltaTime) override;

 private:
  void Finish();
  float elapsed_ = 0.0f;
  bool finished_ = false;
};

}  // namespace tomira::platform
