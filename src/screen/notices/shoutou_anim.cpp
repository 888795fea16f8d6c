/*
 * Shows the blackout object, watches its animation and then decides what happens to the music.
 * ShoutouAnimationPlay starts the Watch coroutine, which ends on a skip, at the animation's end or
 * at a time limit, and hides the object in each case. The stop and isActive flags are the only
 * link between the calls and the coroutine.
 */
#include "screen/notices/shoutou_anim.hpp"

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "reels/reel_components.hpp"
#include "screen/notices/notice_common.hpp"
#include "screen/sound_manager.hpp"

namespace tomira {

void ShoutouAnim::Start() {
  if (shoutouObj.Get() == nullptr) shoutouObj = notices::FindPart(GetNode(), "Shoutou", "ShoutouAnim");
  notices::SetShown(shoutouObj.Get(), false);
  // A sound object handed in through SetSound before Start is kept, and the manager is not looked
  // up.
  if (sound_ == nullptr) {
    if (soundManager.Get() == nullptr) {
      platform::Node* node = GetWorld().TryFind("System/SoundManager");
      soundManager = node != nullptr ? node->GetComponent<SoundManager>() : nullptr;
    }
    sound_ = soundManager.Get();
    if (sound_ == nullptr) platform::Log("ShoutouAnim: no sound manager; the blackout is silent");
  }
  reelRoll_ = notices::FindReelMachine(GetWorld());
}

void ShoutouAnim::ShoutouAnimationPlay() {
  // Cleared even when a blackout is running, so a new request takes back a skip that Watch has not
  // yet noticed.
  stop = false;
  if (isActive) return;
  isActive = true;
  notices::SetShown(shoutouObj.Get(), true);
  StartTask(Watch());
}

platform::Task ShoutouAnim::Watch() {
  const double limit = notices::AnimationWaitLimit(notices::AnimatorOf(shoutouObj.Peek()));
  const double start = GetWorld().Clock().UnscaledTime();
  const auto running = [this, limit, start] {
    if (stop) return false;
    const platform::Animator* animator = notices::AnimatorOf(shoutouObj.Peek());
    if (animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) return false;
    if (GetWorld().Clock().UnscaledTime() - start <= limit) return true;
    platform::Log("ShoutouAnim: the blackout did not end in time; hidden");
    return false;
  };
  // Lets a frame pass after the object is activated before its animation state is first tested.
  co_await platform::NextFrame();
  co_await platform::While(running);
  if (sound_ != nullptr) {
    // There are three outcomes: a skip sets the music to full volume, an end or timeout while the
    // reel script runs mutes it and plays BGM_SHOTO, and an end after the script leaves the sound
    // as it is.
    if (stop) {
      sound_->BGMVolumeChange(1.0f);
    } else if (notices::ReelScriptRunning(reelRoll_)) {
      sound_->BGMVolumeChange(0.0f);
      sound_->PlayGameSound(reels::AUDIO_CLIPS::BGM_SHOTO, false);
    }
  }
  notices::SetShown(shoutouObj.Get(), false);
  isActive = false;
}

void RegisterShoutouAnim(platform::ComponentRegistry& registry) {
  registry.Register<ShoutouAnim>("ShoutouAnim")
      .Field("shoutouObj", &ShoutouAnim::shoutouObj)
      .Field("soundManager", &ShoutouAnim::soundManager)
      .Method("ShoutouAnimationPlay", &ShoutouAnim::ShoutouAnimationPlay)
      .Method("ShoutouStop", &ShoutouAnim::ShoutouStop);
}

}  // namespace tomira
