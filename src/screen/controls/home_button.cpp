/*
 * Drives the home pop-up, the way from it to the game history, and the platform's back key. Start
 * looks up the other controls once; Update and Idle then ask them what is open or running. A back
 * press closes the topmost open layer, or opens the pop-up when the slot is idle. Controls that
 * were not found count as closed or idle.
 */
#include "screen/controls/home_button.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/controls/auto_button.hpp"
#include "screen/controls/control_look.hpp"
#include "screen/controls/help.hpp"
#include "screen/controls/history_page.hpp"
#include "screen/controls/pays_button.hpp"
#include "screen/controls/popups.hpp"
#include "text/language_swap.hpp"

namespace tomira {

void HomeButton::Start() {
  button_ = GetNode().GetComponent<platform::Button>();
  if (button_ == nullptr) platform::Log("HomeButton: no button on " + GetNode().Path());
  if (popup == nullptr) platform::Log("HomeButton: no pop-up configured; the home control does nothing");
  platform::World& w = GetWorld();
  auto_ = w.FindObjectOfType<AutoButton>(true);
  help_ = w.FindObjectOfType<HelpCanvas>(true);
  pays_ = w.FindObjectOfType<PaysButton>(true);
  notEnough_ = w.FindObjectOfType<NotEnoughMedalsPopup>(true);
  history_ = historyPage != nullptr ? historyPage->GetComponent<HistoryPage>() : nullptr;
  if (historyPage != nullptr && history_ == nullptr) platform::Log("HomeButton: no history page on " + historyPage->Path());
}

void HomeButton::Update() {
  if (!GetWorld().Input().BackPressed()) return;
  // The order gives one step per press: from the history, the first press returns to the pop-up,
  // the second hides it, and a third can open it again.
  if (history_ != nullptr && history_->IsOpen()) {
    history_->Close();
  } else if (PopupShown()) {
    Show(false);
  } else if (Idle()) {
    HomeButtonPush();
  }
}

void HomeButton::HomeButtonPush() {
  Show(true);
  // The texts are set at each push, so they follow the language saved at that moment.
  if (popupText != nullptr) {
    popupText->text = std::string(SentenceList::Text(SENTENCE_KIND::SLOT_HOME_BUTTON_DIALOG, SavedLanguage(GetWorld())));
  }
  if (historyLabel != nullptr) {
    historyLabel->text = SavedLanguage(GetWorld()) == LANGUAGE_TYPE::ENGLISH ? "GAME HISTORY" : "ゲーム履歴";
  }
}

void HomeButton::HomeHistoryPush() {
  if (history_ == nullptr) return;
  // Must come before Open, which hides returnTo, and Close later shows it again; this is how the
  // player gets back to the pop-up.
  history_->returnTo = popup;
  history_->Open();
}

void HomeButton::HomeGoMainMenuPush() {
  Show(false);
  // The slot screen is the whole game: leaving it ends the app, after the
  // frame's save.
  GetWorld().RequestQuit();
}

void HomeButton::DeactiveHomeButton() { SetInteractableIfChanged(button_, false); }
void HomeButton::ActivateHomeButton() { SetInteractableIfChanged(button_, true); }

bool HomeButton::PopupShown() const { return popup != nullptr && popup->ActiveInHierarchy(); }

bool HomeButton::Idle() const {
  // The back key follows the button: while it is disabled, hidden or missing, the key does not
  // open the pop-up.
  if (button_ == nullptr || !button_->interactable || !GetNode().ActiveInHierarchy()) return false;
  // Remaining auto spins block even between two spins, and the second test covers a single spin or
  // a free spin series still in progress.
  if (auto_ != nullptr && (auto_->autoSpinRestNum > 0 || !auto_->autoDuringValidPeriod)) {
    return false;
  }
  if (help_ != nullptr && help_->IsOpen()) return false;
  if (pays_ != nullptr && pays_->IsOpen()) return false;
  if (history_ != nullptr && history_->IsOpen()) return false;
  return notEnough_ == nullptr || !notEnough_->IsOpen();
}

// A missing pop-up is tolerated by ShowObject, so callers need no check of their own.
void HomeButton::Show(bool on) { ShowObject(popup, on); }

}  // namespace tomira
