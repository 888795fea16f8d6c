#include "shell/start_and_load.hpp"

#include <array>

#include "platform/log/log.hpp"

namespace tomira::shell {

using namespace platform;
using Sequence = SaveManager::GAME_SAVE_SEQUENCE;

std::string StartAndLoad::SequenceName(Sequence sequence) {
  const int value = static_cast<int>(sequence);
  if (value < 0 || value >= static_cast<int>(Sequence::MAX)) return "MAX";
  return "SEQUENCE_" + std::to_string(value + 1);
}

void StartAndLoad::Start() { StartTask(Restore()); }

Task StartAndLoad::Restore() {
  co_await NextFrame();
  if (lotManager == nullptr || reelRoll == nullptr || reelRoll->Stage() == nullptr) {
    Log("StartAndLoad: no lottery manager or reel machine configured; nothing restored");
    co_return;
  }
  SaveManager& save = lotManager->Save();
  const Sequence sequence = save.LoadGameSequence();
  LotteryManager& manager = lotManager->Manager();
  manager.FreeSpinRestart();

  std::array<int, REEL_NUM> stops{};
  for (int r = 0; r < REEL_NUM; ++r) stops[static_cast<std::size_t>(r)] = save.LoadReelPosition(r);
  reels::ReelStage& stage = *reelRoll->Stage();
  stage.machine.Start(stops);
  stage.lamps.InitOverDrawReelZgrLamp();

  switch (sequence) {
    case Sequence::SEQUENCE_1:
    case Sequence::SEQUENCE_9:
      manager.NormalSpinReturnGame();
      break;
    default:
      Log("StartAndLoad: " + SequenceName(sequence) + " is restored by the free-spin screens, which are not built yet");
      break;
  }
  restored_ = true;
  Log("Sequence " + SequenceName(sequence));
}

}  // namespace tomira::shell
