/*
 * Switches the spin button's look and steps the bet up and down. Calls on the spin button end in
 * one setter that changes both whether it can be pressed and its picture. The bet is an index into
 * a table of line bets: a push moves the index, refreshes the arrows, then saves the index and
 * rewrites the bet texts. The save data is reached through the lottery manager's node, so that
 * node has to exist for the bet to be remembered.
 */
#include "screen/slot_controls.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/money_panel.hpp"

namespace tomira {

void SpinButton::Start() { Find(); }

// Stops looking as soon as either part is known, so a node with a picture but no button logs once
// and keeps working as a picture. With neither part found, each later call searches and logs
// again.
void SpinButton::Find() {
  if (button_.IsSet() || image_.IsSet()) return;
  platform::Node* node = spinButtonObject.OrIfUnset(&GetNode());
  if (node == nullptr) return;
  button_ = node->GetComponent<platform::Button>();
  image_ = node->GetComponent<platform::Image>();
  if (button_ == nullptr) platform::Log("SpinButton: no button on " + node->Path());
}

// Other states leave the button as it is.
void SpinButton::OnSpin(SPIN_STATE state) {
  if (state == SPIN_STATE::NORMAL) {
    Disable();
  } else if (state == SPIN_STATE::FREE_SPIN) {
    FreeSpinLook();
  }
}

// Changes the picture only. Unlike Disable(), it leaves the interactable flag alone.
void SpinButton::FreespinFinishedSwitchNormalDisableButtonSprite() {
  Find();
  if (image_ != nullptr && disableButtonSprite.Valid()) image_->sprite = disableButtonSprite;
}

bool SpinButton::Interactable() const { return button_ != nullptr && button_->interactable; }

// Calls Find() itself, so it also works before Start() has run. A look that is not valid keeps the
// current picture, while the interactable flag still changes.
void SpinButton::Set(bool interactable, const platform::Sprite& look) {
  Find();
  if (button_ != nullptr) button_->interactable = interactable;
  if (image_ != nullptr && look.Valid()) image_->sprite = look;
}

SaveManager* BetButton::Save() {
  platform::Node* node = GetWorld().Find("System/LotteryManager");
  LotteryManagerComponent* lm = node != nullptr ? node->GetComponent<LotteryManagerComponent>() : nullptr;
  if (lm == nullptr) {
    platform::Log("BetButton: no lottery manager on \"System/LotteryManager\"; the bet is not saved");
    return nullptr;
  }
  return &lm->Save();
}

void BetButton::Start() {
  platform::Node* panel = GetWorld().Find("MoneyInfoText");
  uiText_ = panel != nullptr ? panel->GetComponent<UIText>() : nullptr;
  // The clamp keeps a stored number usable as a table index: 20 becomes 14 and -1 becomes 0.
  // Without save data betIdx keeps the value it had.
  if (SaveManager* save = Save()) betIdx = std::clamp(save->LoadPlayBetNum(), 0, kMaxBetIdx);
  UpdateView();
}

// At the upper limit the index stays at 14, yet the bet is still saved and shown again.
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

void BetButton::BetButtonInvisivle() {
  for (platform::Node* n : {subtractButton, addButton, subtractButtonArea, addButtonArea}) {
    if (n != nullptr) n->SetActive(false);
  }
}

// An arrow shows only while there is a step left in its direction: index 0 hides minus, index 14
// hides plus, and 1 to 13 show both. Each touch area follows its arrow.
void BetButton::UpdateView() {
  const bool minus = betIdx > 0;
  const bool plus = betIdx < kMaxBetIdx;
  for (platform::Node* n : {subtractButton, subtractButtonArea}) {
    if (n != nullptr) n->SetActive(minus);
  }
  for (platform::Node* n : {addButton, addButtonArea}) {
    if (n != nullptr) n->SetActive(plus);
  }
}

void BetButton::ApplyBet() {
  // Saving comes before the panel check, so the bet is kept even when there is no money panel to
  // show it.
  if (SaveManager* save = Save()) save->SavePlayBetNum(betIdx);
  if (uiText_ == nullptr) return;
  // Nothing checks the range here, so whoever sets betIdx must keep it within 0 to kMaxBetIdx.
  const double lineBet = CommonConstant::bettingTable[static_cast<std::size_t>(betIdx)];
  uiText_->BetTextUpdate(lineBet);
  uiText_->TotalBetTextUpdate(lineBet * CommonConstant::LINE_NUM);
}

void RegisterSlotControls(platform::ComponentRegistry& registry) {
  registry.Register<SpinButton>("SpinButton")
      .Field("spinButtonObject", &SpinButton::spinButtonObject)
      .Field("enableButtonSprite", &SpinButton::enableButtonSprite)
      .Field("disableButtonSprite", &SpinButton::disableButtonSprite)
      .Field("freespinButtonSprite", &SpinButton::freespinButtonSprite);
  registry.Register<BetButton>("BetButton")
      .Field("subtractButton", &BetButton::subtractButton)
      .Field("addButton", &BetButton::addButton)
      .Field("subtractButtonArea", &BetButton::subtractButtonArea)
      .Field("addButtonArea", &BetButton::addButtonArea)
      .Method("pushAdd", &BetButton::pushAdd)
      .Method("pushSubtract", &BetButton::pushSubtract);
  registry.Register<SkipButton>("SkipButton");
}

}  // namespace tomira
