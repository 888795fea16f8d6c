/*
 * Plays a paying spin's win as tasks on an owner component: the count-up, growing titles, fanfare,
 * shrink into the corner and the lit lines. Find must run first, because the tasks use the owner
 * it stores and the moves start from the positions it captures. PlayResultAnimation is the main
 * path, and it starts LineShow beside itself and, for a big win, MusicDip. The skip flags are
 * polled frame by frame, so a press takes effect at the next step of a wait loop. At the end
 * finished_ and StopTask end the line loop before the reels are reset, and then the music and
 * titles are put back.
 */
#include "screen/result_presentation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/anim/animator.hpp"
#include "platform/anim/particle_system.hpp"
#include "platform/anim/property_tween.hpp"
#include "platform/log/log.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/screen_effect.hpp"
#include "reels/reel_stage.hpp"
#include "screen/pay_count.hpp"
#include "screen/sound_manager.hpp"

namespace tomira {
namespace {

// The four tables here share one order, big to super giga, and are indexed by win level minus one.
// Level 0 has no entry, so callers must rule it out before indexing.
constexpr std::array<const char*, 4> kTitlePaths{"Result_Canvas/Titles/BigWin", "Result_Canvas/Titles/MegaWin",
                                                 "Result_Canvas/Titles/GigaWin", "Result_Canvas/Titles/SGigaWin"};
constexpr std::array<const char*, 4> kEffectPaths{
    "Result_Canvas/Particles/ef_coin_BIGWIN", "Result_Canvas/Particles/ef_coin_MEGAWIN",
    "Result_Canvas/Particles/ef_coin_GIGAWIN", "Result_Canvas/Particles/ef_coin_S_MEGAWIN"};
constexpr std::array<AUDIO_CLIPS, 4> kLevelSounds{AUDIO_CLIPS::BIGWIN_ROGO, AUDIO_CLIPS::MEGAWIN_ROGO,
                                                  AUDIO_CLIPS::GIGAWIN_ROGO, AUDIO_CLIPS::SUPERGIGAWIN_ROGO};
constexpr std::array<AUDIO_CLIPS, 4> kFanfares{AUDIO_CLIPS::BIGWIN_FANFARE, AUDIO_CLIPS::MEGAWIN_FANFARE,
                                               AUDIO_CLIPS::GIGAWIN_FANFARE, AUDIO_CLIPS::SUPERGIGAWIN_FANFARE};
// Local position and scale that the title and the pay number both reach at the end of
// MoveToCorner.
constexpr platform::Vec3 kCornerPosition{0.0f, 200.0f, 0.0f};
constexpr platform::Vec3 kCornerScale{0.5f, 0.5f, 1.0f};

float FrameSeconds(const platform::Component& owner) { return owner.GetWorld().Clock().DeltaTime(); }

// The range test relies on the enum keeping BAR_1 through WILD contiguous; a symbol added between
// them becomes a line symbol too.
bool IsLineSymbol(int symbol) {
  return symbol >= static_cast<int>(SYMBOL_TYPE::BAR_1) && symbol <= static_cast<int>(SYMBOL_TYPE::WILD);
}

}  // namespace

// Takes the highest threshold reached, with the threshold itself included: 99 gives 0, 100 gives
// 1, 600 gives 2. Zero and negative pays stay at level 0.
int WinLevel(double pay) {
  int level = 0;
  for (std::size_t i = 0; i < kPayAnimationThreshold.size(); ++i) {
    if (pay >= kPayAnimationThreshold[i]) level = static_cast<int>(i);
  }
  return level;
}

// The rate is in units per second and is chosen from the number before the step. With 600 shown, a
// 0.02 second frame adds 500 * 0.02 = 10. The comparisons are strict, so exactly 100 still moves
// at 75. The result can pass the target, so the caller clamps it.
void CountUp(double& shown, double frameSeconds) {
  double rate = 75.0;
  if (shown > kPayAnimationThreshold[4]) {
    rate = shown > 10000.0 ? 10000.0 : (shown > 5000.0 ? 5000.0 : 2000.0);
  } else if (shown > kPayAnimationThreshold[3]) {
    rate = 1000.0;
  } else if (shown > kPayAnimationThreshold[2]) {
    rate = 500.0;
  } else if (shown > kPayAnimationThreshold[1]) {
    rate = 400.0;
  }
  shown += frameSeconds * rate;
}

void ResultPresentation::SetSound(SoundManager* sound) { sound_ = sound; }

void ResultPresentation::Find(platform::Component& owner) {
  // Keeps a plain pointer, so the owner must outlive this object's tasks.
  owner_ = &owner;
  platform::World& world = owner.GetWorld();
  int missing = 0;
  // Counts missing nodes only; a node that exists without the expected component leaves a null
  // reference and is not logged.
  const auto find = [&](const char* path) {
    platform::Node* n = world.Find(path);
    if (n == nullptr) ++missing;
    return n;
  };
  payBaseObj_ = find("Result_Canvas/PayBaseObj");
  payCount_ = payBaseObj_ != nullptr ? payBaseObj_->GetComponent<PayCount>() : nullptr;
  logoBaseObj_ = find("Result_Canvas/Titles");
  for (std::size_t i = 0; i < 4; ++i) {
    titles_[i] = find(kTitlePaths[i]);
    effects_[i] = find(kEffectPaths[i]);
  }
  platform::Node* line = find("Result_Canvas/PayLine");
  payLine_ = line != nullptr ? line->GetComponent<platform::Image>() : nullptr;
  platform::Node* flash = find("Result_Canvas/ScreenFlash");
  flash_ = flash != nullptr ? flash->GetComponent<platform::ScreenEffect>() : nullptr;
  if (missing > 0) platform::Log("ReelRoll: " + std::to_string(missing) + " result objects not found; not shown");
  if (logoBaseObj_ != nullptr) {
    // MoveToCorner interpolates from these values, so they must be read while the title group
    // still stands at its scene position and full size.
    logoDefaultLocalPosition = logoBaseObj_->transform.position;
    logoDefaultLocalScale = logoBaseObj_->transform.scale;
  }
  if (payBaseObj_ != nullptr) payDefaultLocalPosition = payBaseObj_->transform.position;
  AllPayLogoEffectDeactivate();
}

void ResultPresentation::Play(int clip, bool loop) {
  if (sound_ != nullptr) sound_->PlayGameSound(static_cast<AUDIO_CLIPS>(clip), loop);
}

// The fraction stays in shown_ while the display gets whole numbers, so 12.9 is drawn as 12.
void ResultPresentation::ShowNumber(double value) {
  shown_ = value;
  if (payCount_ != nullptr) payCount_->GenerateAndSetNumber(std::floor(value));
}

bool ResultPresentation::AnyTitleShown() const {
  return std::any_of(titles_.begin(), titles_.end(), [](const platform::Node* t) { return t != nullptr && t->ActiveSelf(); });
}

void ResultPresentation::AllPayLogoEffectDeactivate() {
  if (payCount_ != nullptr) payCount_->DeleteNum();
  for (platform::Node* n : titles_) {
    if (n != nullptr) n->SetActive(false);
  }
  for (platform::Node* n : effects_) {
    if (n != nullptr) n->SetActive(false);
  }
  if (payLine_ != nullptr) payLine_->GetNode().SetActive(false);
  // SetEffect(false) ends the counting loop but switches effectKettei on, so the next line has to
  // switch it off again. Swapping the two would leave it visible.
  SetEffect(false);
  if (effectKettei != nullptr) effectKettei->SetActive(false);
  StopFlash();
  shownLevel_ = 0;
}

void ResultPresentation::Flash(int level) {
  if (flash_ == nullptr || level < 1 || level > 4) return;
  // A new title can come while the last flash still runs; two tweens writing the same amount would
  // fight, so the old one is ended first.
  StopFlash();
  platform::ScreenEffect* effect = flash_;
  const auto set = [effect](float v) { effect->amount = v; };
  const float peak = kFlashPeaks[static_cast<std::size_t>(level - 1)];
  // The tween lives on the effect's own object, so it cannot outlive it.
  platform::Tween::Play(flash_->GetNode(), {platform::NumberTo(0.0f, peak, 0.06f, set),
                                            platform::NumberTo(peak, 0.0f, 0.45f, set, platform::Ease::OutQuad)});
}

void ResultPresentation::StopFlash() {
  if (flash_ == nullptr) return;
  std::vector<platform::Tween*> tweens;
  // Collects the tweens on the flash node and below it, so an unrelated tween placed there would
  // be killed as well. The amount is zeroed afterwards because a killed tween can leave it
  // partway.
  flash_->GetNode().GetComponentsInChildren(tweens);
  for (platform::Tween* t : tweens) t->Kill();
  flash_->amount = 0.0f;
}

float ResultPresentation::FlashAmount() const { return flash_ != nullptr ? flash_->amount : 0.0f; }

// Needs a sound manager; the caller starts it only when there is one. It ends when the navigation
// channel falls silent or the time limit passes, and then restores the volume.
platform::Task ResultPresentation::MusicDip() {
  sound_->BGMVolumeChange(0.25f);
  co_await platform::NextFrame();  // the fanfare is on its channel by now
  platform::World* world = &owner_->GetWorld();
  const double until = world->Clock().UnscaledTime() + kDipTimeoutSeconds;
  SoundManager* sound = sound_;
  const auto over = [sound, world, until] {
    return !sound->PlaySoundSource(AUDIO_SOURCES::GAME_NAVIGATION_1) || world->Clock().UnscaledTime() >= until;
  };
  co_await platform::Until(over);
  sound_->BGMVolumeChange(1.0f);
}

// Stopping the task midway skips its own last line, so the volume is restored here too. Calling it
// with no dip running is harmless to the sequence: it sets full volume again.
void ResultPresentation::EndMusicDip() {
  if (owner_ != nullptr) owner_->StopTask(dipTask_);
  if (sound_ != nullptr) sound_->BGMVolumeChange(1.0f);
}

bool ResultPresentation::MusicDipped() const { return owner_ != nullptr && owner_->IsTaskRunning(dipTask_); }

void ResultPresentation::SetEffect(bool counting) {
  if (effectLoop != nullptr) effectLoop->SetActive(counting);
  if (effectKettei != nullptr) effectKettei->SetActive(!counting);
}

// Level k is title k - 1; the previous title goes out as the next comes in.
void ResultPresentation::WinLogoAnimation(int level) {
  if (level < 1 || level > 4) return;
  if (level > 1) {
    Play(static_cast<int>(AUDIO_CLIPS::LOGO_OUT), false);
    if (platform::Node* previous = titles_[static_cast<std::size_t>(level - 2)]) {
      platform::Animator* a = previous->GetComponent<platform::Animator>();
      if (a != nullptr) a->SetTrigger("Out");
    }
  }
  // A long frame can pass two thresholds at once: only the new title stays.
  ShowOnlyTitle(level);
  if (platform::Node* title = titles_[static_cast<std::size_t>(level - 1)]) {
    if (platform::Animator* a = title->GetComponent<platform::Animator>()) a->SetTrigger("In");
  }
  Flash(level);
  Play(static_cast<int>(AUDIO_CLIPS::LOGO_IN), false);
  Play(static_cast<int>(kLevelSounds[static_cast<std::size_t>(level - 1)]), false);
}

// Level k activates index k - 1 and hides the other titles; level 0 matches no index and hides
// them all.
void ResultPresentation::ShowOnlyTitle(int level) {
  shownLevel_ = level;
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    if (titles_[i] != nullptr) titles_[i]->SetActive(static_cast<int>(i) == level - 1);
  }
}

// Called with loop true when the fanfare starts and with false when it ends. The second call
// leaves the node active so that the particles can run out; AllPayLogoEffectDeactivate hides it
// later.
void ResultPresentation::PlayResultEffect(int level, bool loop) {
  if (level < 1 || level > 4) return;
  platform::Node* effect = effects_[static_cast<std::size_t>(level - 1)];
  if (effect == nullptr) return;
  effect->SetActive(true);
  std::vector<platform::ParticleSystem*> systems;
  effect->GetComponentsInChildren(systems);
  for (platform::ParticleSystem* p : systems) p->loop = loop;
}

// Progress 0 is the scene layout and 1 the corner; the clamp absorbs the overshoot of the last
// frame. Both nodes take the title group's start values, so they move together. From a scene scale
// of 1, progress 0.5 gives 0.75 in x and y.
void ResultPresentation::MoveToCorner(float progress) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  const platform::Vec3 position = platform::Lerp(logoDefaultLocalPosition, kCornerPosition, progress);
  const platform::Vec3 scale = platform::Lerp(logoDefaultLocalScale, kCornerScale, progress);
  for (platform::Node* n : {payBaseObj_, logoBaseObj_}) {
    if (n == nullptr) continue;
    n->transform.position = position;
    n->transform.scale = scale;
  }
}

void ResultPresentation::ShowLine(int lineIdx) {
  currentLine_ = lineIdx;
  if (payLine_ == nullptr) return;
  const bool valid = lineIdx >= 0 && lineIdx < CommonConstant::LINE_NUM;
  platform::PictureCache* pictures = owner_->GetWorld().Pictures();
  std::optional<platform::Sprite> sprite;
  if (valid && pictures != nullptr) {
    char name[32];
    // Line indexes start at 0 but picture names at 1, so index 4 loads "lines/line_05". With a bad
    // index or no picture the line is hidden, so the previous one does not linger.
    std::snprintf(name, sizeof(name), "lines/line_%02d", lineIdx + 1);
    sprite = pictures->FindFrame(name);
  }
  if (sprite) payLine_->sprite = *sprite;
  payLine_->GetNode().SetActive(sprite.has_value());
}

void ResultPresentation::LightLine(const LotteryPay::PayDats& entry, int bonusCount, bool freeSpin) {
  ShowLine(entry.lineIdx);
  if (stage_ == nullptr) return;
  // In free spins, or with 5 or more bonus symbols counted, the symbols outside the line range
  // keep their own animation. ResetResultAnimation repeats this condition and must be changed
  // along with it.
  const bool darkenOthers = !freeSpin && bonusCount <= 4;
  for (int reel = 0; reel < REEL_NUM; ++reel) {
    for (int s = 0; s < static_cast<int>(SYMBOL_TYPE::MAX); ++s) {
      const auto symbol = static_cast<SYMBOL_TYPE>(s);
      if (IsLineSymbol(s)) {
        // The entry names one symbol per reel; that one is highlighted and the reel's other line
        // symbols go dark.
        const bool lit = entry.zgrList[static_cast<std::size_t>(reel)] == s;
        stage_->zgr.DoAnimationDesignatedReelSymbol(reel, symbol, lit ? reels::ANIMATION_KIND::HIGHLIGHT : reels::ANIMATION_KIND::BLACK);
      } else if (darkenOthers) {
        stage_->zgr.DoAnimationDesignatedReelSymbol(reel, symbol, reels::ANIMATION_KIND::BLACK);
      }
    }
  }
}

void ResultPresentation::ResetResultAnimation(int bonusCount, bool freeSpin) {
  currentLine_ = -1;
  if (payLine_ != nullptr) payLine_->GetNode().SetActive(false);
  if (stage_ == nullptr) return;
  stage_->zgr.ReelGawaAnimInitialize();
  const bool all = !freeSpin && bonusCount <= 4;
  for (int reel = 0; reel < REEL_NUM; ++reel) {
    for (int s = 0; s < static_cast<int>(SYMBOL_TYPE::MAX); ++s) {
      if (IsLineSymbol(s) || all) stage_->zgr.StopAnimationDesignatedReelZgrKind(reel, static_cast<SYMBOL_TYPE>(s));
    }
  }
  stage_->lamps.ReelMoveFinishedZgrShow();
}

// The lines are taken by value because the task outlives the call that starts it. If the result
// ends within the first second, the task is stopped before it has darkened anything.
platform::Task ResultPresentation::LineShow(std::vector<LotteryPay::PayDats> lines, int bonusCount, bool freeSpin) {
  co_await platform::Seconds(1.0);
  if (lines.empty()) co_return;
  linesShowing_ = true;
  if (stage_ != nullptr) {
    for (int s = static_cast<int>(SYMBOL_TYPE::BAR_1); s <= static_cast<int>(SYMBOL_TYPE::WILD); ++s) {
      for (int reel = 0; reel < REEL_NUM; ++reel) {
        stage_->zgr.DoAnimationDesignatedReelSymbol(reel, static_cast<SYMBOL_TYPE>(s), reels::ANIMATION_KIND::BLACK);
      }
    }
  }
  // Cycles through the lines until the result ends, 0.75 seconds each, so three lines take about
  // 2.25 seconds a round.
  while (!finished_) {
    for (const LotteryPay::PayDats& entry : lines) {
      LightLine(entry, bonusCount, freeSpin);
      co_await platform::Seconds(kLineSeconds);
      if (finished_) break;
    }
    co_await platform::NextFrame();
  }
}

platform::Task ResultPresentation::DeleteWithAnimation() {
  bool animated = false;
  for (platform::Node* title : titles_) {
    if (title == nullptr || !title->ActiveSelf()) continue;
    platform::Animator* a = title->GetComponent<platform::Animator>();
    if (a != nullptr) {
      a->SetTrigger("Out");
      animated = true;
    } else {
      title->SetActive(false);
    }
    Play(static_cast<int>(AUDIO_CLIPS::LOGO_OUT), false);
  }
  // The out-animation hides its title at its end; a title without one, or
  // one whose animation never ends, is hidden after the wait.
  if (animated) {
    // Unscaled time keeps this limit independent of the game's time scale.
    const double until = owner_->GetWorld().Clock().UnscaledTime() + 1.5;
    platform::World* world = &owner_->GetWorld();
    const auto done = [this, world, until] { return !AnyTitleShown() || world->Clock().UnscaledTime() >= until; };
    co_await platform::Until(done);
  }
  AllPayLogoEffectDeactivate();
}

platform::Task ResultPresentation::PlayResultAnimation(int w, std::vector<LotteryPay::PayDats> lines, int bonusCount,
                                                       bool freeSpin, ResultFlags* flags) {
  // Cleared before LineShow starts, since its loop runs on this flag. SkipCount and SkipLine are
  // not cleared here: one still set from earlier skips its stage at once. The flags object must
  // outlive the task.
  finished_ = false;
  flags->lineStage = false;
  // Undoes the shrink that the previous big win left behind.
  MoveToCorner(0.0f);
  if (payBaseObj_ != nullptr) payBaseObj_->transform.position = logoDefaultLocalPosition;
  const platform::TaskHandle lineTask = owner_->StartTask(LineShow(lines, bonusCount, freeSpin));
  ShowNumber(0.0);
  double p = 0.0;
  const double target = static_cast<double>(w);

  // Below 100 there is no title, fanfare or move, just the count and its sound.
  if (w < static_cast<int>(kPayAnimationThreshold[1])) {
    if (!flags->SkipCount) {
      Play(static_cast<int>(AUDIO_CLIPS::PAY_LOW), false);
      SetEffect(true);
      while (p < target && !flags->SkipCount) {
        co_await platform::NextFrame();
        CountUp(p, FrameSeconds(*owner_));
        p = std::min(p, target);
        ShowNumber(p);
      }
      if (flags->SkipCount && sound_ != nullptr) sound_->StopSound(AUDIO_SOURCES::GAME_NAVIGATION_1);
    }
    SetEffect(false);
    ShowNumber(target);
  } else {
    int level = 0;
    if (!flags->SkipCount) {
      Play(static_cast<int>(AUDIO_CLIPS::PAY_HIGH), true);
      SetEffect(true);
      // For a pay of 600 the count takes about 2.5 seconds: 1.3 to 100, 1 to 500 and 0.2 to the
      // end. Titles 1 and 2 come in as those thresholds are passed.
      while (p < target && !flags->SkipCount) {
        co_await platform::NextFrame();
        CountUp(p, FrameSeconds(*owner_));
        if (p >= target) {
          p = target;
          Play(static_cast<int>(AUDIO_CLIPS::NUMSET_HIGH), false);
        }
        const int now = WinLevel(p);
        if (now != level) {
          level = now;
          WinLogoAnimation(level);
        }
        ShowNumber(p);
      }
      SetEffect(false);
    }
    // Taken from the full pay, because a skip can stop the count below the first threshold. This
    // branch has a pay of at least 100, so the level is 1 or more and level - 1 is a valid index.
    level = WinLevel(target);
    if (!flags->SkipCount) {
      PlayResultEffect(level, true);
      Play(static_cast<int>(kFanfares[static_cast<std::size_t>(level - 1)]), false);
      if (sound_ != nullptr) {
        // The voice is picked by casting level - 1, so the first four SERIF_TYPE values must stay
        // in win level order.
        sound_->PlayVoice(static_cast<reels::SERIF_TYPE>(level - 1));
        // An older dip still waiting would raise the volume in the middle of this fanfare.
        owner_->StopTask(dipTask_);
        dipTask_ = owner_->StartTask(MusicDip());
      }
      double waited = 0.0;
      while (waited < kFanfareSeconds && !flags->SkipCount) {
        co_await platform::NextFrame();
        waited += FrameSeconds(*owner_);
      }
      PlayResultEffect(level, false);
    }
    // A skip at any moment of the count or the fanfare stops the loop and
    // the fanfare on their channel.
    if (flags->SkipCount && sound_ != nullptr) sound_->StopSound(AUDIO_SOURCES::GAME_NAVIGATION_1);
    // After a skip this jumps to the final title and number without the steps between.
    ShowOnlyTitle(level);
    ShowNumber(target);
    if (!flags->SkipCount) {
      double elapsed = 0.0;
      // Elapsed time doubled is the progress, so the move lasts half a second. The call after the
      // loop completes it when a skip cuts it short.
      while (elapsed * 2.0 < 1.0 && !flags->SkipCount) {
        co_await platform::NextFrame();
        elapsed += FrameSeconds(*owner_);
        MoveToCorner(static_cast<float>(elapsed * 2.0));
      }
    }
    MoveToCorner(1.0f);
  }

  flags->lineStage = true;
  if (flags->SkipLine) {
    if (sound_ != nullptr) sound_->StopSound(AUDIO_SOURCES::GAME_NAVIGATION_1);
  } else {
    // One second per paying line, at least one: three lines hold for 3 seconds.
    const double hold = std::max<double>(1.0, static_cast<double>(lines.size()));
    double held = 0.0;
    while (held < hold && !flags->SkipLine) {
      co_await platform::NextFrame();
      held += FrameSeconds(*owner_);
    }
  }
  finished_ = true;
  // The line task must be stopped before the reset; otherwise it could light or darken symbols
  // again afterwards.
  owner_->StopTask(lineTask);
  linesShowing_ = false;
  ResetResultAnimation(bonusCount, freeSpin);
  // Whatever the fanfare did, the music is back at full at the result's end.
  EndMusicDip();
  // With 5 or more the title and number stay up, and a later AllPayLogoEffectDeactivate has to
  // clear them. Otherwise lineStage stays true until the titles are gone.
  if (bonusCount <= 4) co_await DeleteWithAnimation();
  flags->lineStage = false;
}

}  // namespace tomira
