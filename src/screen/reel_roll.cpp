/*
 * Runs play as a loop: StartRotate checks that a spin may begin, TryStart draws it and starts the
 * reels, and the ShowResult task waits for them and presents the pay. FeatureThenNext then awards,
 * continues or ends free spins according to the save data, and may call StartRotate again. busy_
 * bars a second start while a sequence runs; rs_ and presenting_ decide what a button press means.
 * Awake must come before Start, which passes the sound manager found there to the result display.
 */
#include "screen/reel_roll.hpp"

#include <cmath>

#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "reels/reel_components.hpp"
#include "reels/spin_plan.hpp"
#include "screen/freespin/bonus_pay_roulette.hpp"
#include "screen/freespin/free_spin_ui.hpp"
#include "screen/freespin/free_spin_ui_controller.hpp"
#include "screen/freespin/freespin_common.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/pay_count.hpp"
#include "screen/slot_controls.hpp"
#include "screen/sound_manager.hpp"

namespace tomira {
namespace {

using Seq = SaveManager::GAME_SAVE_SEQUENCE;

// The text also identifies the message: Update and TryStart compare message_ with such a text
// before clearing it, so a different message stays up. Language 1 is English, and every other
// value gives Japanese.
const char* SavingFailsText(int language) {
  return language == 1 ? "Cannot save the game. Free some storage; play goes on once saving works again."
                       : "データを保存できません。空き容量を確保すると再開します。";
}

const char* NotEnoughMedalsText(int language) {
  return language == 1 ? "There are not enough medals." : "メダルが不足しています";
}

// Gives null, with a log line, both when the node is missing and when it lacks the component.
// Callers keep the result and test it before use, so a scene without one of these parts still
// runs.
template <class T>
T* ComponentAt(platform::World& world, const char* path) {
  platform::Node* n = world.Find(path);
  T* out = n != nullptr ? n->GetComponent<T>() : nullptr;
  if (out == nullptr) platform::Log(std::string("ReelRoll: nothing usable at \"") + path + "\"; skipped");
  return out;
}

}  // namespace

LotteryManager* ReelRoll::Lottery() {
  LotteryManagerComponent* lottery = lottery_;
  return lottery != nullptr ? &lottery->Manager() : nullptr;
}

freespin::FreeSpinUI* ReelRoll::FreeSpinUI() const { return freeSpinUI_; }

void ReelRoll::Awake() {
  reels_ = GetNode().GetComponent<reels::ReelRollComponent>();
  if (reels_.Peek() == nullptr) platform::Log("ReelRoll: no reel machine beside the driver; no spin can start");
  platform::World& world = GetWorld();
  sound_ = ComponentAt<SoundManager>(world, "System/SoundManager");
  lottery_ = ComponentAt<LotteryManagerComponent>(world, "System/LotteryManager");
  // Comes after sound_ is set, so the reels get the manager found above, or null when there is
  // none.
  if (reels::ReelRollComponent* reels = reels_) reels->SetSound(sound_);
}

void ReelRoll::Start() {
  platform::World& world = GetWorld();
  spinButton_ = ComponentAt<SpinButton>(world, "GameUI_Canvas_buttons/SpinButton");
  betButton_ = ComponentAt<BetButton>(world, "GameUI_Canvas_buttons/BetButtons");
  freeSpinScreens_ = ComponentAt<freespin::FreeSpinUIController>(world, "FreeSpinIn_Canvas/FreeSpinImages");
  freeSpinUI_ = ComponentAt<freespin::FreeSpinUI>(world, "GameUI_Canvas_front/FreeSpinUIBase");
  skipButton_ = world.Find("Skip_Canvas/SkipButton");
  auto_ = world.FindObjectOfType<AutoPlayControl>(true);
  notice_ = world.FindObjectOfType<MedalShortageNotice>(true);
  result_.effectLoop = effectLoop;
  result_.effectKettei = effectKettei;
  result_.Find(*this);
  result_.SetSound(sound_);
  freespin::SetShown(shareButton, false);
  freespin::SetShown(freespinTitle, false);
  freespin::SetShown(freespinTotal, false);
  freespin::SetShown(freespinTotalSkip, false);
  if (platform::Text* text = messageText) text->GetNode().SetActive(false);
  freespin::SetShown(messagePanel, false);
  freespin::SetShown(skipButton_, true);
}

void ReelRoll::Update() {
  if (GetWorld().Input().KeyDown(kSpaceKey)) PushSpinButton();
  LotteryManager* lm = Lottery();
  if (lm != nullptr && lm->SavingFails()) {
    // Reached each frame while saving fails; ShowMessage returns early on an unchanged text, so
    // the log gets one line and not one per frame.
    ShowMessage(SavingFailsText(Language()));
  } else if (message_ == SavingFailsText(Language())) {
    ShowMessage("");
  }
}

int ReelRoll::Language() const {
  LotteryManagerComponent* lottery = lottery_;
  return lottery != nullptr ? lottery->Save().LoadLanguageType() : 0;
}

// Reads the saved mode, not the mode of the drawn spin in payStateBuff. The two can differ: a
// normal spin that wins free spins leaves this false until the award saves the new type.
bool ReelRoll::InFreeSpins() {
  LotteryManagerComponent* lottery = lottery_;
  return lottery != nullptr && lottery->Save().LoadSpinType() == static_cast<int>(SPIN_STATE::FREE_SPIN);
}

void ReelRoll::ShowMessage(const std::string& text) {
  if (text == message_) return;
  // Stored before the text component is looked up, so without one the log line, the panel and the
  // later comparisons still work.
  message_ = text;
  if (!text.empty()) platform::Log("ReelRoll: " + text);
  freespin::SetShown(messagePanel, !text.empty());
  platform::Text* t = messageText;
  if (t == nullptr) return;
  t->text = text;
  t->GetNode().SetActive(!text.empty());
}

void ReelRoll::PlaySound(int clip, bool loop) {
  if (SoundManager* s = sound_) s->PlayGameSound(static_cast<AUDIO_CLIPS>(clip), loop);
}

void ReelRoll::StopSound(int source) {
  if (SoundManager* s = sound_) s->StopSound(static_cast<AUDIO_SOURCES>(source));
}

// During the presentation rs_ still holds SPIN, which would make presses do nothing. presenting_
// therefore takes precedence and tells the line stage from the count stage.
ReelRoll::SEQUENCE_TYPE ReelRoll::Sequence() const {
  if (presenting_) return flags_.lineStage ? SEQUENCE_TYPE::SPIN_RESULT_LINE : SEQUENCE_TYPE::SPIN_RESULT_COUNT;
  return rs_;
}

void ReelRoll::PushSpinButton() {
  switch (Sequence()) {
    case SEQUENCE_TYPE::SPIN_RESULT_LINE:
      // ShowResult passes this flag on to FeatureThenNext after the presentation, so a press in
      // the line stage can also ask for the next normal spin. SkipCount is not passed on.
      flags_.SkipLine = true;
      break;
    case SEQUENCE_TYPE::SPIN_RESULT_COUNT:
      flags_.SkipCount = true;
      break;
    case SEQUENCE_TYPE::DEFAULT:
      // DEFAULT is already set while the feature step runs; busy_ keeps a press from starting a
      // spin under it.
      if (busy_) break;
      flags_.SkipCount = flags_.SkipLine = true;
      StartRotate();
      break;
    default:
      break;
  }
}

void ReelRoll::PushSkipButton() {
  reels::ReelRollComponent* reels = reels_;
  // While a reel still turns, the press belongs to the reels. The first one skips the reel act,
  // later ones are swallowed, and the return keeps them from reaching the result stages below.
  if (reels != nullptr && reels->Stage() != nullptr && !reels->Stage()->machine.StoppedAllReels()) {
    if (!reels->Stage()->machine.reelActSkipped()) {
      platform::Log("***Skip In***");
      reels->PushSkipButton();
    }
    return;
  }
  switch (Sequence()) {
    case SEQUENCE_TYPE::SPIN_RESULT_LINE:
      flags_.SkipLine = true;
      break;
    case SEQUENCE_TYPE::SPIN_RESULT_COUNT:
      flags_.SkipCount = true;
      break;
    case SEQUENCE_TYPE::DEFAULT:
      if (!busy_) StartRotate();
      break;
    default:
      break;
  }
}

void ReelRoll::PushAutoMenu(int /*autoSpinValue*/) {
  flags_.SkipCount = flags_.SkipLine = true;
  // The menu entry has set the auto button's count and speed first (the
  // scene binds both); a running spin's sequence starts the next spin
  // itself when it ends.
  if (!busy_) StartRotate();
}

void ReelRoll::PushAutoButton(int /*autoSpinValue*/) {
  if (auto_ == nullptr) return;
  auto_->AutoButtonPush();
  // The forced-termination state is read after the press that may set it and reset last. Buttons
  // come back only when that press ended the auto play inside its valid period and no auto spins
  // remain.
  if (auto_->IsAutoForcedTermination() && auto_->GetDuringValidPeriod() && !AutoRemains()) ActivateButtons();
  auto_->ResetAutoForcedTerminationState();
}

void ReelRoll::SkipFreespinTotal() {
  if (!freeSpinTotalShowNow) return;
  // The total has two phases, so a press during the count-up jumps to the full sum and a second
  // one ends the hold. Outside the display presses are ignored.
  if (totalSequence_ == TOTAL_SEQUENCE::COUNT) {
    skipTotalCountup = true;
  } else {
    skipShowTotal = true;
  }
}

bool ReelRoll::AutoRemains() const { return auto_ != nullptr && auto_->GetAutoSpinRestNum() > 0; }
bool ReelRoll::QuickSpin() const { return auto_ != nullptr && auto_->IsQuickSpin(); }

// A refused start returns false and is not queued; the caller must try again. The checks for the
// reels, their stage and the lottery have to pass before TryStart, which uses all three without
// testing them.
bool ReelRoll::StartRotate() {
  if (busy_ || heldForRestore_) return false;
  reels::ReelRollComponent* reels = reels_;
  if (reels == nullptr || reels->Stage() == nullptr || !reels->Stage()->machine.Idle()) return false;
  if (Lottery() == nullptr) return false;
  return TryStart();
}

bool ReelRoll::TryStart() {
  LotteryManager& lm = *Lottery();
  SaveManager& save = lottery_->Save();
  freespin::SetShown(shareButton, false);
  // Each refused draw lowers the bet one step and draws again; nothing of
  // a refused draw is kept.
  while (!lm.RollStartLot()) {
    // Tested before the bet is touched: a draw refused because saving fails must not cost the
    // player a bet step. The spin is given up and Update keeps the message current.
    if (lm.SavingFails()) {
      ShowMessage(SavingFailsText(Language()));
      return false;
    }
    lm.DeleteLotData();
    // From bet number 2, refused draws are tried at 2, 1 and 0; a refusal at 0 ends here as a
    // shortage. Auto play is told and the time scale reset before the buttons are activated. The
    // shortage is then shown by the first means present: the notice, the popup or the message
    // text.
    if (save.LoadPlayBetNum() <= 0) {
      rs_ = SEQUENCE_TYPE::DEFAULT;
      if (auto_ != nullptr) auto_->NotEnoughMedals();
      GetWorld().Clock().SetTimeScale(1.0f);
      ActivateButtons();
      if (notice_ != nullptr) {
        notice_->NotEnoughMedal();
      } else if (platform::Node* popup = notEnoughMedalsPopup) {
        popup->SetActive(true);
      } else {
        ShowMessage(NotEnoughMedalsText(Language()));
      }
      return false;
    }
    if (BetButton* bet = betButton_) {
      bet->pushSubtract();
    } else {
      // Stands in for the bet button where the scene has none; without a lower bet number the loop
      // could not reach its end.
      save.SavePlayBetNum(save.LoadPlayBetNum() - 1);
    }
  }
  if (message_ == NotEnoughMedalsText(Language())) ShowMessage("");

  const bool freeSpin = lm.payStateBuff.spinState == SPIN_STATE::FREE_SPIN;
  if (freeSpin) {
    // The saved step tells what kind of spin is running. A free spin saves 8 when none are left, 7
    // when more were added and 6 otherwise, so with none left 8 wins even if some were added. A
    // normal spin saves 2 when it won free spins and 1 when it did not.
    save.SaveGameSequence(save.LoadFreeSpinGameNum() <= 0 ? Seq::SEQUENCE_8
                                                          : (save.LoadFreeSpinAdd() ? Seq::SEQUENCE_7 : Seq::SEQUENCE_6));
  } else {
    save.SaveGameSequence(save.LoadFreeSpinBegin() ? Seq::SEQUENCE_2 : Seq::SEQUENCE_1);
  }
  if (auto_ != nullptr) auto_->StartRotate();
  if (SpinButton* spin = spinButton_) spin->OnSpin(lm.payStateBuff.spinState);
  DeactiveButtons();
  rs_ = SEQUENCE_TYPE::SPIN;
  busy_ = true;
  ++spinsStarted_;
  reels::ReelRollComponent* reels = reels_;
  // A refusal does not cancel the spin, since the draw is already accepted. ShowResult is started
  // in either case and waits until the machine reports all reels stopped.
  if (!reels->StartRotate(reels::SpinPlanFrom(lm, QuickSpin()))) {
    platform::Log("ReelRoll: the reels refused the spin; they are placed on the drawn cells");
  }
  freespin::SetShown(skipButton_, true);
  lm.SpinedLotInfoUpdate();
  if (freeSpin) {
    if (freespin::FreeSpinUI* ui = FreeSpinUI()) ui->SetFreespinCountText(true, lm, save);
  }
  StartTask(ShowResult());
  return true;
}

// Used for waits on sounds and screens that should end by themselves, so a stuck one cannot hold
// up play for good. Waits for the player use platform::Until, which has no limit. The text in what
// names the wait.
platform::Task ReelRoll::WaitFor(std::function<bool()> done, double seconds, std::string what) {
  co_await freespin::WaitAtMost(&GetWorld(), std::move(done), seconds, "ReelRoll: " + what);
}

platform::Task ReelRoll::ShowResult() {
  reels::ReelStage* stage = reels_->Stage();
  const auto stopped = [stage] { return stage->machine.StoppedAllReels(); };
  co_await platform::Until(stopped);
  LotteryManager& lm = *Lottery();
  SaveManager& save = lottery_->Save();
  lm.SpinFinishedTextUpdate();
  stage->lamps.ReelMoveFinishedZgrShow();
  const bool freeSpin = lm.payStateBuff.spinState == SPIN_STATE::FREE_SPIN;
  const bool begin = save.LoadFreeSpinBegin();
  if (auto_ != nullptr) auto_->EndRotate(freeSpin || begin);
  // The controls stay away when this spin was a free spin or has won free spins, because a feature
  // step follows in which they must not be used.
  if (!freeSpin && !begin) {
    if (SpinButton* spin = spinButton_) spin->OnSpinEnd();
    ActivateButtons();
  }
  // Cleared once the reels have stopped, so presses made before or during the spin do not skip
  // this result.
  flags_ = ResultFlags{};

  // Quick auto play leaves out the presentation and the feature step, which is possible only
  // because neither free-spin case applies. busy_ is cleared first, as StartRotate refuses while
  // it is set. This task then ends, because the new spin has a ShowResult of its own.
  if (QuickSpin() && AutoRemains() && !freeSpin && !begin) {
    co_await platform::EndOfFrame();
    busy_ = false;
    StartRotate();
    co_return;
  }
  const int w = lm.GetWinMagnification();
  if (w > 0) {
    freespin::SetShown(shareButton, true);
    presenting_ = true;
    // The stage is handed over for each win, before the animation that runs on it. The flags go by
    // pointer, so presses made during the wait reach the running presentation.
    result_.SetStage(stage);
    co_await result_.PlayResultAnimation(w, lm.payStateBuff.payDatList, save.LoadBnsNum(), freeSpin, &flags_);
    presenting_ = false;
  } else if (SoundManager* s = sound_) {
    s->BGMVolumeChange(1.0f);
  }
  // busy_ is still set here, so a press in the DEFAULT state starts nothing until the feature step
  // is over.
  rs_ = SEQUENCE_TYPE::DEFAULT;
  co_await platform::EndOfFrame();

  // After the last free spin the series' sum is shown first; the settling follows in
  // FreeSpinFinish, which the feature step below selects from the same saved count.
  if (freeSpin && save.LoadFreeSpinGameNum() <= 0) {
    freespin::SetShown(shareButton, true);
    freespin::SetShown(skipButton_, false);
    if (SpinButton* spin = spinButton_) spin->OnFreeSpinLastJudge();
    DeactiveButtons();
    InvisibleButtons();
    co_await FreeSpinTotalShow();
  }
  co_await FeatureThenNext(flags_.SkipLine);
}

// The feature step, then the next spin when one is due. The driver is
// busy until the step has ended.
platform::Task ReelRoll::FeatureThenNext(bool pressedDuringResult) {
  busy_ = true;
  // Branches of the step set this when play should go on by itself. Remaining auto spins start a
  // spin too, for instance after FreeSpinFinish, which leaves it false.
  nextSpin_ = false;
  anyMiniGameActivateNow = true;
  co_await AnyMiniGameActivate(pressedDuringResult);
  anyMiniGameActivateNow = false;
  // Must be cleared before the call below, or StartRotate would refuse.
  busy_ = false;
  if (nextSpin_ || AutoRemains()) StartRotate();
}

// Enters the loop at the feature step with no spin before it. The saved spin type, count and flags
// alone choose the branch, and false means that no press asks for a spin. busy_ is set at once, so
// no press gets in before the task runs.
void ReelRoll::StartAnyMiniGameActivate() {
  busy_ = true;
  StartTask(FeatureThenNext(false));
}

platform::Task ReelRoll::AnyMiniGameActivate(bool pressedDuringResult) {
  LotteryManagerComponent* lottery = lottery_;
  if (lottery == nullptr) co_return;
  SaveManager& save = lottery->Save();
  // In normal mode, a begin flag with 5 spins leads to the first award. In free-spin mode the
  // count is tested first: 0 finishes the series even if spins were added, 5 with the add flag
  // gives another award, and 5 without it goes straight to the next spin.
  if (!InFreeSpins()) {
    if (save.LoadFreeSpinBegin() && save.LoadFreeSpinGameNum() > 0) {
      co_await FreeSpinAward(true);
    } else if (pressedDuringResult) {
      nextSpin_ = true;
    } else {
      ActivateButtons();
      rs_ = SEQUENCE_TYPE::DEFAULT;
    }
  } else if (save.LoadFreeSpinGameNum() <= 0) {
    co_await FreeSpinFinish();
  } else if (save.LoadFreeSpinAdd()) {
    co_await FreeSpinAward(false);
  } else {
    nextSpin_ = true;
  }
}

// Free spins won (begin) or re-triggered: the award screens, the prize
// selection, and the first or next free spin.
platform::Task ReelRoll::FreeSpinAward(bool begin) {
  SaveManager& save = lottery_->Save();
  freespin::SetShown(shareButton, true);
  save.SaveGameSequence(Seq::SEQUENCE_3);
  freespin::SetShown(skipButton_, false);
  if (begin) {
    if (SpinButton* spin = spinButton_) spin->SetInteractOnFreeSpinGetPerformance();
    DeactiveButtons();
    // A first win takes 3.5 s up to the count sound (1.5 + 0.5 + 1.5), in which the pay logo
    // effect goes and the title appears. A re-trigger takes 0.5 s.
    co_await platform::Seconds(1.5);
    result_.AllPayLogoEffectDeactivate();
    co_await platform::Seconds(0.5);
    freespin::SetShown(freespinTitle, true);
    PlaySound(static_cast<int>(AUDIO_CLIPS::EXPLOSION_LIGHT), false);
    PlaySound(static_cast<int>(AUDIO_CLIPS::LOGO_IN), false);
    co_await platform::Seconds(1.5);
    StopSound(static_cast<int>(AUDIO_SOURCES::BGM));
  } else {
    co_await platform::Seconds(0.5);
    StopSound(static_cast<int>(AUDIO_SOURCES::BGM_SMALL));
  }
  PlaySound(static_cast<int>(AUDIO_CLIPS::BNS_COUNT_FIVE), false);
  // Runs beside the award and is not awaited, so the voices do not delay the screens.
  StartTask(FreeSpinInTomiraVoicePlay());

  freespin::FreeSpinUIController* screens = freeSpinScreens_;
  if (screens == nullptr) {
    // No screens in the scene: the prizes are still drawn, and paid.
    platform::Log("ReelRoll: no free-spin screens; the prize selection runs without them");
    co_await freespin::DrawPrizeShots(lottery_, sound_, messageText, messagePanel);
    if (begin) {
      if (SpinButton* spin = spinButton_) spin->OnFreeSpinGetPerformance();
      save.SaveSpinType(static_cast<int>(SPIN_STATE::FREE_SPIN));
      SetSymbolMode(true);
    }
    freespin::SetShown(freespinTitle, false);
    freespin::SetShown(skipButton_, true);
    Lottery()->TotalTeoTextUpdate();
    nextSpin_ = true;
    co_return;
  }
  // The waits below look the screens up through this reference each time. If the screens are
  // destroyed, Peek gives null, every condition counts as met and the award still reaches its end.
  platform::Ref<freespin::FreeSpinUIController> ref = freeSpinScreens_;
  screens->Show();
  InvisibleButtons();
  const auto jingleOver = [this] {
    SoundManager* s = sound_;
    return s == nullptr || !s->PlaySoundSource(AUDIO_SOURCES::JINGLE);
  };
  co_await WaitFor(jingleOver, kWaitTimeout, "the award jingle");
  PlaySound(static_cast<int>(AUDIO_CLIPS::BGM_FREESPIN), true);

  // Closed screens count as well as a shown selection, so a selection that is already over does
  // not use up the whole time limit.
  const auto selectionShown = [ref] {
    freespin::FreeSpinUIController* c = ref.Peek();
    return c == nullptr || c->GetBonusPayRouletteShowNow() || c->GetFreeSpinUIClosed();
  };
  // The award display runs about 8.5 s before the selection.
  co_await WaitFor(selectionShown, 9.0 + kWaitTimeout, "the prize selection");
  PlaySound(static_cast<int>(AUDIO_CLIPS::BGM_JP_PAY_ROULETTE), true);

  const auto leaving = [ref] {
    freespin::FreeSpinUIController* c = ref.Peek();
    return c == nullptr || c->GetFreeSpinUICloseCall() || c->GetFreeSpinUIClosed();
  };
  co_await WaitFor(leaving, kWaitTimeout, "the award panel");
  if (begin) {
    if (SpinButton* spin = spinButton_) spin->OnFreeSpinGetPerformance();
  }
  result_.AllPayLogoEffectDeactivate();
  freespin::SetShown(freespinTitle, false);
  if (freespin::FreeSpinUI* ui = FreeSpinUI()) ui->SetFreespinCountText(false, *Lottery(), save);

  // The player plays the selection at their own pace.
  const auto selectionOver = [ref] {
    freespin::FreeSpinUIController* c = ref.Peek();
    return c == nullptr || !c->GetBonusPayRouletteShowNow();
  };
  co_await platform::Until(selectionOver);
  if (begin) {
    PlaySound(static_cast<int>(AUDIO_CLIPS::BGM_FREESPIN), true);
    SetSymbolMode(true);
    // From here InFreeSpins is true, and the next feature step takes the free-spin branches. A
    // re-trigger skips this block because the mode is already in force.
    save.SaveSpinType(static_cast<int>(SPIN_STATE::FREE_SPIN));
    if (platform::Node* tomira = GetWorld().TryFind("TomiraBase")) CallOn(tomira, "FreeSpinInTomiraCall");
  }
  const auto bgmPermitted = [ref] {
    freespin::FreeSpinUIController* c = ref.Peek();
    return c == nullptr || c->GetChangeBgmPermitte();
  };
  co_await WaitFor(bgmPermitted, kWaitTimeout, "the music switch");
  StopSound(static_cast<int>(AUDIO_SOURCES::BGM));
  PlaySound(static_cast<int>(AUDIO_CLIPS::MIKOSI_1), true);
  const auto closed = [ref] {
    freespin::FreeSpinUIController* c = ref.Peek();
    return c == nullptr || c->GetFreeSpinUIClosed();
  };
  co_await WaitFor(closed, kWaitTimeout, "the award screens to close");
  freespin::SetShown(skipButton_, true);
  if (begin) Lottery()->TotalTeoTextUpdate();
  // Asks FeatureThenNext for the first or next free spin; starting it here would fail, as busy_ is
  // still set.
  nextSpin_ = true;
}

// No free spins left: the TOMIRA CHANCE roulette pays the series and the
// jackpot, then normal play returns.
platform::Task ReelRoll::FreeSpinFinish() {
  SaveManager& save = lottery_->Save();
  freespin::SetShown(shareButton, true);
  freespin::SetShown(skipButton_, false);
  if (SpinButton* spin = spinButton_) spin->OnFreeSpinLastJudge();
  DeactiveButtons();
  InvisibleButtons();
  StopSound(static_cast<int>(AUDIO_SOURCES::BGM_SMALL));
  PlaySound(static_cast<int>(AUDIO_CLIPS::BGM_JP_PAY_ROULETTE), true);
  freespin::FreeSpinUIController* screens = freeSpinScreens_;
  platform::Ref<freespin::FreeSpinUIController> ref = freeSpinScreens_;
  if (screens != nullptr) {
    screens->TomiraChanceBGShow();
    // The player stops the roulette and closes the panel.
    const auto leaving = [ref] {
      freespin::FreeSpinUIController* c = ref.Peek();
      return c == nullptr || c->GetFreeSpinUICloseCall() || c->GetFreeSpinUIClosed();
    };
    co_await platform::Until(leaving);
  }
  // SEQUENCE_9 marks a settled series. When it is already saved this block is passed over, so the
  // series is not paid a second time.
  if (save.LoadGameSequence() != Seq::SEQUENCE_9) {
    // Without the roulette the series is settled here, still in one frame
    // with its play position.
    platform::Log("ReelRoll: the series is settled without the roulette");
    // Repeats until the settling succeeds. The message is shown while saving fails, and the wait
    // for the next frame keeps a refusal for another reason from looping within one frame.
    while (!Lottery()->LotJackPot()) {
      co_await WaitWhileSavingFails();
      co_await platform::NextFrame();
    }
    save.SaveGameSequence(Seq::SEQUENCE_9);
    save.SaveSpinType(static_cast<int>(SPIN_STATE::NORMAL));
  }
  if (freespin::FreeSpinUI* ui = FreeSpinUI()) ui->DeactivateFreespinCountText();
  if (SpinButton* spin = spinButton_) spin->FreespinFinishedSwitchNormalDisableButtonSprite();
  PlaySound(static_cast<int>(AUDIO_CLIPS::BGM_NORMAL), true);
  SetSymbolMode(false);
  VisibleButtons();
  // Covers both ways of settling: after this the feature step treats the game as normal play.
  save.SaveSpinType(static_cast<int>(SPIN_STATE::NORMAL));
  // Releases the pose that FreeSpinInTomiraCall set at the start of the series.
  if (platform::Node* tomira = GetWorld().TryFind("TomiraBase")) CallOn(tomira, "DeactivateTomiraAnimObj");
  const auto closed = [ref] {
    freespin::FreeSpinUIController* c = ref.Peek();
    return c == nullptr || c->GetFreeSpinUIClosed();
  };
  co_await WaitFor(closed, kWaitTimeout, "the end screen to close");
  Lottery()->TotalTeoTextUpdate();
  if (auto_ != nullptr) auto_->FreeSpinEnd();
  freespin::SetShown(skipButton_, true);
  if (SpinButton* spin = spinButton_) spin->OnFreeSpinLastJudgeEnd();
  // Does nothing while auto spins remain; FeatureThenNext then starts the next spin, although
  // nextSpin_ was not set.
  ActivateButtons();
  rs_ = SEQUENCE_TYPE::DEFAULT;
}

// The series' pay counted up under the free-spin total logo.
platform::Task ReelRoll::FreeSpinTotalShow() {
  freeSpinTotalShowNow = true;
  // Presses left over from an earlier series would otherwise cut this display short.
  skipTotalCountup = skipShowTotal = false;
  totalSequence_ = TOTAL_SEQUENCE::COUNT;
  LotteryManagerComponent* lottery = lottery_;
  const double total = lottery != nullptr ? lottery->Save().LoadFreeSpinDuringGetPaySum() : 0.0;
  freespin::SetShown(freespinTotalSkip, true);
  PayCount* number = freespinTotalNumber;
  if (number != nullptr) number->GenerateAndSetNumber(0);
  co_await platform::Seconds(0.5);

  freespin::SetShown(freespinTotal, true);
  PlaySound(static_cast<int>(AUDIO_CLIPS::LOGO_IN), false);
  freespin::SetShown(effectLoop, true);
  freespin::SetShown(effectKettei, false);
  PlaySound(static_cast<int>(AUDIO_CLIPS::PAY_HIGH), true);
  double shown = 0.0;
  // CountUp raises shown by an amount based on the frame time. A step past the sum is cut back to
  // it: with a total of 500, 503.2 becomes 500. A total of 0 skips the loop.
  while (shown < total && !skipTotalCountup) {
    CountUp(shown, GetWorld().Clock().DeltaTime());
    if (shown > total) shown = total;
    if (number != nullptr) number->GenerateAndSetNumber(std::floor(shown));
    co_await platform::NextFrame();
  }
  PlaySound(static_cast<int>(AUDIO_CLIPS::NUMSET_HIGH), false);
  StopSound(static_cast<int>(AUDIO_SOURCES::GAME_NAVIGATION_1));
  freespin::SetShown(effectLoop, false);
  freespin::SetShown(effectKettei, true);
  // Sets the full sum even when a press broke off the count-up.
  if (number != nullptr) number->GenerateAndSetNumber(total);

  totalSequence_ = TOTAL_SEQUENCE::SHOW;
  double held = 0.0;
  // Holds the sum for 5 s of frame time, or until a press in this phase. The phase is switched
  // before the loop, so the press is filed under skipShowTotal.
  while (held < 5.0 && !skipShowTotal) {
    co_await platform::NextFrame();
    held += GetWorld().Clock().DeltaTime();
  }
  PlaySound(static_cast<int>(AUDIO_CLIPS::LOGO_OUT), false);
  freespin::SetShown(freespinTotal, false);
  freespin::SetShown(effectKettei, false);
  if (number != nullptr) number->DeleteNum();
  freespin::SetShown(freespinTotalSkip, false);
  freeSpinTotalShowNow = false;
}

platform::Task ReelRoll::FreeSpinInTomiraVoicePlay() {
  SoundManager* s = sound_;
  if (s == nullptr) co_return;
  // The jingle is lowered to a quarter while the two voices play one after the other, and raised
  // again at the end. Both waits are bounded, so a voice that hangs does not leave the jingle low.
  s->JingleVolumeChange(0.25f);
  platform::Ref<SoundManager> ref = s;
  const auto quiet = [ref] {
    SoundManager* m = ref.Peek();
    return m == nullptr || !m->VoicePlaying();
  };
  s->PlayVoice(reels::SERIF_TYPE::MIKOSHI_BONUS);
  co_await WaitFor(quiet, kWaitTimeout, "the free-spin voice");
  if (SoundManager* m = ref.Peek()) m->PlayVoice(reels::SERIF_TYPE::OMEDETOU);
  co_await WaitFor(quiet, kWaitTimeout, "the free-spin voice");
  if (SoundManager* m = ref.Peek()) m->JingleVolumeChange(1.0f);
}

void ReelRoll::SetSymbolMode(bool freeSpin) {
  reels::ReelRollComponent* reels = reels_;
  if (reels == nullptr || reels->Stage() == nullptr) return;
  // The mode is set before the lamps are refreshed, so the refresh follows the change. Without a
  // stage neither happens.
  reels->Stage()->zgr.SetGameMode(freeSpin ? SPIN_STATE::FREE_SPIN : SPIN_STATE::NORMAL);
  reels->Stage()->lamps.ReelMoveFinishedZgrShow();
}

// Returns at once when saving works. It does not take the message down; Update does that on a
// later frame.
platform::Task ReelRoll::WaitWhileSavingFails() {
  while (Lottery()->SavingFails()) {
    ShowMessage(SavingFailsText(Language()));
    co_await platform::NextFrame();
  }
}

// Only prepares the screen: the controls go away and auto play is told that the rotation ended
// with a feature. It saves nothing and leaves busy_ alone.
void ReelRoll::ShatekiIn() {
  reels::ReelRollComponent* reels = reels_;
  if (reels != nullptr && reels->Stage() != nullptr) reels->Stage()->lamps.ReelMoveFinishedZgrShow();
  freespin::SetShown(skipButton_, false);
  if (SpinButton* spin = spinButton_) spin->SetInteractOnFreeSpinGetPerformance();
  DeactiveButtons();
  InvisibleButtons();
  if (auto_ != nullptr) auto_->EndRotate(true);
}

// Puts the screen into its free-spin state directly, without the award screens. Button, count
// text, symbols, pose and music end up as after a first award in FreeSpinAward, but no spin type
// or sequence is saved and no spin is started.
void ReelRoll::FreeSpinIn() {
  freespin::SetShown(skipButton_, false);
  if (SpinButton* spin = spinButton_) spin->SetInteractOnFreeSpinGetPerformance();
  DeactiveButtons();
  InvisibleButtons();
  if (auto_ != nullptr) auto_->EndRotate(true);
  if (SpinButton* spin = spinButton_) spin->OnFreeSpinGetPerformance();
  LotteryManagerComponent* lottery = lottery_;
  if (freespin::FreeSpinUI* ui = FreeSpinUI(); ui != nullptr && lottery != nullptr) {
    ui->SetFreespinCountText(false, lottery->Manager(), lottery->Save());
  }
  SetSymbolMode(true);
  if (platform::Node* tomira = GetWorld().TryFind("TomiraBase")) CallOn(tomira, "FreeSpinInTomiraCall");
  StopSound(static_cast<int>(AUDIO_SOURCES::BGM));
  PlaySound(static_cast<int>(AUDIO_CLIPS::MIKOSI_1), true);
}

void ReelRoll::StartRotateAfter(double seconds) {
  // Set here and not in the task, so presses during the whole delay are refused. RotateAfter
  // clears it just before its own start, which can still be refused, for example while
  // heldForRestore_ is set.
  busy_ = true;
  StartTask(RotateAfter(seconds));
}

platform::Task ReelRoll::RotateAfter(double seconds) {
  co_await platform::Seconds(seconds);
  busy_ = false;
  freespin::SetShown(skipButton_, true);
  StartRotate();
}

// Calls a method by its registered name, so the driver needs no knowledge of the button classes.
// The first component that has the method gets the call and the search ends; a null node or an
// unknown name does nothing.
void ReelRoll::CallOn(platform::Node* node, const char* method) {
  if (node == nullptr) return;
  platform::ComponentRegistry& registry = GetWorld().Registry();
  for (const std::unique_ptr<platform::Component>& c : node->Components()) {
    if (registry.HasMethod(*c, method)) {
      registry.CallMethod(*c, method, nlohmann::json());
      return;
    }
  }
}

// Switches the buttons off through their own methods, home included, and hides the medals button.
// InvisibleButtons instead hides whole nodes, with the time bonus button but without home; the
// feature screens use both.
void ReelRoll::DeactiveButtons() {
  CallOn(homeButton, "DeactiveHomeButton");
  CallOn(helpButton, "DeactiveHelpButton");
  CallOn(paysButton, "DeactivePaysTableOnButton");
  freespin::SetShown(getMedalsButton, false);
  if (BetButton* bet = betButton_) bet->BetButtonInvisivle();
}

void ReelRoll::ActivateButtons() {
  // Keeps the controls off between auto spins, so callers need not test for auto play themselves.
  if (AutoRemains()) return;
  CallOn(homeButton, "ActivateHomeButton");
  CallOn(helpButton, "ActivateHelpButton");
  CallOn(paysButton, "ActivatePaysTableOnButton");
  freespin::SetShown(getMedalsButton, true);
  if (BetButton* bet = betButton_) bet->BetButtonVisivle();
}

// Unlike ActivateButtons it takes no account of auto play: the nodes return after the series even
// if auto spins remain.
void ReelRoll::VisibleButtons() {
  for (platform::Node* n : {helpButton.Get(), getMedalsButton.Get(), paysButton.Get(), timeBonusButton.Get()}) {
    freespin::SetShown(n, true);
  }
  if (BetButton* bet = betButton_) bet->BetButtonVisivle();
}

void ReelRoll::InvisibleButtons() {
  for (platform::Node* n : {helpButton.Get(), getMedalsButton.Get(), paysButton.Get(), timeBonusButton.Get()}) {
    freespin::SetShown(n, false);
  }
  if (BetButton* bet = betButton_) bet->BetButtonInvisivle();
}

// The strings are the names by which fields and methods are reached from outside, CallOn included,
// so they must stay in step with the scene when a member is renamed.
void RegisterReelRoll(platform::ComponentRegistry& registry) {
  registry.Register<ReelRoll>("ReelRoll")
      .Field("homeButton", &ReelRoll::homeButton)
      .Field("helpButton", &ReelRoll::helpButton)
      .Field("paysButton", &ReelRoll::paysButton)
      .Field("getMedalsButton", &ReelRoll::getMedalsButton)
      .Field("timeBonusButton", &ReelRoll::timeBonusButton)
      .Field("shareButton", &ReelRoll::shareButton)
      .Field("notEnoughMedalsPopup", &ReelRoll::notEnoughMedalsPopup)
      .Field("effectLoop", &ReelRoll::effectLoop)
      .Field("effectKettei", &ReelRoll::effectKettei)
      .Field("freespinTitle", &ReelRoll::freespinTitle)
      .Field("freespinTotal", &ReelRoll::freespinTotal)
      .Field("freespinTotalNumber", &ReelRoll::freespinTotalNumber)
      .Field("freespinTotalSkip", &ReelRoll::freespinTotalSkip)
      .Field("messageText", &ReelRoll::messageText)
      .Field("messagePanel", &ReelRoll::messagePanel)
      .Method("PushSpinButton", &ReelRoll::PushSpinButton)
      .Method("PushSkipButton", &ReelRoll::PushSkipButton)
      .Method("PushAutoMenu", &ReelRoll::PushAutoMenu)
      .Method("PushAutoButton", &ReelRoll::PushAutoButton)
      .Method("SkipFreespinTotal", &ReelRoll::SkipFreespinTotal);
}

}  // namespace tomira
