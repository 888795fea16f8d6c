/*
 * Shows the small lion dancer for one crossing and hides it again. SisimaiMove raises the flags,
 * shows the object and starts Watch, which waits until the animation has played through, a skip
 * clears activeAnimation, or the time limit runs out. The hiding is left to Watch, so a skip takes
 * effect when the coroutine next runs.
 */
#include "screen/notices/sisimai_yokogiri_anim.hpp"

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "screen/notices/notice_common.hpp"

namespace tomira {

void SisimaiYokogiriAnim::Start() {
  if (sisimai.Get() == nullptr) sisimai = notices::FindPart(GetNode(), "mini_shishi", "SisimaiYokogiriAnim");
  notices::SetShown(sisimai.Get(), false);
}

void SisimaiYokogiriAnim::SisimaiMove() {
  if (isActive) return;
  isActive = true;
  // Each crossing may run its whole way again after a skip cut the last one.
  activeAnimation = true;
  notices::SetShown(sisimai.Get(), true);
  StartTask(Watch());
}

platform::Task SisimaiYokogiriAnim::Watch() {
  // With a 3 s state at normal speed the wait gives up after 3.5 s.
  const double limit = notices::AnimationWaitLimit(notices::AnimatorOf(sisimai.Peek()));
  const double start = GetWorld().Clock().UnscaledTime();
  const auto crossing = [this, limit, start] {
    if (!activeAnimation) return false;
    const platform::Animator* animator = notices::AnimatorOf(sisimai.Peek());
    if (animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1.0f) return false;
    if (GetWorld().Clock().UnscaledTime() - start <= limit) return true;
    platform::Log("SisimaiYokogiriAnim: the crossing did not end in time; hidden");
    return false;
  };
  // Gives the newly shown object a frame before its animation progress is read.
  co_await platform::NextFrame();
  co_await platform::While(crossing);
  notices::SetShown(sisimai.Get(), false);
  // Until this is cleared, SisimaiMove drops new requests, so two Watch tasks never run at once.
  isActive = false;
}

void RegisterSisimaiYokogiriAnim(platform::ComponentRegistry& registry) {
  registry.Register<SisimaiYokogiriAnim>("SisimaiYokogiriAnim")
      .Field("sisimai", &SisimaiYokogiriAnim::sisimai)
      .Method("SisimaiMove", &SisimaiYokogiriAnim::SisimaiMove)
      .Method("DeactivateShishimai", &SisimaiYokogiriAnim::DeactivateShishimai);
}

}  // namespace tomira
