// FreeSpinUI: the small free-spin display of the slot screen: the free
// spins left, written on the spin button, and the current bonus pay ("×"
// and a whole number) beside it.
#pragma once

#include "platform/scene/component.hpp"

namespace tomira::platform {
class Node;
class Text;
}  // namespace tomira::platform

namespace tomira {
class LotteryManager;
class SaveManager;
}  // namespace tomira

namespace tomira::freespin {

class FreeSpinUI : public platform::Component {
 public:
  static constexpr const char* kCountTextPath = "GameUI_Canvas_buttons/SpinButton/FreeSpinCountText";

  platform::Ref<platform::Node> freeSpinBonusWinTextBase;
  platform::Ref<platform::Text> bonusPay;

  void Start() override;

  // At a free spin's start (spinCall) the count the spin was drawn with,
  // otherwise the saved count.
  void SetFreespinCountText(bool spinCall, const LotteryManager& lotmanager, const SaveManager& save);
  void DeactivateFreespinCountText();
  void SwitchActiveFreeSpinBonusPayUI(bool active, const SaveManager& save);

 private:
  platform::Ref<platform::Text> freeSpinCountText_;
};

}  // namespace tomira::freespin
