/*
 * Opens and closes the pays screen, puts the saved language's artwork on it once at Start, and
 * shows, hides or enables the control that opens it. The control and the screen are separate
 * nodes, so hiding one leaves the other as it is.
 */
#include "screen/controls/pays_button.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/controls/control_look.hpp"
#include "screen/controls/page_scroll_rect.hpp"
#include "text/language_swap.hpp"

namespace tomira {

void PaysButton::Start() {
  if (paysObject == nullptr) platform::Log("PaysButton: no pays screen configured");
  // Languages other than English get the Japanese artwork.
  const bool english = SavedLanguage(GetWorld()) == LANGUAGE_TYPE::ENGLISH;
  const auto put = [](platform::Image* image, const platform::Sprite& jp, const platform::Sprite& en, bool useEn) {
    const platform::Sprite& s = useEn ? en : jp;
    // Without a valid sprite the image keeps the artwork the scene gave it.
    if (image != nullptr && s.Valid()) image->sprite = s;
  };
  put(dividend, paysTableSprite_Dividend_jp, paysTableSprite_Dividend_en, english);
  put(payline, paysTableSprite_Payline_jp, paysTableSprite_Payline_en, english);
  put(bonus01, paysTableSprite_Bonus01_jp, paysTableSprite_Bonus01_en, english);
  put(bonus02, paysTableSprite_Bonus02_jp, paysTableSprite_Bonus02_en, english);
}

void PaysButton::PaysTableOnPush() {
  if (paysObject == nullptr) return;
  // SetPageIndexIni selects page kPages - 1 = 3, the initial value of prevPageIndex; a screen
  // without a PageScrollRect simply opens.
  ShowObject(paysObject, true);
  // Every opening starts on the page the screen starts on.
  if (auto* pages = paysObject->GetComponentInChildren<PageScrollRect>()) pages->SetPageIndexIni();
}

void PaysButton::PaysTableInvisible() { ShowObject(paysObject, false); }
void PaysButton::PaysTableOnButtonVisible() { ShowObject(Control(), true); }
void PaysButton::PaysTableOnButtonInvisible() { ShowObject(Control(), false); }
void PaysButton::DeactivePaysTableOnButton() { SetInteractableIfChanged(ButtonOf(Control()), false); }
void PaysButton::ActivatePaysTableOnButton() { SetInteractableIfChanged(ButtonOf(Control()), true); }
// A screen that is active itself but sits under a hidden parent counts as closed.
bool PaysButton::IsOpen() const { return paysObject != nullptr && paysObject->ActiveInHierarchy(); }

}  // namespace tomira
