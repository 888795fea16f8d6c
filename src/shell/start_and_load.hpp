// StartAndLoad: puts an interrupted game back when the slot scene starts,
// one frame after every component's Start (so no Start undoes it): the
// free-spin state, the reels on their saved cells with their lamps, then
// what the saved game sequence asks for.
//
// Handled here: SEQUENCE_1 and SEQUENCE_9 (a normal spin, or a settled
// series: the normal game returns). The other sequences need the
// free-spin screens and are logged and left as they are.
#pragma once

#include <string>

#include "platform/scene/world.hpp"
#include "reels/reel_components.hpp"
#include "save/save_manager.hpp"
#include "screen/lottery_manager_component.hpp"

namespace tomira::shell {

class StartAndLoad : public platform::Component {
 public:
  reels::ReelRollComponent* reelRoll = nullptr;
  LotteryManagerComponent* lotManager = nullptr;
  platform::Node* freeSpinUI = nullptr;

  void Start() override;
  bool Restored() const { return restored_; }

  static std::string SequenceName(SaveManager::GAME_SAVE_SEQUENCE sequence);

 private:
  platform::Task Restore();
  bool restored_ = false;
};

}  // namespace tomira::shell
