/*
 * Steps the saved bet index between 0 and kMaxBetIdx and reflects it in the step controls and the
 * money panel. A push changes betIdx, then UpdateView shows or hides the controls, and ApplyBet
 * saves the index and writes the bet texts. The panel is looked up only in Start.
 */
#include "screen/controls/bet_button.hpp"

#include <algorithm>

#include "outcome/machine.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "save/save_manager.hpp"
#include "screen/controls/control_look.hpp"
#include "screen/money_panel.hpp"

namespace tomira {

void BetButton::Start() {
  const SaveManager save(GetWorld().Settings());
  betIdx = std::clamp(save.LoadPlayBetNum(), 0, kMaxBetIdx);
  platform::Node* node = GetWorld().Find("MoneyInfoText");
  panel_ = node != nullptr ? node->GetComponent<UIText>() : nullptr;
  if (panel_ == nullptr) platform::Log("BetButton: no money panel on MoneyInfoText; the bet is saved but not shown");
  UpdateView();
}

void BetButton::pushAdd() {
  betIdx = std::min(betIdx + 1, kMaxBetIdx);
  UpdateView();
  ApplyBet();
}

void BetButton::pushSubtract() {
  betIdx = std::max(betIdx - 1, 0);
  UpdateView();
  ApplyBet();
}

// Leaves betIdx alone, so a later UpdateView brings back just the controls that fit it.
void BetButton::BetButtonInvisivle() {
  for (platform::Node* n : {subtractButton, subtractButtonArea, addButton, addButtonArea}) ShowObject(n, false);
}

void BetButton::UpdateView() {
  const bool minus = betIdx > 0;
  const bool plus = betIdx < kMaxBetIdx;
  ShowObject(subtractButton, minus);
  ShowObject(subtractButtonArea, minus);
  ShowObject(addButton, plus);
  ShowObject(addButtonArea, plus);
}

void BetButton::ApplyBet() {
  SaveManager save(GetWorld().Settings());
  save.SavePlayBetNum(betIdx);
  // The value read back is clamped again to keep the table index within 0..14.
  const int saved = std::clamp(save.LoadPlayBetNum(), 0, kMaxBetIdx);
  const double bet = CommonConstant::bettingTable[static_cast<std::size_t>(saved)];
  // The save is already done here, so without a panel only the display is skipped.
  if (panel_ == nullptr) return;
  panel_->BetTextUpdate(bet);
  panel_->TotalBetTextUpdate(bet * CommonConstant::LINE_NUM);
}

}  // namespace tomira
