/*
 * Runs the two lion heads as one timed coroutine. Play checks the pattern and starts Show, which
 * reveals the heads, plays the clacks and triggers the final bite. Both the natural end and Stop
 * go through EndShow, which hides the heads, silences the speaker and clears chancePattern. That
 * field doubles as the busy flag: while it is not None, Play ignores further requests.
 */
#include "screen/notices/sisimai_hendou_yokoku_anim.hpp"

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/notices/notice_common.hpp"

namespace tomira {

void SisimaiHendouYokokuAnim::Awake() {
  if (leftAnimator.Peek() == nullptr) leftAnimator = notices::AnimatorOf(GetNode().FindChild("shishi_left"));
  if (rightAnimator.Peek() == nullptr) rightAnimator = notices::AnimatorOf(GetNode().FindChild("shishi_right"));
  ShowHeads(false);
}

void SisimaiHendouYokokuAnim::Start() {
  if (leftAnimator.Get() == nullptr || rightAnimator.Get() == nullptr) {
    platform::Log("SisimaiHendouYokokuAnim: a lion head's animator is missing; that head is not shown");
  }
  if (seSpeaker.Get() == nullptr) seSpeaker = GetNode().GetComponent<platform::AudioSource>();
  // Pads missing clips with empty names, which PlaySe skips, and drops entries beyond the second.
  se.resize(2);
  ShowHeads(false);
}

void SisimaiHendouYokokuAnim::ShowHeads(bool shown) {
  if (platform::Animator* a = leftAnimator.Peek()) notices::SetShown(&a->GetNode(), shown);
  if (platform::Animator* a = rightAnimator.Peek()) notices::SetShown(&a->GetNode(), shown);
}

void SisimaiHendouYokokuAnim::PlaySe(std::size_t index) {
  platform::AudioSource* speaker = seSpeaker.Get();
  if (speaker == nullptr || index >= se.size() || se[index].empty()) return;
  speaker->loop = false;
  speaker->PlayClip(se[index]);
}

void SisimaiHendouYokokuAnim::Play(ChancePattern pattern) {
  const int p = static_cast<int>(pattern);
  // The value may be a cast from any int, so it is checked before use. None (0) is refused too,
  // since it would start a show that looks idle.
  if (p < 1 || p > 3) {
    platform::Log("SisimaiHendouYokokuAnim: pattern " + std::to_string(p) + " does not exist; ignored");
    return;
  }
  if (chancePattern != ChancePattern::None) return;
  ShowHeads(false);
  chancePattern = pattern;
  show_ = StartTask(Show());
}

platform::Task SisimaiHendouYokokuAnim::Show() {
  // Counted from the start, the heads appear at 3.3 s, the clacks come at 3.5, 4.52, 5.08, 5.64
  // and 6.2 s, the bite at 6.4 s and the end at 7.3 s.
  co_await platform::Seconds(3.3);
  ShowHeads(true);
  co_await platform::Seconds(0.2);
  PlaySe(0);
  co_await platform::Seconds(0.46);
  co_await platform::Seconds(0.56);
  for (int i = 0; i < 4; ++i) {
    PlaySe(0);
    co_await platform::Seconds(i < 3 ? 0.56 : 0.2);
  }
  // Pattern1 bites on the left and fakes on the right, Pattern2 the reverse, and Pattern3 bites
  // with both.
  const bool leftBites = chancePattern != ChancePattern::Pattern2;
  const bool rightBites = chancePattern != ChancePattern::Pattern1;
  if (platform::Animator* a = leftAnimator.Get()) a->SetTrigger(leftBites ? "Bite" : "Gase");
  if (platform::Animator* a = rightAnimator.Get()) a->SetTrigger(rightBites ? "Bite" : "Gase");
  PlaySe(1);
  co_await platform::Seconds(0.9);
  EndShow();
}

void SisimaiHendouYokokuAnim::Stop() {
  // The task is stopped first; left running, it could show the heads again after EndShow.
  StopTask(show_);
  EndShow();
}

void SisimaiHendouYokokuAnim::EndShow() {
  chancePattern = ChancePattern::None;
  ShowHeads(false);
  if (platform::AudioSource* speaker = seSpeaker.Get()) speaker->Stop();
}

void RegisterSisimaiHendouYokokuAnim(platform::ComponentRegistry& registry) {
  registry.Register<SisimaiHendouYokokuAnim>("SisimaiHendouYokokuAnim")
      .Field("leftAnimator", &SisimaiHendouYokokuAnim::leftAnimator)
      .Field("rightAnimator", &SisimaiHendouYokokuAnim::rightAnimator)
      .Field("seSpeaker", &SisimaiHendouYokokuAnim::seSpeaker)
      .Field("se", &SisimaiHendouYokokuAnim::se)
      .Method("Stop", &SisimaiHendouYokokuAnim::Stop);
}

}  // namespace tomira
