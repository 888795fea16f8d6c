/*
 * Sets the shortage message once at Start from the saved language, then only shows and hides the
 * pop-up; the text and the pop-up node may each be unset.
 */
#include "screen/controls/popups.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "save/save_manager.hpp"
#include "screen/controls/control_look.hpp"
#include "text/sentence_list.hpp"

namespace tomira {

void NotEnoughMedalsPopup::Start() {
  if (popup == nullptr) platform::Log("NotEnoughMedalsPopup: no pop-up configured; it is never shown");
  if (text == nullptr) return;
  const SaveManager save(GetWorld().Settings());
  const int language = save.LoadLanguageType();
  // For a language that is neither Japanese nor English, the text configured in the scene stays.
  if (language == static_cast<int>(LANGUAGE_TYPE::JAPANESE)) text->text = "メダルが不足しています";
  if (language == static_cast<int>(LANGUAGE_TYPE::ENGLISH)) text->text = "There are not enough medals.";
}

void NotEnoughMedalsPopup::NotEnoughMedal() { ShowObject(popup, true); }
void NotEnoughMedalsPopup::PushOK() { ShowObject(popup, false); }
bool NotEnoughMedalsPopup::IsOpen() const { return popup != nullptr && popup->ActiveInHierarchy(); }

}  // namespace tomira
