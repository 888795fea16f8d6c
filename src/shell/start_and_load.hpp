// StartAndLoad: puts an interrupted game back when the slot scene starts,
// one frame after every component's Start (so no Start undoes it): the
// free-spin state, the reels on their saved cells with their lamps, then
// what the saved game sequence asks for: a normal game, the free-spin
// award and its prize selection, the free spins, or the end roulette.
// The spin driver starts no spin until it is done.
#pragma once

#include <string>

#include "platform/scene/world.hpp"
#include "reels/reel_components.hpp"
#include "save/save_manager.hpp"
#include "screen/freespin/free_spin_ui.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"

namespace tomira::shell {

class StartAndLoad : public platform::Component {
 public:
  static constexpr double kFreeSpinResumeSeconds = 0.75;

  platform::Ref<ReelRoll> reelRoll;
  platform::Ref<LotteryManagerComponent> lotManager;
  platform::Ref<freespin::FreeSpinUI> freeSpinUI;
  platform::Ref<reels::ReelRollComponent> zgrController;

  void Awake() override;
  void Start() override;
  bool Restored() const { return restored_; }

  static std::string SequenceName(SaveManager::GAME_SAVE_SEQUENCE sequence);

 private:
  platform::Task Restore();
  void ResumeFreeSpins(SaveManager& save);
  bool restored_ = false;
};

}  // namespace tomira::shell
