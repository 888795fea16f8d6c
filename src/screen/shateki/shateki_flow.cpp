// The game flow of the shooting stall: curtain, rules, the shots, the
// gathering of the prizes and the closing curtain.
#include <algorithm>
#include <cmath>

#include "outcome/lottery_manager.hpp"
#include "outcome/machine.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "screen/pay_count.hpp"
#include "screen/shateki/shateki_aim.hpp"
#include "screen/shateki/shateki_game_manager.hpp"
#include "screen/sound_manager.hpp"

namespace tomira {
namespace {

using platform::Node;
using platform::Vec3;
using Seq = SaveManager::GAME_SAVE_SEQUENCE;

float Dt(const platform::Component& c) { return c.GetWorld().Clock().DeltaTime(); }
double Now(const platform::Component& c) { return c.GetWorld().Clock().UnscaledTime(); }

// How long a wait on an animator's state may last before it gives up.
double StateTimeout(const platform::Animator* animator) {
  if (animator == nullptr) return 0.0;
  const platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  // The sign is dropped, since playing backwards takes as long as playing forwards. A 2-second
  // state at half speed gets 2 / 0.5 + 0.5 = 4.5 seconds; without a length or a rate, 10 seconds
  // apply.
  const float rate = std::fabs(animator->speed * info.speed);
  return info.length > 0.0f && rate > 0.0f ? info.length / rate + 0.5 : 10.0;
}

int Prize(int target) { return CommonConstant::freeSpinBonusTable[static_cast<std::size_t>(target)]; }

}  // namespace

// Runs one game from curtain to curtain as a task spread over many frames, and waits in turn for
// the explanations, the shots and the gathering.
platform::Task ShatekiGameManager::GameFlow() {
  co_await MakuMove(true);

  Show(nextSentenceButton, true);
  Show(skipSetumeiButton, true);
  RunSequence(SetumeiB());
  while (ShatekiSequencePlay) co_await platform::NextFrame();

  // TouchSkipButton can stop the sequence at any point, so the state for the shots is set here
  // outright: texts hidden, title back in place and the camera at camera_pos[TO].
  Show(skipSetumeiButton, false);
  cameraMoveNow = false;
  HideAllSetumei();
  RestoreTitle();
  Show(setumeiWaku, false);
  Show(shatekiTomira, false);
  SetStallCamera(camera_pos[TO]);
  co_await WaitGunIntro();

  if (platform::Animator* gun = gunController_) gun->SetTrigger("Yure");
  SaveManager* save = Save();
  // The loaded number counts the shots already made, as ShotLoop stores shotIndex_ + 1 there. With
  // a selectCount of 5 and a stored 2, the game goes on at shot 2 and shows 3 remaining.
  shotIndex_ = std::max(0, save != nullptr ? save->LoadShatekiGameRemainNum() : 0);
  ShowRemaining(selectCount - shotIndex_);
  PlayVoice(SHATEKI_VOICE_TYPE::_9);
  // Cleared right before the wait, so that an earlier tap does not cut this voice short.
  nextText = false;
  for (const double limit = Now(*this) + VoiceTimeout(); !nextText && VoicePlaying() && Now(*this) < limit;) {
    co_await platform::NextFrame();
  }

  if (nextText) PlayOk();
  Show(selectTextObj, false);
  Show(textMessage, true);
  Show(shareButton, true);
  PlayVoice(SHATEKI_VOICE_TYPE::_10);
  Show(nextSentenceButton, false);
  Show(skipSetumeiButton, false);
  co_await ShotLoop();

  Show(selectTextObj, false);
  Show(textMessage, false);
  Show(hitEffect, false);
  co_await scores_.GatherAll();
  Show(ScoreEffect, true);

  Show(setumeiWaku, true);
  ShowSetumei(SETUMEI_KIND::FOOT, true);
  ShowSetumei(SETUMEI_KIND::HEAD, true);
  if (SoundManager* sound = soundManager_) sound->PlayGameSound(AUDIO_CLIPS::NUMSET_MIDDLE, false);
  if (PayCount* big = bigScoreText) {
    big->GetNode().SetActive(true);
    big->GenerateAndSetNumber(std::floor(Save() != nullptr ? Save()->LoadCurrentFreeSpinBonusPay() : 0.0));
  }
  Show(nextSentenceButton, true);
  Show(skipSetumeiButton, true);
  RunSequence(SetumeiC());
  while (ShatekiSequencePlay) co_await platform::NextFrame();

  HideAllSetumei();
  Show(ScoreEffect, false);
  if (PayCount* big = bigScoreText) {
    big->DeleteNum();
    big->GetNode().SetActive(false);
  }
  Show(skipSetumeiButton, false);
  Show(nextSentenceButton, true);
  ShowSetumei(SETUMEI_KIND::FREESPIN, true);
  ShowSetumei(SETUMEI_KIND::FREESPIN_START, true);
  if (PayCount* count = totalFreeSpinGameCountText) {
    count->GetNode().SetActive(true);
    count->GenerateAndSetNumber(Save() != nullptr ? Save()->LoadFreeSpinGameNum() : 0);
  }
  // This wait has no time limit: it holds the game until nextText is set, and is passed over when
  // the stall has no controls.
  nextText = false;
  while (!nextText && !noControls_) co_await platform::NextFrame();

  PlayOk();
  if (PayCount* count = totalFreeSpinGameCountText) {
    count->DeleteNum();
    count->GetNode().SetActive(false);
  }
  ShowSetumei(SETUMEI_KIND::FREESPIN, false);
  ShowSetumei(SETUMEI_KIND::FREESPIN_START, false);
  Show(setumeiWaku, false);
  Show(nextSentenceButton, false);
  PlayVoice(SHATEKI_VOICE_TYPE::_14);
  Show(shareButton, false);
  co_await MakuMove(false);

  // The start state stops every task of this component, this one included;
  // the rest of this step still runs.
  ShatekiGameInitialize();
  // Set last, so that whoever reads it finds the curtain closed and the stall already reset.
  finishShatekiGame = true;
}

// Plays the shots that are left. Each round first restores the gun and, if all are down, the
// targets, then waits for a shot, draws, saves and only after that shows the hit. Since the save
// comes before the animation, a game broken off during a hit goes on with the next shot.
platform::Task ShatekiGameManager::ShotLoop() {
  SaveManager* save = Save();
  LotteryManager* lottery = Lottery();
  if (save == nullptr || lottery == nullptr) {
    platform::Log("ShatekiGameManager: no lottery manager; the game has no shots");
    co_return;
  }
  if (shotIndex_ >= selectCount) {
    // Nothing left to shoot: a saved count at or past the selections (a
    // damaged save) must not keep the game coming back.
    if (shotIndex_ > 0) {
      platform::Log("ShatekiGameManager: saved shots made " + std::to_string(shotIndex_) + " reach the " +
                    std::to_string(selectCount) + " selections; the game ends");
    }
    // The same values that the last shot stores. A selectCount of 0 also ends here, without the
    // log.
    save->SaveGameSequence(Seq::SEQUENCE_5);
    save->SaveShatekiGameRemainNum(0);
    co_return;
  }
  Vec3 remembered = GunObj != nullptr ? GunObj->transform.rotation : Vec3{};
  bool afterHit = false;
  while (shotIndex_ < selectCount) {
    platform::Animator* gun = gunController_;
    // Aim switches the animator off to turn the gun itself, so a disabled one tells that a shot
    // was taken. The gun returns to its rotation from before the aim, and then the animator takes
    // over.
    if (gun != nullptr && !gun->Enabled()) {
      co_await TurnGunBack(remembered);
      if (platform::Animator* g = gunController_) {
        // Enabling starts the gun's animator over; it sways again.
        g->SetEnabled(true);
        g->speed = 1.0f;
        g->SetTrigger("Yure");
      }
    }
    // The targets may all be down before this run's first shot too, because ReknockSavedTargets
    // restores alreadyHit from the save.
    if (std::all_of(alreadyHit.begin(), alreadyHit.end(), [](bool hit) { return hit; })) {
      co_await StandUpTargets();
      co_await scores_.SetTotal(lottery->payStateBuff.temporaryFreeSpinBonusPay);
    }
    if (afterHit) ShowRemaining(selectCount - shotIndex_);
    Show(hitEffect, false);
    // Cleared after the gun and targets are back, so a shot asked for while they moved does not
    // fire.
    shot = false;
    bool hinted = false;
    for (double waited = 0.0; !shot && !noControls_;) {
      co_await platform::NextFrame();
      waited += Dt(*this);
      if (!hinted && waited >= kIdleHintSeconds) {
        hinted = true;
        Show(textMessage, true);
        Show(selectTextObj, false);
      }
    }
    // The draw, the sequence and the shots made: one frame, nothing between.
    int slot = lottery->LotBonusPay(shotIndex_);
    // A negative slot means that no target came out. The draw is repeated in the next frame for
    // the same shot, and nothing is saved until it succeeds.
    while (slot < 0) {
      co_await platform::NextFrame();
      slot = lottery->LotBonusPay(shotIndex_);
    }
    // With a selectCount of 3, shots 0 and 1 store 1 and 2 under SEQUENCE_4, and shot 2 stores 0
    // under SEQUENCE_5.
    if (shotIndex_ < selectCount - 1) {
      save->SaveGameSequence(Seq::SEQUENCE_4);
      save->SaveShatekiGameRemainNum(shotIndex_ + 1);
    } else {
      save->SaveGameSequence(Seq::SEQUENCE_5);
      save->SaveShatekiGameRemainNum(0);
    }
    if (slot >= TGT_MAX) {
      platform::Log("ShatekiGameManager: the lottery gave target " + std::to_string(slot) + "; shown as the first");
      slot = 0;
    }
    Show(selectTextObj, false);
    Show(textMessage, false);
    alreadyHit[static_cast<std::size_t>(slot)] = true;
    if (Node* g = GunObj) remembered = g->transform.rotation;
    co_await TakeShot(slot);
    Show(nextSentenceButton, false);
    afterHit = true;
    ++shotIndex_;
  }
}

// Shows a hit that ShotLoop has already drawn and saved; nothing here changes the result. The
// order is aim, fall and flash, kick, then the prize number with its voice.
platform::Task ShatekiGameManager::TakeShot(int target) {
  co_await Aim(target);
  Target& t = targets_[static_cast<std::size_t>(target)];
  // Speed runs the fall animation: 1 knocks the target down, 0 holds it and -1, in StandUpTargets,
  // raises it again.
  if (platform::Animator* cat = t.catController) cat->SetFloat("Speed", 1.0f);
  PlaceHitEffect(target);
  Show(hitEffect, true);
  co_await Kick(target);

  scores_.StartPop(target, Prize(target));
  Show(nextSentenceButton, true);
  PlayVoice(SHATEKI_VOICE_TYPE::_11);
  nextText = false;
  for (const double limit = Now(*this) + VoiceTimeout(); !nextText && VoicePlaying() && Now(*this) < limit;) {
    co_await platform::NextFrame();
  }
  // A prize of 1000 or more gets a second voice. nextText is cleared once more, or the tap that
  // ended the first voice would end this one too.
  if (Prize(target) >= 1000) {
    PlayVoice(SHATEKI_VOICE_TYPE::_12);
    nextText = false;
    for (const double limit = Now(*this) + VoiceTimeout(); !nextText && VoicePlaying() && Now(*this) < limit;) {
      co_await platform::NextFrame();
    }
  }
}

// Slides the lion from sisi_pos[FROM] to sisi_pos[TO] and swaps the slot view and the stall
// halfway through. The time runs on even without a lion, so the swap still takes place.
platform::Task ShatekiGameManager::MakuMove(bool open) {
  makuMoveNow = true;
  Show(makuBase, true);
  Show(makuMinisisiObj, true);
  if (platform::Animator* lion = minisisiController_) lion->speed = 1.0f;
  const Vec3 from = sisi_pos[FROM];
  const Vec3 to = sisi_pos[TO];
  if (Node* lion = makuMinisisiObj) lion->transform.position = from;
  bool half = false;
  for (float elapsed = 0.0f; elapsed < kCurtainSeconds;) {
    co_await platform::NextFrame();
    elapsed += Dt(*this);
    if (Node* lion = makuMinisisiObj) lion->transform.position = platform::Lerp(from, to, std::min(1.0f, elapsed / kCurtainSeconds));
    // half lets the swap run once, in the first frame at or past the midpoint. A single long frame
    // that reaches the end still passes here before the loop stops.
    if (half || elapsed < kCurtainSeconds * 0.5f) continue;
    half = true;
    if (open) {
      Show(shatekiBase, true);
      if (Node* tomira = shatekiTomira; tomira != nullptr && !tomira->ActiveSelf()) tomira->SetActive(true);
      // This holds the gun until WaitGunIntro sets its speed to 1; shatekiTomira is released again
      // just below.
      HoldAnimations();
      if (platform::Animator* tomira = tomiraController_) tomira->speed = 1.0f;
      ReknockSavedTargets();
      SetSlotCameras(false);
      shatekiActivate = true;
    } else {
      SetSlotCameras(true);
      HoldAnimations();
      Show(shatekiBase, false);
      shatekiActivate = false;
    }
  }
  if (Node* lion = makuMinisisiObj) {
    lion->transform.position = to;
    lion->SetActive(false);
  }
  makuMoveNow = false;
}

void ShatekiGameManager::ReknockSavedTargets() {
  SaveManager* save = Save();
  for (int i = 0; i < TGT_MAX; ++i) {
    const bool down = save != nullptr && save->LoadFreeSpinBonusState(i);
    alreadyHit[static_cast<std::size_t>(i)] = down;
    platform::Animator* cat = targets_[static_cast<std::size_t>(i)].catController;
    if (cat == nullptr) continue;
    cat->SetEnabled(true);
    cat->speed = 1.0f;
    // Down ones lie flat at once (the curtain still half hides them).
    cat->Play("taoreru", 0, down ? 1.0f : 0.0f);
    cat->SetFloat("Speed", down ? 1.0f : 0.0f);
  }
}

platform::Task ShatekiGameManager::WaitGunIntro() {
  platform::Animator* gun = gunController_;
  if (gun == nullptr) co_return;
  gun->speed = 1.0f;
  // Worked out after the speed is back at 1. At the speed of 0 left by HoldAnimations,
  // StateTimeout would find no rate and return 10 seconds.
  const double limit = Now(*this) + StateTimeout(gun);
  for (;;) {
    platform::Animator* g = gunController_;
    if (g == nullptr || g->GetCurrentAnimatorStateInfo().normalizedTime > 1.0f) co_return;
    if (Now(*this) >= limit) {
      platform::Log("ShatekiGameManager: the gun's animation did not end in time; going on");
      co_return;
    }
    co_await platform::NextFrame();
  }
}

// Turns the gun in kAimSeconds with its animator off, so the two do not both drive the rotation.
// The start and both positions are taken once; AimRotation works from them and caps the time, so
// the last frame lands on the goal.
platform::Task ShatekiGameManager::Aim(int target) {
  Node* gun = GunObj;
  if (gun == nullptr) co_return;
  rotateNow = true;
  if (platform::Animator* anim = gunController_) anim->SetEnabled(false);
  const Vec3 start = gun->transform.rotation;
  const Vec3 gunAt = gun->WorldPosition();
  const Vec3 catAt = targets_[static_cast<std::size_t>(target)].catPos;
  for (float elapsed = 0.0f; elapsed < kAimSeconds;) {
    co_await platform::NextFrame();
    elapsed += Dt(*this);
    if (Node* g = GunObj) g->transform.rotation = shateki::AimRotation(start, gunAt, catAt, elapsed, kAimSeconds);
  }
  rotateNow = false;
}

// Gives the recoil, 0.025 seconds out and 0.125 back. The barrel points along -Z, so moving along
// +Z pushes the gun away from where it aims, while it tips towards a point 0.25 above the target.
// At 0.075 seconds k is 0.05 / 0.125 = 0.4, so the gun is 40% of the way home.
platform::Task ShatekiGameManager::Kick(int target) {
  if (SoundManager* sound = soundManager_) sound->PlayGameSound(AUDIO_CLIPS::SHATEKI_SHOT, false);
  Node* gun = GunObj;
  if (gun == nullptr) co_return;
  const Vec3 p0 = gun->transform.position;
  const Vec3 r0 = gun->transform.rotation;
  const Vec3 p1 = p0 + shateki::ForwardOf(r0) * 0.05f;
  const Vec3 above = targets_[static_cast<std::size_t>(target)].catPos + Vec3{0.0f, 0.25f, 0.0f};
  const Vec3 r1 = shateki::LookEuler(gun->WorldPosition() - above);
  constexpr float kOut = 0.025f, kBack = 0.125f;
  for (float elapsed = 0.0f; elapsed < kOut + kBack;) {
    co_await platform::NextFrame();
    elapsed += Dt(*this);
    Node* g = GunObj;
    if (g == nullptr) co_return;
    if (elapsed < kOut) {
      g->transform.position = platform::Lerp(p0, p1, elapsed / kOut);
      g->transform.rotation = shateki::TurnBetween(r0, r1, elapsed / kOut);
    } else {
      const float k = std::min(1.0f, (elapsed - kOut) / kBack);
      g->transform.position = platform::Lerp(p1, p0, k);
      g->transform.rotation = shateki::TurnBetween(r1, r0, k);
    }
  }
  // Writes the exact start values back, so rounding in the blend cannot add up from shot to shot.
  if (Node* g = GunObj) {
    g->transform.position = p0;
    g->transform.rotation = r0;
  }
}

platform::Task ShatekiGameManager::TurnGunBack(Vec3 rotation) {
  Node* gun = GunObj;
  if (gun == nullptr) co_return;
  const Vec3 start = gun->transform.rotation;
  for (float elapsed = 0.0f; elapsed < 0.25f;) {
    co_await platform::NextFrame();
    elapsed += Dt(*this);
    if (Node* g = GunObj) g->transform.rotation = shateki::TurnBetween(start, rotation, elapsed / 0.25f);
  }
}

// Plays the falls backwards together and waits for the slowest, at most for the longest limit
// among them. Afterwards each target is set to the start of its animation, late or not, and
// alreadyHit is cleared for a new round.
platform::Task ShatekiGameManager::StandUpTargets() {
  catResetNow = true;
  double timeout = 0.0;
  for (Target& t : targets_) {
    platform::Animator* cat = t.catController;
    if (cat == nullptr) continue;
    cat->SetEnabled(true);
    cat->speed = 1.0f;
    cat->SetFloat("Speed", -1.0f);
    cat->Play("taoreru", 0, 1.0f);
    timeout = std::max(timeout, StateTimeout(cat));
  }
  const double limit = Now(*this) + timeout;
  auto standing = [this] {
    return std::all_of(targets_.begin(), targets_.end(), [](const Target& t) {
      platform::Animator* cat = t.catController;
      // A missing animator counts as standing, so it cannot hold up the wait.
      return cat == nullptr || cat->GetCurrentAnimatorStateInfo().normalizedTime <= 0.0f;
    });
  };
  while (!standing() && Now(*this) < limit) co_await platform::NextFrame();
  if (!standing()) platform::Log("ShatekiGameManager: the targets did not stand up in time; going on");
  for (Target& t : targets_) {
    if (platform::Animator* cat = t.catController) {
      cat->SetFloat("Speed", 0.0f);
      cat->Play("taoreru", 0, 0.0f);
    }
  }
  alreadyHit.fill(false);
  catResetNow = false;
}

void ShatekiGameManager::PlaceHitEffect(int target) {
  Node* effect = hitEffect;
  Node* cam = shatekiCamera;
  // Without a camera or an effect node the flash is not moved.
  if (effect == nullptr || cam == nullptr) return;
  effect->SetWorldPosition(shateki::HitEffectPoint(cam->WorldPosition(), targets_[static_cast<std::size_t>(target)].catPos));
}

}  // namespace tomira
