// The home control and its confirmation pop-up. The back key (Escape on a
// desktop) opens the pop-up while the slot is idle, and closes it again.
// The pop-up also leads to the game history page; the back key closes that
// page first, back to the pop-up.
#pragma once

#include "platform/scene/component.hpp"

namespace tomira::platform {
class Button;
class Text;
}  // namespace tomira::platform

namespace tomira {

class AutoButton;
class HelpCanvas;
class HistoryPage;
class NotEnoughMedalsPopup;
class PaysButton;

class HomeButton : public platform::Component {
 public:
  platform::Ref<platform::Node> popup;
  platform::Ref<platform::Text> popupText;
  platform::Ref<platform::Node> historyPage;  // holds the HistoryPage component
  platform::Ref<platform::Text> historyLabel;

  void Start() override;
  void Update() override;

  void HomeButtonPush();
  void HomePopupClosePush() { Show(false); }
  void HomeReturnPush() { Show(true); }
  // The pop-up's confirmation: back to the main menu.
  void HomeGoMainMenuPush();
  // The pop-up's history control: the pop-up gives way to the history page.
  void HomeHistoryPush();
  void DeactiveHomeButton();
  void ActivateHomeButton();

  bool PopupShown() const;
  // The home control is live (the driver turns it off while spins run),
  // no auto play runs and no other modal page is open.
  bool Idle() const;

 private:
  void Show(bool on);

  platform::Button* button_ = nullptr;
  platform::Ref<AutoButton> auto_;
  platform::Ref<HelpCanvas> help_;
  platform::Ref<PaysButton> pays_;
  platform::Ref<NotEnoughMedalsPopup> notEnough_;
  platform::Ref<HistoryPage> history_;
};

}  // namespace tomira
