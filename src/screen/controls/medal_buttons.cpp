/*
 * Shows and hides the time-bonus and get-medals controls, and switches the get-medals control on
 * or off with its label colour to match.
 */
#include "screen/controls/medal_buttons.hpp"

#include "platform/scene/node.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/controls/control_look.hpp"

namespace tomira {

void TimeBonusButton::TimeBonusButtonInvisivle() { ShowObject(timeBonusButton.OrIfUnset(&GetNode()), false); }
void TimeBonusButton::TimeBonusButtonVisivle() { ShowObject(timeBonusButton.OrIfUnset(&GetNode()), true); }

void GetMedalsButton::MedalsButtonInvisivle() {
  // The effect is a node of its own, and MedalsButtonVisivle does not bring it back.
  ShowObject(getMedalsWakuEffect, false);
  ShowObject(Control(), false);
}

void GetMedalsButton::MedalsButtonVisivle() { ShowObject(Control(), true); }

void GetMedalsButton::DeactiveGetMedalsButton() {
  auto* button = ButtonOf(Control());
  // The label is recoloured only on a real change of state, so a repeated call leaves its colour
  // alone.
  if (button == nullptr || !button->interactable) return;
  button->SetInteractable(false);
  if (getMedalsButtonText != nullptr) getMedalsButtonText->color = {0.3f, 0.3f, 0.3f, 1.0f};
}

void GetMedalsButton::ActivateGetMedalsButton() {
  auto* button = ButtonOf(Control());
  if (button == nullptr || button->interactable) return;
  button->SetInteractable(true);
  if (getMedalsButtonText != nullptr) getMedalsButtonText->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace tomira
