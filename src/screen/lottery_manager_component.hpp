// The slot scene's way into the outcome engine: the component on
// "System/LotteryManager" that owns the scene's LotteryManager, built on the
// world's settings store and the money panel of "MoneyInfoText". The
// manager is made on first use, so components may reach it from their own
// Start in any order.
#pragma once

#include <memory>
#include <optional>

#include "history/game_history.hpp"
#include "outcome/lottery_manager.hpp"
#include "outcome/money_panel.hpp"
#include "platform/scene/component.hpp"
#include "save/save_manager.hpp"

namespace tomira::platform {
class ComponentRegistry;
}

namespace tomira {

class LotteryManagerComponent : public platform::Component {
 public:
  // Tests and tools hand in their own draws before first use.
  void SetLots(LotteryManager::Lot payLot, LotteryManager::Lot productLot);

  LotteryManager& Manager();
  SaveManager& Save();
  // The game history the manager writes as money moves.
  history::GameHistory& History();

  void OnDestroy() override;

 private:
  std::unique_ptr<SaveManager> save_;
  std::unique_ptr<history::GameHistory> history_;
  std::unique_ptr<LotteryManager> manager_;
  NoMoneyPanel noPanel_;
  std::optional<std::pair<LotteryManager::Lot, LotteryManager::Lot>> lots_;
};

void RegisterLotteryManagerComponent(platform::ComponentRegistry& registry);

}  // namespace tomira
