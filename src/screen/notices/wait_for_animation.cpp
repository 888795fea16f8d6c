/*
 * Closes windows by running their animation backwards and hiding them once it is back at its
 * start. The wait condition remembers the layer's state and the start time when it is built, and
 * windowDeleteAction builds it only after the speed is reversed. The animator is looked up again
 * after waiting, since it may have gone meanwhile.
 */
#include "screen/notices/wait_for_animation.hpp"

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "screen/notices/notice_common.hpp"

namespace tomira {

WaitForAnimation::WaitForAnimation(platform::Animator* animator, int layer, float finishNormalizedTime,
                                   const platform::FrameClock& clock)
    : m_animator(animator),
      m_layerNo(layer),
      m_finishNormalizedTime(finishNormalizedTime),
      clock_(&clock),
      startTime_(clock.UnscaledTime()),
      limit_(notices::AnimationWaitLimit(animator, layer)) {
  // Without an animator the hash stays 0, and the condition is false at its first call.
  if (animator != nullptr) m_lastStateHash = animator->GetCurrentAnimatorStateInfo(layer).fullPathHash;
}

bool WaitForAnimation::TimedOut() const { return clock_->UnscaledTime() - startTime_ > limit_; }

bool WaitForAnimation::operator()() const {
  const platform::Animator* animator = m_animator.Peek();
  if (animator == nullptr) return false;
  const platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_layerNo);
  // With a finishing time of 0, a backward run at 0.4 still waits and one at 0.0 is done. A change
  // of state ends the wait too.
  const bool waiting = info.fullPathHash == m_lastStateHash && info.normalizedTime > m_finishNormalizedTime;
  if (waiting && TimedOut()) {
    platform::Log("WaitForAnimation: " + animator->GetNode().Path() + " did not reach its end in time; going on");
    return false;
  }
  return waiting;
}

platform::Task windowDeleteAction(platform::Ref<platform::Animator> windowAnimator,
                                  platform::Ref<platform::Node> deleteObject) {
  platform::Animator* animator = windowAnimator.Get();
  if (animator == nullptr) {
    notices::SetShown(deleteObject.Get(), false);
    co_return;
  }
  if (!animator->controller || animator->controller->FindParameter("Speed") < 0) {
    platform::Log("windowDeleteAction: " + animator->GetNode().Path() + " has no Speed parameter; hidden at once");
    notices::SetShown(deleteObject.Get(), false);
    co_return;
  }
  // The value -1 doubles as the mark of a close under way; the earlier task does the hiding.
  if (animator->GetFloat("Speed") == -1.0f) co_return;
  animator->SetFloat("Speed", -1.0f);
  const platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  // A time of 3.0 is set back to 1.0, so the backward run starts at the clip's end.
  if (info.normalizedTime >= 1.0f) animator->Play(info.name, 0, 1.0f);
  const WaitForAnimation wait(animator, 0, 0.0f, animator->GetWorld().Clock());
  co_await platform::While(wait);
  if (platform::Animator* a = windowAnimator.Peek()) a->SetFloat("Speed", 1.0f);
  notices::SetShown(deleteObject.Get(), false);
}

}  // namespace tomira
