/*
 * Runs the jackpot roulette that closes the free spins as one task. Show resets the flags and
 * starts Run, which fades the panel in, lets RouletteMove run the light until the stop press,
 * flashes the result and shows the total. The press comes from outside the task: StopRoulette
 * draws and saves the jackpot, then leaves JPResult, stoppedAt_ and rouletteStop for RouletteMove
 * to pick up. A bar is lit by hiding its cover, so the covers themselves hold the state of the
 * light. ShowResult and ShowFinished tell a polling caller how far the run has come.
 */
#include "screen/freespin/finish_free_spin.hpp"

#include <algorithm>

#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/sound_manager.hpp"

namespace tomira::freespin {

using Seq = SaveManager::GAME_SAVE_SEQUENCE;

namespace {

// Gives null for a null base or an unknown path, so callers need a single check for a part missing
// from the scene.
template <class T>
T* ComponentAt(platform::Node* base, const std::string& path) {
  platform::Node* n = base != nullptr ? base->Find(path) : nullptr;
  return n != nullptr ? n->GetComponent<T>() : nullptr;
}

}  // namespace

void FinishFreeSpin::Awake() { FindParts(); }

void FinishFreeSpin::Start() {
  // The button stays up if the roulette already runs: the fast phase has no time limit and ends
  // only through a stop press.
  FindParts();
  if (!rouletteNow) SetShown(RouletteStopButton, false);
}

// The colours are the ones the scene gives, taken once; every fade
// multiplies their alpha, so a fade never drifts from them.
void FinishFreeSpin::FindParts() {
  // Awake, Start and Show all come through here. The flag is set before the search, so a part that
  // was missing is not looked for again and tinted_ is never filled twice.
  if (found_) return;
  found_ = true;
  platform::World& world = GetWorld();
  platform::Node* lottery = world.Find("System/LotteryManager");
  lotmanager_ = lottery != nullptr ? lottery->GetComponent<LotteryManagerComponent>() : nullptr;
  platform::Node* sound = world.Find("System/SoundManager");
  soundManager_ = sound != nullptr ? sound->GetComponent<SoundManager>() : nullptr;
  if (lotmanager_.Peek() == nullptr) platform::Log("FinishFreeSpin: no lottery manager; the roulette pays nothing");
  SetShown(RouletteStopButton, false);
  platform::Node* base = tomiraChanceObj;
  // Without the base, tinted_ and bg_ stay empty: fades still take their time but change no
  // colour.
  if (base == nullptr) {
    platform::Log("FinishFreeSpin: no tomiraChanceObj; the bars are not shown");
    return;
  }
  const auto keep = [this](platform::Graphic* g) {
    if (g != nullptr) tinted_.push_back(Tinted{g, g->color});
  };
  for (int k = 0; k < kJackpotKinds; ++k) {
    const std::string bar = kBarNames[k];
    const std::string cover = bar + "_blk";
    bars_[static_cast<std::size_t>(k)] = base->Find(bar);
    barMaskBase_[static_cast<std::size_t>(k)] = base->Find(cover);
    if (base->Find(bar) == nullptr || base->Find(cover) == nullptr) {
      platform::Log("FinishFreeSpin: bar " + bar + " or its cover is missing");
    }
    for (const std::string& look : {bar, cover}) {
      keep(ComponentAt<platform::Image>(base, look));
      // Bar 0 stands for no jackpot and has neither amount nor label; WriteAmounts starts at 1 for
      // the same reason.
      if (k == 0) continue;
      keep(ComponentAt<platform::Text>(base, look + "/Num"));
      // The label keeps its object name; the medals are called TEO.
      platform::Text* label = ComponentAt<platform::Text>(base, look + "/CREDITS");
      if (label != nullptr) label->text = kMedalLabel;
      keep(label);
    }
  }
  for (const char* name : {"Nawa_left", "Nawa_right", "Matoi_left", "Matoi_right", "Waku", "Title"}) {
    keep(ComponentAt<platform::Image>(base, name));
  }
  // Unlike the tinted parts, the background fades from plain white and not from its scene colour,
  // which matches what InvisibleBG sets.
  if (platform::Image* background = bg) bg_ = Tinted{background, platform::gfx::Color{1.0f, 1.0f, 1.0f, 1.0f}};
  ApplyFade(0.0f, true);
}

// Without a lottery manager the bet index falls back to 0, the first entry of the betting table.
double FinishFreeSpin::LineBet() const {
  LotteryManagerComponent* lottery = lotmanager_;
  return LineBetOf(lottery != nullptr ? lottery->Save().LoadPlayBetNum() : 0);
}

// Works from the configured colour, not the current one: a part with alpha 0.5 gets 0.25 at value
// 0.5, however often this is called. The clamp lets Fade overshoot its end.
void FinishFreeSpin::ApplyFade(float value, bool withBackground) {
  const float v = std::clamp(value, 0.0f, 1.0f);
  for (const Tinted& t : tinted_) {
    if (platform::Graphic* g = t.graphic) {
      g->color = t.configured;
      g->color.a = t.configured.a * v;
    }
  }
  if (!withBackground) return;
  if (platform::Graphic* g = bg_.graphic) {
    g->color = bg_.configured;
    g->color.a = bg_.configured.a * v;
  }
}

void FinishFreeSpin::InvisibleBG() {
  if (platform::Graphic* g = bg_.graphic) g->color = platform::gfx::Color{1.0f, 1.0f, 1.0f, 0.0f};
}

// Reads the light back from the cover; a bar whose cover was not found counts as unlit.
bool FinishFreeSpin::BarLit(int bar) const {
  if (bar < 0 || bar >= kJackpotKinds) return false;
  platform::Node* cover = barMaskBase_[static_cast<std::size_t>(bar)];
  return cover != nullptr && !cover->ActiveSelf();
}

void FinishFreeSpin::CoverAll() {
  for (const platform::Ref<platform::Node>& cover : barMaskBase_) SetShown(cover, true);
}

// Covers every bar first, so at most one is lit; an index outside the range leaves all of them
// dark.
void FinishFreeSpin::Light(int bar) {
  CoverAll();
  if (bar >= 0 && bar < kJackpotKinds) SetShown(barMaskBase_[static_cast<std::size_t>(bar)], false);
}

void FinishFreeSpin::WriteAmounts() {
  const double lineBet = LineBet();
  platform::Node* base = tomiraChanceObj;
  for (int k = 1; k < kJackpotKinds; ++k) {
    const std::string amount = WholeDigits(JackpotAmount(lineBet, k));
    // The lit bar and its cover carry separate texts, and the light swaps between them, so both
    // need the same amount.
    for (const std::string& look : {std::string(kBarNames[k]), std::string(kBarNames[k]) + "_blk"}) {
      if (auto* text = ComponentAt<platform::Text>(base, look + "/Num")) text->text = amount;
    }
  }
}

void FinishFreeSpin::PlayVoice(int index) {
  platform::AudioSource* player = voicePlayer;
  if (player == nullptr || index < 0 || static_cast<std::size_t>(index) >= voice.size()) return;
  if (voice[static_cast<std::size_t>(index)].empty()) return;
  player->loop = false;
  player->PlayClip(voice[static_cast<std::size_t>(index)]);
}

platform::Task FinishFreeSpin::WaitVoice() {
  platform::AudioSource* player = voicePlayer;
  if (player == nullptr) co_return;
  // The wait holds a ref and looks it up at each poll, so a player that is gone ends the wait
  // instead of being read.
  platform::Ref<platform::AudioSource> ref = player;
  const auto quiet = [ref] {
    platform::AudioSource* p = ref.Peek();
    return p == nullptr || !p->IsPlaying();
  };
  co_await WaitAtMost(&GetWorld(), quiet, 10.0, "FinishFreeSpin voice");
}

void FinishFreeSpin::Show() {
  // The flags are cleared here and not inside the task, because a caller polls isShowResult and
  // isShowFinished right after Show and would otherwise see the values of the last run.
  FindParts();
  ShowResult = false;
  rouletteStop = false;
  ShowFinished = false;
  for (const platform::Ref<platform::Node>& effect : ketteiEffect) SetShown(effect, false);
  SetShown(tomiraChanceResultEffect, false);
  SetShown(totalScoreObjBase, false);
  GetNode().SetActive(true);
  StopTask(run_);
  run_ = StartTask(Run());
}

void FinishFreeSpin::Hide() {
  // Run may be cut off at any step, so its closing work is repeated here. Clearing rouletteNow
  // also ends FastPhase, so a late stop press draws nothing.
  StopTask(run_);
  run_ = {};
  rouletteNow = false;
  SetShown(RouletteStopButton, false);
  CoverAll();
  GetNode().SetActive(false);
  ShowFinished = true;
}

platform::Task FinishFreeSpin::Run() {
  SetShown(shareButton, false);
  WriteAmounts();
  PlayVoice(0);
  SetShown(loopParticle, true);
  co_await Fade(1.0f, true, true);
  co_await WaitVoice();
  co_await platform::Seconds(0.5);

  PlayVoice(1);
  co_await RouletteMove();

  const int result = JPResult;
  // The effect list comes from the scene and may be shorter than the four bars.
  if (static_cast<std::size_t>(result) < ketteiEffect.size()) SetShown(ketteiEffect[static_cast<std::size_t>(result)], true);
  co_await FlashResult();
  Light(result);
  co_await platform::Seconds(3.0);

  SetShown(loopParticle, false);
  for (const platform::Ref<platform::Node>& effect : ketteiEffect) SetShown(effect, false);
  // Only the bars and their trimmings fade out; the background stays behind the total.
  co_await Fade(0.125f, false, false);
  ShowResult = true;
  co_await platform::Seconds(0.25);

  if (SoundManager* s = soundManager_) {
    s->StopSound(AUDIO_SOURCES::BGM);
    s->PlayGameSound(AUDIO_CLIPS::FREESPIN_FINISH, false);
  }
  // Kind 0 is no jackpot: the title and "Finished" appear, without the win voice, the effect or an
  // amount.
  const bool won = result >= 1 && result < kJackpotKinds;
  if (won) PlayVoice(2);
  SetShown(totalScoreObjBase, true);
  if (platform::Text* title = totalScoreText) title->text = JackpotTitles[static_cast<std::size_t>(result)];
  if (won) SetShown(tomiraChanceResultEffect, true);
  if (platform::Text* line = chanceGameResultText) {
    line->text = won ? WholeDigits(JackpotAmount(LineBet(), result)) + "teo" : "Finished";
  }
  co_await platform::Seconds(5.0);

  SetShown(tomiraChanceResultEffect, false);
  SetShown(shareButton, false);
  co_await WaitVoice();
  CoverAll();
  ShowFinished = true;
  run_ = {};
  GetNode().SetActive(false);
}

// Steps are laid on a schedule in game time: each one is due a fixed time
// after the one before, whatever the frames in between.
platform::Task FinishFreeSpin::RouletteMove() {
  platform::World& world = GetWorld();
  CoverAll();
  position_ = 0;
  slowSteps_ = 0;
  Light(position_);
  rouletteStop = false;
  rouletteNow = true;
  SetShown(RouletteStopButton, true);

  // Both phases share this due time, and it advances by fixed amounts instead of being read from
  // the clock again, so a late frame does not push back later steps.
  double due = world.Clock().Time();
  const auto fastStepDue = [this, &world, &due] { return rouletteStop || world.Clock().Time() >= due; };
  while (!rouletteStop) {
    due += kFastStepSeconds;
    co_await platform::Until(fastStepDue);
    // The wait also ends on the press; without this check the light would take one more fast step
    // after it.
    if (rouletteStop) break;
    if (SoundManager* s = soundManager_) s->PlayGameSound(AUDIO_CLIPS::PAY_ROULETTE_HIGH, false);
    position_ = (position_ + 1) % kJackpotKinds;
    Light(position_);
  }

  // The slow steps count from the press, not from when this task wakes.
  due = stoppedAt_;
  const auto slowStepDue = [&world, &due] { return world.Clock().Time() >= due; };
  // The light must reach the result and have made at least eight slow steps. Pressed at position 2
  // with result 2, eight steps are two full rounds and it stops there; with result 1 it goes on
  // over 3 and 0 to 1, eleven steps in all.
  while (position_ != JPResult || slowSteps_ < kMinSlowSteps) {
    // The gaps grow by 0.125 s a step: the first slow step is due 0.125 s after the press, the
    // second at 0.375 s. Eight steps end 4.5 s after the press, eleven at 8.25 s.
    due += (slowSteps_ + 1) * kSlowStepSeconds;
    co_await platform::Until(slowStepDue);
    if (SoundManager* s = soundManager_) s->PlayGameSound(AUDIO_CLIPS::PAY_ROULETTE_SLOW, false);
    position_ = (position_ + 1) % kJackpotKinds;
    ++slowSteps_;
    Light(position_);
  }
  SetShown(shareButton, true);
  if (SoundManager* s = soundManager_) s->PlayGameSound(AUDIO_CLIPS::PAY_ROULETTE_STOP, false);
  rouletteNow = false;
}

// The result must be a real bar index: it picks the title in Run, and the slow loop in
// RouletteMove would never end on a position that does not exist.
int FinishFreeSpin::ReadJackpotResult(int raw) {
  if (raw >= 0 && raw < kJackpotKinds) return raw;
  platform::Log("FinishFreeSpin: jackpot result " + std::to_string(raw) + " is not 0 to 3; read as 0");
  return 0;
}

void FinishFreeSpin::StopRoulette() {
  // Once rouletteStop is set this fails, so one roulette draws one jackpot even if the button is
  // pressed twice.
  if (!FastPhase()) return;
  LotteryManagerComponent* lottery = lotmanager_;
  int result = 0;
  if (lottery != nullptr) {
    // The jackpot and the play position that records it, in one frame.
    if (!lottery->Manager().LotJackPot()) {
      platform::Log("FinishFreeSpin: the jackpot cannot be saved now; the roulette keeps running");
      // Nothing has been changed yet, so the light keeps running fast and the player can press
      // again.
      return;
    }
    SaveManager& save = lottery->Save();
    save.SaveGameSequence(Seq::SEQUENCE_9);
    save.SaveSpinType(static_cast<int>(SPIN_STATE::NORMAL));
    result = lottery->Manager().payStateBuff.FreeSpinChanceGame;
  }
  // RouletteMove reads JPResult and stoppedAt_ as soon as it sees rouletteStop, so all three are
  // set within this one call.
  JPResult = ReadJackpotResult(result);
  stoppedAt_ = GetWorld().Clock().Time();
  rouletteStop = true;
  SetShown(RouletteStopButton, false);
}

platform::Task FinishFreeSpin::FlashResult() {
  resultFlashNow = true;
  co_await platform::Seconds(0.125);
  // Four blinks, starting and ending lit. With the lead-in above and no wait after the last one,
  // the flash takes 1 s.
  for (int i = 0; i < 4; ++i) {
    CoverAll();
    co_await platform::Seconds(0.125);
    Light(JPResult);
    if (i < 3) co_await platform::Seconds(0.125);
  }
  resultFlashNow = false;
}

platform::Task FinishFreeSpin::Fade(float duration, bool fadeIn, bool withBackground) {
  tomiraChanceFadeNow = true;
  platform::World& world = GetWorld();
  float elapsed = 0.0f;
  for (;;) {
    elapsed += world.Clock().DeltaTime();
    const float progress = duration > 0.0f ? elapsed / duration : 1.0f;
    // With a duration of 0.125 s and frames of 0.05 s progress runs 0.4, 0.8, 1.2; ApplyFade
    // clamps the last one, so the fade ends exactly at full or zero. A duration of 0 finishes in
    // the first pass.
    ApplyFade(fadeIn ? progress : 1.0f - progress, withBackground);
    if (progress >= 1.0f) break;
    co_await platform::NextFrame();
  }
  tomiraChanceFadeNow = false;
}

}  // namespace tomira::freespin
