/*
 * Resumes an interrupted slot game from the saved sequence, spin type and reel positions. Awake
 * holds the spin driver and hands the saved stops to the reels, Start launches Restore, and
 * Restore places the machine, releases the driver and then dispatches on the sequence. The hold
 * taken in Awake must be released on both ways out of Restore, or the driver would keep waiting.
 */
#include "shell/start_and_load.hpp"

#include <array>

#include "platform/log/log.hpp"

namespace tomira::shell {

using namespace platform;
using Sequence = SaveManager::GAME_SAVE_SEQUENCE;

// Names count from one: value 4 gives "SEQUENCE_5". A negative value, or one at or past MAX, gives
// "MAX".
std::string StartAndLoad::SequenceName(Sequence sequence) {
  const int value = static_cast<int>(sequence);
  if (value < 0 || value >= static_cast<int>(Sequence::MAX)) return "MAX";
  return "SEQUENCE_" + std::to_string(value + 1);
}

// Before any Start: the reels draw the saved cells from their first frame,
// and the driver waits for the restore.
void StartAndLoad::Awake() {
  if (ReelRoll* driver = reelRoll) driver->HoldForRestore();
  LotteryManagerComponent* lottery = lotManager;
  reels::ReelRollComponent* reels = zgrController;
  if (lottery != nullptr && reels != nullptr) {
    for (int r = 0; r < REEL_NUM; ++r) reels->savedStops[static_cast<std::size_t>(r)] = lottery->Save().LoadReelPosition(r);
  }
}

void StartAndLoad::Start() { StartTask(Restore()); }

// Dereferences lotManager and reelRoll unchecked, so call it after Restore has tested them; the UI
// is optional.
void StartAndLoad::ResumeFreeSpins(SaveManager& save) {
  lotManager->Manager().FreespinReturnGame();
  reelRoll->FreeSpinIn();
  if (freespin::FreeSpinUI* ui = freeSpinUI) ui->SwitchActiveFreeSpinBonusPayUI(true, save);
}

Task StartAndLoad::Restore() {
  co_await NextFrame();
  LotteryManagerComponent* lottery = lotManager;
  ReelRoll* driver = reelRoll;
  reels::ReelRollComponent* reels = zgrController;
  if (lottery == nullptr || driver == nullptr || reels == nullptr || reels->Stage() == nullptr) {
    Log("StartAndLoad: no lottery manager, spin driver or reel machine configured; nothing restored");
    // Without the release, a scene lacking another collaborator could never spin.
    if (driver != nullptr) driver->ReleaseRestore();
    co_return;
  }
  SaveManager& save = lottery->Save();
  const Sequence sequence = save.LoadGameSequence();
  const int spinType = save.LoadSpinType();
  constexpr int kNormal = static_cast<int>(SPIN_STATE::NORMAL);
  constexpr int kFree = static_cast<int>(SPIN_STATE::FREE_SPIN);
  // The last prize shot is saved before the series' spin type: a stop in
  // between still resumes inside the series, never as a paid spin.
  if ((sequence == Sequence::SEQUENCE_5 || sequence == Sequence::SEQUENCE_6) && spinType == kNormal &&
      save.LoadFreeSpinGameNum() > 0) {
    Log("StartAndLoad: the prize selection had ended; the free spins go on");
    // The local spinType keeps its old value from here on; the switch below reads the save again.
    save.SaveSpinType(kFree);
  }
  LotteryManager& manager = lottery->Manager();
  manager.FreeSpinRestart();

  std::array<int, REEL_NUM> stops{};
  for (int r = 0; r < REEL_NUM; ++r) stops[static_cast<std::size_t>(r)] = save.LoadReelPosition(r);
  reels::ReelStage& stage = *reels->Stage();
  stage.machine.Start(stops);
  stage.lamps.InitOverDrawReelZgrLamp();
  driver->ReleaseRestore();

  switch (sequence) {
    case Sequence::SEQUENCE_1:
    case Sequence::SEQUENCE_9:
      manager.NormalSpinReturnGame();
      break;
    case Sequence::SEQUENCE_2:
      manager.NormalSpinReturnGame();
      driver->ShatekiIn();
      driver->StartAnyMiniGameActivate();
      break;
    case Sequence::SEQUENCE_3:
    case Sequence::SEQUENCE_4:
      // The award can come from a paid spin or from within the free spins. The saved spin type
      // tells which state to rebuild before the prize selection opens.
      if (save.LoadSpinType() == kNormal) {
        manager.NormalSpinReturnGame();
        driver->ShatekiIn();
      } else if (save.LoadSpinType() == kFree) {
        ResumeFreeSpins(save);
      }
      driver->StartAnyMiniGameActivate();
      break;
    case Sequence::SEQUENCE_5:
    case Sequence::SEQUENCE_6:
      ResumeFreeSpins(save);
      // The delay leaves the restored screen visible for 0.75 s before the next free spin starts
      // by itself.
      driver->StartRotateAfter(kFreeSpinResumeSeconds);
      break;
    case Sequence::SEQUENCE_7:
    case Sequence::SEQUENCE_8:
      ResumeFreeSpins(save);
      driver->StartAnyMiniGameActivate();
      break;
    default:
      break;
  }
  // Set last, and not on the early exit, so Restored() means that the whole restore ran.
  restored_ = true;
  Log("Sequence " + SequenceName(sequence));
}

}  // namespace tomira::shell
