/*
 * Picks the spin control's look and sets its sprite and interactable state together, except in the
 * last method, which changes the sprite alone.
 */
#include "screen/controls/spin_button.hpp"

#include "platform/ui/graphic.hpp"

namespace tomira {

void SpinButton::Start() { look_.Take(spinButtonObject != nullptr ? spinButtonObject : &GetNode(), "SpinButton"); }

void SpinButton::OnSpin(SPIN_STATE state) {
  if (state == SPIN_STATE::NORMAL) Disable();
  if (state == SPIN_STATE::FREE_SPIN) FreeSpinLook();
}

void SpinButton::FreespinFinishedSwitchNormalDisableButtonSprite() {
  if (look_.image != nullptr && disableButtonSprite.Valid()) look_.image->sprite = disableButtonSprite;
}

}  // namespace tomira
