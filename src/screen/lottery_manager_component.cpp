/*
 * Builds the scene's LotteryManager on first request and hands out that same instance afterwards.
 * Save and History create their stores from the world's settings in the same lazy way, and Manager
 * ties them together with the money panel. Draws given through SetLots must arrive before the
 * first Manager call, which consumes them.
 */
#include "screen/lottery_manager_component.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "screen/money_panel.hpp"

namespace tomira {

void LotteryManagerComponent::SetLots(LotteryManager::Lot payLot, LotteryManager::Lot productLot) {
  if (manager_ != nullptr) {
    platform::Log("LotteryManager: draws handed in after first use are ignored");
    return;
  }
  lots_.emplace(std::move(payLot), std::move(productLot));
}

SaveManager& LotteryManagerComponent::Save() {
  if (save_ == nullptr) save_ = std::make_unique<SaveManager>(GetWorld().Settings());
  return *save_;
}

history::GameHistory& LotteryManagerComponent::History() {
  if (history_ == nullptr) history_ = std::make_unique<history::GameHistory>(GetWorld().Settings());
  return *history_;
}

LotteryManager& LotteryManagerComponent::Manager() {
  if (manager_ != nullptr) return *manager_;
  // The member noPanel_ stands in when the node or its UIText is absent, so the manager gets a
  // valid panel reference either way.
  MoneyPanel* panel = &noPanel_;
  platform::Node* panelNode = GetWorld().Find("MoneyInfoText");
  if (UIText* ui = panelNode != nullptr ? panelNode->GetComponent<UIText>() : nullptr) {
    panel = ui;
  } else {
    platform::Log("LotteryManager: no money panel on \"MoneyInfoText\"; amounts are not shown");
  }
  if (lots_) {
    manager_ = std::make_unique<LotteryManager>(Save(), *panel, std::move(lots_->first), std::move(lots_->second));
    lots_.reset();
  } else {
    manager_ = std::make_unique<LotteryManager>(Save(), *panel);
  }
  // Attached before the manager is returned, so no caller can move money through it without a
  // history.
  manager_->SetHistory(&History());
  return *manager_;
}

void LotteryManagerComponent::OnDestroy() {
  // The panel may go first when the scene ends; nothing may write to it later.
  manager_.reset();
}

void RegisterLotteryManagerComponent(platform::ComponentRegistry& registry) {
  registry.Register<LotteryManagerComponent>("LotteryManager");
}

}  // namespace tomira
