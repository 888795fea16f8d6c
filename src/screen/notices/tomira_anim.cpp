/*
 * Plays one of the heroine's dances, with her drum in two of them, and keeps it going until the
 * reel acts end. PlayTomiraAnim fires the triggers and starts an EndWatch for each object it
 * shows, plus a QueueVoice for the spoken line; while isActive is set, a further call changes only
 * the line. An EndWatch hides its object or, in free spins, returns her to her pose. The handles
 * in watches_ and waitSerif_ let later calls cancel what is pending, and all voices share one
 * player.
 */
#include "screen/notices/tomira_anim.hpp"

#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/notices/notice_common.hpp"

namespace tomira {

void TomiraAnim::Start() {
  if (Tomira.Get() == nullptr) Tomira = notices::FindPart(GetNode(), "Tomira", "TomiraAnim");
  if (taiko.Get() == nullptr) taiko = notices::FindPart(GetNode(), "Taiko", "TomiraAnim");
  // Relies on the lookup of Tomira above, which is why it comes after it.
  if (tomiraBoneBase.Get() == nullptr) tomiraBoneBase = Tomira.Get();
  if (voicePlayer.Get() == nullptr) voicePlayer = GetNode().GetComponent<platform::AudioSource>();
  // QueueVoice indexes this list by pattern without a check of its own, so it must have an entry
  // per pattern. The added ones are empty and are skipped when their turn comes.
  if (voice.size() < static_cast<std::size_t>(TOMIRA_PAT::MAX)) {
    platform::Log("TomiraAnim: " + std::to_string(voice.size()) + " voices configured for 6 patterns");
    voice.resize(static_cast<std::size_t>(TOMIRA_PAT::MAX));
  }
  DeactivateTomiraAnimObj();
}

void TomiraAnim::Fire(platform::Node* object, const char* trigger) {
  notices::SetShown(object, true);
  if (platform::Animator* animator = notices::AnimatorOf(object)) animator->SetTrigger(trigger);
}

void TomiraAnim::PlayTomiraAnim(TOMIRA_PAT pat) {
  const int p = static_cast<int>(pat);
  // The number indexes both tomiratype and voice, so it is checked before either is used.
  if (p < 0 || p >= static_cast<int>(TOMIRA_PAT::MAX)) {
    platform::Log("TomiraAnim: pattern " + std::to_string(p) + " does not exist; ignored");
    return;
  }
  if (!isActive) {
    isActive = true;
    // A dance with the drum has two watches, and the first to finish clears isActive. The other
    // may still be pending and would end the new dance early.
    for (platform::TaskHandle h : watches_) StopTask(h);
    watches_.clear();
    // The last dance may have used the drum: pattern 1 after pattern 3 must not keep it on stage.
    notices::SetShown(taiko.Get(), false);
    if (pat == TOMIRA_PAT::ENSHUTU_2 || pat == TOMIRA_PAT::ENSHUTU_4) {
      if (platform::AudioSource* player = voicePlayer.Get(); player != nullptr && !mikoshiStartVoice.empty()) {
        player->loop = false;
        player->PlayClip(mikoshiStartVoice);
      }
    }
    const char* trigger = tomiratype[static_cast<std::size_t>(p)];
    Fire(Tomira.Get(), trigger);
    watches_.push_back(StartTask(EndWatch(Tomira)));
    if (pat == TOMIRA_PAT::ENSHUTU_3 || pat == TOMIRA_PAT::ENSHUTU_4) {
      Fire(taiko.Get(), trigger);
      watches_.push_back(StartTask(EndWatch(taiko)));
    }
  }
  // Runs even when the dance was refused: with 2 under way, a call for 5 leaves her dancing 2 but
  // replaces the waiting line with that of 5.
  StopTask(waitSerif_);
  waitSerif_ = StartTask(QueueVoice(p));
}

platform::Task TomiraAnim::QueueVoice(int pat) {
  const auto playing = [this] {
    const platform::AudioSource* player = voicePlayer.Peek();
    return player != nullptr && player->IsPlaying();
  };
  // The line waits for the player to fall silent and then half a second more. If an opening voice
  // lasts 2 s, the line starts about 2.5 s after the call.
  co_await platform::While(playing);
  co_await platform::Seconds(0.5);
  const std::string& clip = voice[static_cast<std::size_t>(pat)];
  platform::AudioSource* player = voicePlayer.Get();
  if (player == nullptr || clip.empty()) co_return;
  player->loop = false;
  player->PlayClip(clip);
}

// A spin started from a frame task calls in after this frame's reel state
// was read, so the watch looks at the reel acts from the next frame on.
platform::Task TomiraAnim::EndWatch(platform::Ref<platform::Node> object) {
  co_await platform::NextFrame();
  // The limit is measured in unscaled time, so slowing or speeding up the game does not move it.
  const double start = GetWorld().Clock().UnscaledTime();
  const auto over = [this, start] {
    if (HendoEndo) return true;
    if (GetWorld().Clock().UnscaledTime() - start <= kHendoWaitLimit) return false;
    platform::Log("TomiraAnim: the reel acts did not end in time; she leaves");
    return true;
  };
  co_await platform::Until(over);
  // During free spins she goes back to her pose rather than leaving.
  if (freeSpinPose_ && object.Peek() == Tomira.Peek()) {
    Fire(Tomira.Get(), tomiratype[0]);
  } else {
    notices::SetShown(object.Get(), false);
  }
  // Undoes a sideways shift left by the dance, so that the next one starts from the middle.
  if (platform::Node* bone = tomiraBoneBase.Get()) bone->transform.position.x = 0.0f;
  isActive = false;
  StopTask(waitSerif_);
  if (platform::AudioSource* player = voicePlayer.Get()) player->Stop();
}

// Ends the dance but leaves a waiting or sounding voice alone. With isActive cleared, a new dance
// can start straight from the pose.
void TomiraAnim::FreeSpinInTomiraCall() {
  for (platform::TaskHandle h : watches_) StopTask(h);
  watches_.clear();
  isActive = false;
  freeSpinPose_ = true;
  notices::SetShown(taiko.Get(), false);
  Fire(Tomira.Get(), tomiratype[0]);
}

void TomiraAnim::DeactivateTomiraAnimObj() {
  for (platform::TaskHandle h : watches_) StopTask(h);
  watches_.clear();
  StopTask(waitSerif_);
  isActive = false;
  // The free spin pose lasts across dances until this call; after it a finished dance hides her
  // again.
  freeSpinPose_ = false;
  notices::SetShown(Tomira.Get(), false);
  notices::SetShown(taiko.Get(), false);
  if (platform::AudioSource* player = voicePlayer.Get()) player->Stop();
}

void RegisterTomiraAnim(platform::ComponentRegistry& registry) {
  // Scene data and callers by name use these strings, so they have to stay the same even if a
  // member is renamed.
  registry.Register<TomiraAnim>("TomiraAnim")
      .Field("voicePlayer", &TomiraAnim::voicePlayer)
      .Field("voice", &TomiraAnim::voice)
      .Field("mikoshiStartVoice", &TomiraAnim::mikoshiStartVoice)
      .Field("Tomira", &TomiraAnim::Tomira)
      .Field("taiko", &TomiraAnim::taiko)
      .Field("tomiraBoneBase", &TomiraAnim::tomiraBoneBase)
      .Method("FreeSpinInTomiraCall", &TomiraAnim::FreeSpinInTomiraCall)
      .Method("DeactivateTomiraAnimObj", &TomiraAnim::DeactivateTomiraAnimObj);
}

}  // namespace tomira
