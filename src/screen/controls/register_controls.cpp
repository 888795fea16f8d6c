/*
 * Gives the component registry the names by which scene files create these controls, fill their
 * fields and bind presses to their methods. Each chain ties a type name to a class, then field and
 * method names to its members. Fields carry the scene's references and settings; methods are the
 * targets an onClick entry can call. Members without a name here can be reached only from C++.
 */
#include "screen/controls/register_controls.hpp"

#include "platform/scene/registry.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/controls/auto_button.hpp"
#include "screen/controls/help.hpp"
#include "screen/controls/history_page.hpp"
#include "screen/controls/home_button.hpp"
#include "screen/controls/medal_buttons.hpp"
#include "screen/controls/page_scroll_rect.hpp"
#include "screen/controls/pays_button.hpp"
#include "screen/controls/popups.hpp"
#include "screen/controls/share_button.hpp"

namespace tomira {

// Run this before a scene that uses these types is loaded, and after the platform's ScrollRect is
// registered, because PageScrollRect looks that entry up. The strings are the contract with the
// scene files: renaming a C++ member is harmless as long as its string stays, while changing a
// string breaks the scenes that use it.
void RegisterControlComponents(platform::ComponentRegistry& r) {
  // AutoMenuSelectPush gets its number from the "arg" of the onClick entry, so one method serves
  // every choice in the auto menu.
  r.Register<AutoButton>("AutoButton")
      .Field("autoButtonObject", &AutoButton::autoButtonObject)
      .Field("autoRestNum", &AutoButton::autoRestNum)
      .Field("autoRestNumText", &AutoButton::autoRestNumText)
      .Field("disableButtonSprite", &AutoButton::disableButtonSprite)
      .Field("enableButtonSprite", &AutoButton::enableButtonSprite)
      .Field("autoRunningButtonSprite", &AutoButton::autoRunningButtonSprite)
      .Field("spinSpeed_X1", &AutoButton::spinSpeed_X1)
      .Field("spinSpeed_X2", &AutoButton::spinSpeed_X2)
      .Field("spinSpeed_QS", &AutoButton::spinSpeed_QS)
      .Field("autoMenu", &AutoButton::autoMenu)
      .Method("AutoButtonPush", &AutoButton::AutoButtonPush)
      .Method("AutoMenuSelectPush", &AutoButton::AutoMenuSelectPush);
  // Only the pop-up and history references come from the scene. The private references to the
  // other controls have no name here, so a scene cannot set them.
  r.Register<HomeButton>("HomeButton")
      .Field("popup", &HomeButton::popup)
      .Field("popupText", &HomeButton::popupText)
      .Field("historyPage", &HomeButton::historyPage)
      .Field("historyLabel", &HomeButton::historyLabel)
      .Method("HomeHistoryPush", &HomeButton::HomeHistoryPush)
      .Method("HomeButtonPush", &HomeButton::HomeButtonPush)
      .Method("HomePopupClosePush", &HomeButton::HomePopupClosePush)
      .Method("HomeReturnPush", &HomeButton::HomeReturnPush)
      .Method("HomeGoMainMenuPush", &HomeButton::HomeGoMainMenuPush)
      .Method("DeactiveHomeButton", &HomeButton::DeactiveHomeButton)
      .Method("ActivateHomeButton", &HomeButton::ActivateHomeButton);
  // The history page brings its own registration function; HomeButton's historyPage field refers
  // to the node that holds that component.
  RegisterHistoryPage(r);
  // The control and the canvas it works with are separate components, joined by the helpCanvas
  // reference in the scene.
  r.Register<HelpButton>("HelpButton")
      .Field("helpButton", &HelpButton::helpButton)
      .Field("helpCanvas", &HelpButton::helpCanvas)
      .Method("Push", &HelpButton::Push)
      .Method("HelpButtonVisivle", &HelpButton::HelpButtonVisivle)
      .Method("HelpButtonInvisivle", &HelpButton::HelpButtonInvisivle)
      .Method("DeactiveHelpButton", &HelpButton::DeactiveHelpButton)
      .Method("ActivateHelpButton", &HelpButton::ActivateHelpButton);
  r.Register<HelpCanvas>("HelpCanvas").Field("messageArea", &HelpCanvas::messageArea).Method("Close", &HelpCanvas::Close);
  // The tag is scene data, so several targets can share this class and one canvas and differ only
  // in their number.
  r.Register<HelpTargetButton>("HelpTargetButton")
      .Field("helpCanvas", &HelpTargetButton::helpCanvas)
      .Field("targetTag", &HelpTargetButton::targetTag)
      .Method("OnTap", &HelpTargetButton::OnTap);
  // Both language sets are filled by the scene and PaysButton::Start picks one. A sprite left out
  // is not an error: its image keeps the scene's artwork.
  r.Register<PaysButton>("PaysButton")
      .Field("paysObject", &PaysButton::paysObject)
      .Field("paysButtonObject", &PaysButton::paysButtonObject)
      .Field("dividend", &PaysButton::dividend)
      .Field("payline", &PaysButton::payline)
      .Field("bonus01", &PaysButton::bonus01)
      .Field("bonus02", &PaysButton::bonus02)
      .Field("paysTableSprite_Dividend_jp", &PaysButton::paysTableSprite_Dividend_jp)
      .Field("paysTableSprite_Payline_jp", &PaysButton::paysTableSprite_Payline_jp)
      .Field("paysTableSprite_Bonus01_jp", &PaysButton::paysTableSprite_Bonus01_jp)
      .Field("paysTableSprite_Bonus02_jp", &PaysButton::paysTableSprite_Bonus02_jp)
      .Field("paysTableSprite_Dividend_en", &PaysButton::paysTableSprite_Dividend_en)
      .Field("paysTableSprite_Payline_en", &PaysButton::paysTableSprite_Payline_en)
      .Field("paysTableSprite_Bonus01_en", &PaysButton::paysTableSprite_Bonus01_en)
      .Field("paysTableSprite_Bonus02_en", &PaysButton::paysTableSprite_Bonus02_en)
      .Method("PaysTableOnPush", &PaysButton::PaysTableOnPush)
      .Method("ReturnPush", &PaysButton::ReturnPush)
      .Method("PaysTableInvisible", &PaysButton::PaysTableInvisible)
      .Method("PaysTableOnButtonVisible", &PaysButton::PaysTableOnButtonVisible)
      .Method("PaysTableOnButtonInvisible", &PaysButton::PaysTableOnButtonInvisible)
      .Method("DeactivePaysTableOnButton", &PaysButton::DeactivePaysTableOnButton)
      .Method("ActivatePaysTableOnButton", &PaysButton::ActivatePaysTableOnButton);
  // Inherit adds the names of ScrollRect, so its fields can be set on this type too. Find runs
  // right here, which is why the base entry has to exist already. A pageWidth from the scene lasts
  // only when the content has no grid layout; otherwise Awake replaces it.
  r.Register<PageScrollRect>("PageScrollRect")
      .Inherit(r.Find(typeid(platform::ScrollRect)))
      .Field("volume", &PageScrollRect::volume)
      .Field("pageWidth", &PageScrollRect::pageWidth)
      .Method("OnClickLeft", &PageScrollRect::OnClickLeft)
      .Method("OnClickRight", &PageScrollRect::OnClickRight);
  // NotEnoughMedal is also reached from C++ through the MedalShortageNotice interface; the name
  // here lets a scene bind it as well.
  r.Register<NotEnoughMedalsPopup>("NotEnoughMedalsPopup")
      .Field("text", &NotEnoughMedalsPopup::text)
      .Field("popup", &NotEnoughMedalsPopup::popup)
      .Method("NotEnoughMedal", &NotEnoughMedalsPopup::NotEnoughMedal)
      .Method("PushOK", &NotEnoughMedalsPopup::PushOK);
  // A binding has to spell these method names exactly as they stand here, "Visivle" included.
  r.Register<TimeBonusButton>("TimeBonusButton")
      .Field("timeBonusButton", &TimeBonusButton::timeBonusButton)
      .Method("TimeBonusButtonVisivle", &TimeBonusButton::TimeBonusButtonVisivle)
      .Method("TimeBonusButtonInvisivle", &TimeBonusButton::TimeBonusButtonInvisivle);
  // With getMedalsButton left unset, the methods act on the object that holds the component.
  r.Register<GetMedalsButton>("GetMedalsButton")
      .Field("getMedalsButton", &GetMedalsButton::getMedalsButton)
      .Field("getMedalsButtonText", &GetMedalsButton::getMedalsButtonText)
      .Field("getMedalsWakuEffect", &GetMedalsButton::getMedalsWakuEffect)
      .Method("MedalsButtonVisivle", &GetMedalsButton::MedalsButtonVisivle)
      .Method("MedalsButtonInvisivle", &GetMedalsButton::MedalsButtonInvisivle)
      .Method("DeactiveGetMedalsButton", &GetMedalsButton::DeactiveGetMedalsButton)
      .Method("ActivateGetMedalsButton", &GetMedalsButton::ActivateGetMedalsButton);
  // The storeLink field is only the fallback: a non-empty value in the settings store wins over
  // it.
  r.Register<ShareButton>("ShareButton")
      .Field("shareText", &ShareButton::shareText)
      .Field("storeLink", &ShareButton::storeLink)
      .Method("OnTap", &ShareButton::OnTap)
      .Method("Show", &ShareButton::Show)
      .Method("Hide", &ShareButton::Hide);
}

}  // namespace tomira
