/*
 * Shows one of three cut-in objects with its voice clip and hides it again. CutInPlay raises both
 * flags and starts Watch, which polls until the animation ends, a time limit passes or
 * InvisibleCutIn clears CutInActive, and then does the hiding. Start must have run first, since it
 * sizes the lists that CutInPlay indexes.
 */
#include "screen/notices/cut_in_anim.hpp"

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/notices/notice_common.hpp"

namespace tomira {

void CutInAnim::Start() {
  if (voicePlayer.Get() == nullptr) voicePlayer = GetNode().GetComponent<platform::AudioSource>();
  if (CutInObj.empty()) {
    for (int i = 1; i <= kCutIns; ++i) CutInObj.emplace_back(notices::FindPart(GetNode(), "CutIn_" + std::to_string(i), "CutInAnim"));
  }
  if (CutInObj.size() < static_cast<std::size_t>(kCutIns)) platform::Log("CutInAnim: " + std::to_string(CutInObj.size()) + " cut-ins configured, 3 expected");
  // Short lists are padded with empty entries and long ones cut, so the indexes 0 to 2 are valid
  // in both; an empty clip name plays nothing.
  CutInObj.resize(kCutIns);
  voice.resize(kCutIns);
  for (const auto& obj : CutInObj) notices::SetShown(obj.Get(), false);
}

void CutInAnim::CutInPlay(int typeNum) {
  if (typeNum < 0 || typeNum >= kCutIns) {
    platform::Log("CutInAnim: cut-in " + std::to_string(typeNum) + " does not exist; ignored");
    return;
  }
  if (isActive) return;
  isActive = true;
  CutInActive = true;
  notices::SetShown(CutInObj[static_cast<std::size_t>(typeNum)].Get(), true);
  const std::string& clip = voice[static_cast<std::size_t>(typeNum)];
  if (platform::AudioSource* player = voicePlayer.Get(); player != nullptr && !clip.empty()) {
    player->loop = false;
    player->PlayClip(clip);
  }
  StartTask(Watch(typeNum));
}

platform::Task CutInAnim::Watch(int typeNum) {
  const platform::Ref<platform::Node> object = CutInObj[static_cast<std::size_t>(typeNum)];
  const double limit = notices::AnimationWaitLimit(notices::AnimatorOf(object.Peek()));
  const double start = GetWorld().Clock().UnscaledTime();
  const auto running = [this, object, limit, start, typeNum] {
    if (!CutInActive) return false;
    const platform::Animator* animator = notices::AnimatorOf(object.Peek());
    if (animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f) return false;
    // The limit counts unscaled time, so a cut-in whose animation stalls still leaves.
    if (GetWorld().Clock().UnscaledTime() - start <= limit) return true;
    platform::Log("CutInAnim: cut-in " + std::to_string(typeNum + 1) + " did not end in time; hidden");
    return false;
  };
  // The animator is first read a frame after the object was shown, not in the same frame.
  co_await platform::NextFrame();
  co_await platform::While(running);
  notices::SetShown(object.Get(), false);
  isActive = false;
  CutInActive = false;
}

void CutInAnim::InvisibleCutIn() {
  // Only a signal: Watch hides the object at its next check, and isActive stays set until then, so
  // a request in between is still ignored.
  CutInActive = false;
  if (platform::AudioSource* player = voicePlayer.Get()) player->Stop();
}

void RegisterCutInAnim(platform::ComponentRegistry& registry) {
  registry.Register<CutInAnim>("CutInAnim")
      .Field("voicePlayer", &CutInAnim::voicePlayer)
      .Field("voice", &CutInAnim::voice)
      .Field("CutInObj", &CutInAnim::CutInObj)
      .Method("CutInPlay", &CutInAnim::CutInPlay)
      .Method("InvisibleCutIn", &CutInAnim::InvisibleCutIn);
}

}  // namespace tomira
