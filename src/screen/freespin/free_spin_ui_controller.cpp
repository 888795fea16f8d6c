/*
 * Drives the free-spin panels as a chain of slides and one sequence task. Show slides the award
 * panel in, and TomiraChanceBGShow puts the end panel up at once; both lead to StartSequence,
 * which picks AwardFlow or EndFlow from the saved state. The flows start the other screens and
 * poll their flags, while closing comes together in HideMoveEnd. CallHide means a panel is leaving
 * and UIClosed that the screens are down; both hide methods do nothing while either is set.
 */
#include "screen/freespin/free_spin_ui_controller.hpp"

#include "platform/anim/tween.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/freespin/add_free_spin_game_count.hpp"
#include "screen/freespin/bonus_pay_roulette.hpp"
#include "screen/freespin/finish_free_spin.hpp"
#include "screen/freespin/free_spin_ui.hpp"
#include "screen/freespin/freespin_common.hpp"
#include "screen/lottery_manager_component.hpp"

namespace tomira::freespin {

void FreeSpinUIController::Start() {
  FindParts();
  SetShown(HideButton, false);
  CameraOn(false);
  // ScreenHead is the parking height above the centre, from which Show slides the panel down.
  if (platform::Node* panel = StartFreeSpinObj) panel->transform.position = {0.0f, ScreenHead, 0.0f};
  SetShown(TomiraChanceObj, false);
}

// Runs once, from Start or from whichever show method comes first; a missing part is logged and
// stays null.
void FreeSpinUIController::FindParts() {
  if (found_) return;
  found_ = true;
  platform::World& world = GetWorld();
  FreeSpinInCamera = world.Find(kCameraPath);
  if (FreeSpinInCamera.Peek() == nullptr) platform::Log(std::string("FreeSpinUIController: no camera at \"") + kCameraPath + "\"");
  bonusPayRoulette = GetNode().GetComponent<BonusPayRoulette>();
  if (bonusPayRoulette.Peek() == nullptr) platform::Log("FreeSpinUIController: no BonusPayRoulette beside it; no prize selection");
  platform::Node* ui = world.Find(kFreeSpinUIPath);
  freeSpinUI = ui != nullptr ? ui->GetComponent<FreeSpinUI>() : nullptr;
  platform::Node* lottery = world.Find("System/LotteryManager");
  lotmanager_ = lottery != nullptr ? lottery->GetComponent<LotteryManagerComponent>() : nullptr;
  if (lotmanager_.Peek() == nullptr) platform::Log("FreeSpinUIController: no lottery manager; no screen is shown");
}

FreeSpinUI* FreeSpinUIController::GetFreeSpinUI() const { return freeSpinUI; }

void FreeSpinUIController::CameraOn(bool on) { SetShown(FreeSpinInCamera, on); }

void FreeSpinUIController::Slide(platform::Node* panel, float y, bool closeAfter) {
  if (panel == nullptr) {
    // No tween will run to report the end, so the close happens at once; otherwise CallHide would
    // stay set and block later hides.
    if (closeAfter) HideMoveEnd();
    return;
  }
  auto done = closeAfter ? std::function<void()>([this] { HideMoveEnd(); }) : std::function<void()>();
  platform::PositionTween::MoveLocal(*panel, {0.0f, y, 0.0f}, kSlideSeconds, std::move(done), platform::Ease::OutCubic);
}

// Stops a sequence still running before resetting the flags, so an old flow cannot go on changing
// them. The new flow starts only when the slide has ended.
void FreeSpinUIController::Show() {
  FindParts();
  StopTask(sequence_);
  CameraOn(true);
  SetShown(HideButton, false);
  SetShown(SkipButtonObj, true);
  showMoveEnd = false;
  UIClosed = false;
  CallHide = false;
  platform::Node* panel = StartFreeSpinObj;
  if (panel == nullptr) {
    platform::Log("FreeSpinUIController: no award panel; the award goes straight on");
    // The award must go on without its panel, so the step that normally follows the slide is
    // called directly.
    ShowMoveEnd();
    return;
  }
  panel->SetActive(true);
  panel->transform.position = {0.0f, ScreenHead, 0.0f};
  platform::PositionTween::MoveLocal(*panel, {0.0f, 0.0f, 0.0f}, kSlideSeconds, [this] { ShowMoveEnd(); },
                                     platform::Ease::OutCubic);
}

void FreeSpinUIController::ShowMoveEnd() {
  // Puts the panel exactly at the centre, also when no slide has run.
  if (platform::Node* panel = StartFreeSpinObj) panel->transform.position = {0.0f, 0.0f, 0.0f};
  showMoveEnd = true;
  StartSequence();
}

// The end panel does not slide in, so its sequence starts within this call.
void FreeSpinUIController::TomiraChanceBGShow() {
  FindParts();
  StopTask(sequence_);
  CameraOn(true);
  SetShown(TomiraHideButton, false);
  if (platform::Node* panel = TomiraChanceObj) {
    panel->transform.position = {0.0f, 0.0f, 0.0f};
    panel->SetActive(true);
  }
  UIClosed = false;
  CallHide = false;
  StartSequence();
}

// A press while the panel is already leaving is ignored.
void FreeSpinUIController::TomiraChanceBGHide() {
  if (CallHide || UIClosed) return;
  StopTask(sequence_);
  SetShown(resultWaku, false);
  SetShown(TomiraHideButton, false);
  CallHide = true;
  Slide(TomiraChanceObj, ScreenHead, true);
}

// Stopping the sequence first keeps the flow from moving on while the panel slides out.
void FreeSpinUIController::Hide() {
  if (CallHide || UIClosed) return;
  StopTask(sequence_);
  sequence_ = {};
  CallHide = true;
  Slide(StartFreeSpinObj, ScreenHead, true);
}

void FreeSpinUIController::SkipAddFreespin() {
  if (AddFreeSpinGameCount* display = addFreeSpinGameCount) display->SkipAddFreespin();
}

// The common end of every close. The award panel is parked above the screen, while the end panel
// is switched off and put back at the centre, ready for its next showing.
void FreeSpinUIController::HideMoveEnd() {
  CameraOn(false);
  CallHide = false;
  UIClosed = true;
  if (platform::Node* panel = StartFreeSpinObj) panel->transform.position = {0.0f, ScreenHead, 0.0f};
  if (platform::Node* panel = TomiraChanceObj) {
    panel->SetActive(false);
    panel->transform.position = {0.0f, 0.0f, 0.0f};
  }
  if (FinishFreeSpin* finish = finishFreeSpin) finish->InvisibleBG();
}

// The flow is chosen once from the saved state and runs as the sequence
// task itself, so stopping the sequence stops the flow.
void FreeSpinUIController::StartSequence() {
  StopTask(sequence_);
  sequence_ = {};
  LotteryManagerComponent* lottery = lotmanager_;
  // No saved state means no flow to choose, so the screens close at once and a caller waiting for
  // UIClosed is not held up.
  if (lottery == nullptr) {
    HideMoveEnd();
    return;
  }
  // A pending award goes first, even when no spins are left. With no award and, say, 3 spins left
  // neither flow starts, and the panel stays until a hide method is called.
  if (lottery->Save().LoadFreeSpinAdd()) {
    sequence_ = StartTask(AwardFlow());
  } else if (lottery->Save().LoadFreeSpinGameNum() <= 0) {
    sequence_ = StartTask(EndFlow());
  }
}

platform::Task FreeSpinUIController::AwardFlow() {
  platform::World* world = &GetWorld();
  changeBgmPermitte = false;
  bonusPayRouletteShowNow = false;
  SetShown(SkipButtonObj, true);
  // The refs are copied into the waits and looked up at each poll, so a part that is missing or
  // gone counts as done and the flow continues.
  platform::Ref<AddFreeSpinGameCount> display = addFreeSpinGameCount;
  if (AddFreeSpinGameCount* d = display) d->Show();
  const auto displayDone = [display] {
    AddFreeSpinGameCount* d = display.Peek();
    return d == nullptr || d->isShowFinished();
  };
  // The display runs about 8 s by itself.
  co_await WaitAtMost(world, displayDone, 8.0 + kPartTimeout, "FreeSpinUIController award display");

  platform::Ref<BonusPayRoulette> selection = bonusPayRoulette;
  if (BonusPayRoulette* s = selection) s->Show();
  co_await platform::EndOfFrame();
  // Finished counts as started too: a selection that is over before the first poll would otherwise
  // hold the flow for the full ten seconds.
  const auto selectionRuns = [selection] {
    BonusPayRoulette* s = selection.Peek();
    return s == nullptr || s->isShowActivated() || s->isShowFinished();
  };
  co_await WaitAtMost(world, selectionRuns, kPartTimeout, "FreeSpinUIController prize selection start");

  bonusPayRouletteShowNow = true;
  if (AddFreeSpinGameCount* d = display) d->Hide();
  // The panel leaves now but the screens close only at the end of the flow, so the slide is told
  // not to call HideMoveEnd. CallHide stays set until then, and a press on Hide in between is
  // ignored.
  CallHide = true;
  Slide(StartFreeSpinObj, ScreenHead, false);
  SetShown(SkipButtonObj, false);

  // The player plays the selection at their own pace.
  const auto selectionOver = [selection] {
    BonusPayRoulette* s = selection.Peek();
    return s == nullptr || !s->isShowActivated();
  };
  co_await platform::Until(selectionOver);
  // The selection no longer runs, though it may not have reported its end yet; the music may
  // change from here on.
  changeBgmPermitte = true;
  bonusPayRouletteShowNow = false;
  if (FreeSpinUI* ui = freeSpinUI) ui->SwitchActiveFreeSpinBonusPayUI(true, lotmanager_->Save());

  const auto selectionFinished = [selection] {
    BonusPayRoulette* s = selection.Peek();
    return s == nullptr || s->isShowFinished();
  };
  co_await WaitAtMost(world, selectionFinished, kPartTimeout, "FreeSpinUIController prize selection end");
  HideMoveEnd();
}

platform::Task FreeSpinUIController::EndFlow() {
  // The end panel gets its hide button back only after the result, so the button cannot close it
  // while the roulette waits.
  SetShown(TomiraHideButton, false);
  SetShown(SkipButtonObj, false);
  platform::Ref<FinishFreeSpin> finish = finishFreeSpin;
  if (FinishFreeSpin* f = finish) f->Show();
  // The roulette waits for the player's stop press.
  const auto resultShown = [finish] {
    FinishFreeSpin* f = finish.Peek();
    return f == nullptr || f->isShowResult();
  };
  co_await platform::Until(resultShown);
  SetShown(resultWaku, true);
  // FinishFreeSpin raises its result flag 0.25 s before the total appears and keeps that up for 5
  // s; with the ten seconds of slack the limit is 15.25 s.
  const auto finished = [finish] {
    FinishFreeSpin* f = finish.Peek();
    return f == nullptr || f->isShowFinished();
  };
  // After the result: 5 s, then the voice.
  co_await WaitAtMost(&GetWorld(), finished, 5.25 + kPartTimeout, "FreeSpinUIController end screen");
  SetShown(TomiraHideButton, true);
  if (FreeSpinUI* ui = freeSpinUI) ui->SwitchActiveFreeSpinBonusPayUI(false, lotmanager_->Save());
  if (platform::AudioSource* player = voicePlayer; player != nullptr && voice.size() > 1 && !voice[1].empty()) {
    player->loop = false;
    player->PlayClip(voice[1]);
  }
}

}  // namespace tomira::freespin
