// WaitForAnimation: a wait condition for frame tasks that holds while an
// animator's layer stays in the state it was in when the wait began and
// that state's normalised time is above a finishing time. It gives up
// after the state's length plus 0.5 s (10 s without a length), with a log
// line, so a window never hangs on an animation that cannot run back.
//
//   WaitForAnimation wait(animator, 0, 0.0f, world.Clock());
//   co_await platform::While(wait);
#pragma once

#include <cstdint>

#include "platform/scene/ref.hpp"
#include "platform/task/task.hpp"

namespace tomira::platform {
class Animator;
class FrameClock;
class Node;
}  // namespace tomira::platform

namespace tomira {

class WaitForAnimation {
 public:
  WaitForAnimation(platform::Animator* animator, int layer, float finishNormalizedTime, const platform::FrameClock& clock);

  // True while the wait goes on.
  bool operator()() const;
  bool TimedOut() const;

 private:
  platform::Ref<platform::Animator> m_animator;
  std::int32_t m_lastStateHash = 0;
  std::int32_t m_layerNo = 0;
  float m_finishNormalizedTime = 0.0f;
  const platform::FrameClock* clock_;
  double startTime_ = 0.0;
  double limit_ = 10.0;
};

// Closes a window by playing its opening animation backwards (its "Speed"
// parameter at -1), then hides `deleteObject`. Does nothing when a close is
// already under way. An animator without a "Speed" parameter cannot play
// backwards: the window is hidden at once, with a log line.
platform::Task windowDeleteAction(platform::Ref<platform::Animator> windowAnimator,
                                  platform::Ref<platform::Node> deleteObject);

}  // namespace tomira
