/*
 * Writes the free-spin count and the bonus pay into scene texts. Start looks up the count text and
 * hides both displays; after that they change only when a caller asks.
 */
#include "screen/freespin/free_spin_ui.hpp"

#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "save/save_manager.hpp"
#include "screen/freespin/freespin_common.hpp"

namespace tomira::freespin {

void FreeSpinUI::Start() {
  platform::Node* countNode = GetWorld().Find(kCountTextPath);
  // If the text is missing the ref stays null, and the count methods then do nothing.
  freeSpinCountText_ = countNode != nullptr ? countNode->GetComponent<platform::Text>() : nullptr;
  if (countNode == nullptr) platform::Log(std::string("FreeSpinUI: no text at \"") + kCountTextPath + "\"");
  SetShown(countNode, false);
  SetShown(freeSpinBonusWinTextBase, false);
}

void FreeSpinUI::SetFreespinCountText(bool spinCall, const LotteryManager& lotmanager, const SaveManager& save) {
  platform::Text* text = freeSpinCountText_;
  if (text == nullptr) return;
  // The two sources can differ during a spin, so the caller picks one; a negative count is shown
  // as 0.
  const int left = spinCall ? lotmanager.payStateBuff.spinCallFreeSpins : save.LoadFreeSpinGameNum();
  text->text = std::to_string(left < 0 ? 0 : left);
  text->GetNode().SetActive(true);
}

void FreeSpinUI::DeactivateFreespinCountText() {
  if (platform::Text* text = freeSpinCountText_) text->GetNode().SetActive(false);
}

void FreeSpinUI::SwitchActiveFreeSpinBonusPayUI(bool active, const SaveManager& save) {
  SetShown(freeSpinBonusWinTextBase, active);
  // Hiding leaves the old number in place, as it is rewritten at the next showing.
  if (!active) return;
  if (platform::Text* text = bonusPay) text->text = "×" + WholeDigits(save.LoadCurrentFreeSpinBonusPay());
}

}  // namespace tomira::freespin
