/*
 * Counts auto play down from the menu choice and keeps the button, the count display and the world
 * clock in step with it. AutoMenuSelectPush arms it, StartRotate takes one off, and EndRotate
 * resets it once nothing is left. autoDuringValidPeriod is false from a spin's start to its
 * result, or on through free spins until FreeSpinEnd.
 */
#include "screen/controls/auto_button.hpp"

#include <string>

#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira {

void AutoButton::Start() {
  look_.Take(autoButtonObject.OrIfUnset(&GetNode()), "AutoButton");
  if (autoRestNumText == nullptr && autoRestNum != nullptr) {
    autoRestNumText = autoRestNum->GetComponentInChildren<platform::Text>(true);
  }
  ShowCount(false);
}

bool AutoButton::MenuOpen() const { return autoMenu != nullptr && autoMenu->ActiveSelf(); }

void AutoButton::AutoButtonPush() {
  // A visible count means auto play is on, so this push stops it instead of toggling the menu. In
  // mid-spin the button is disabled until EndRotate finds the count at 0 and enables it again.
  if (autoRestNum != nullptr && autoRestNum->ActiveSelf()) {
    ResetAuto();
    autoForcedTermination = true;
    if (autoDuringValidPeriod) {
      Enable();
    } else {
      Disable();
    }
    return;
  }
  ShowObject(autoMenu, !MenuOpen());
}

void AutoButton::AutoMenuSelectPush(int autoSpinValue) {
  autoSpinRestNum = autoSpinValue;
  const auto on = [](const platform::Toggle* t) { return t != nullptr && t->isOn; };
  if (on(spinSpeed_X1)) {
    autoType = AUTO_SPEED_TYPE::X1;
  } else if (on(spinSpeed_X2)) {
    autoType = AUTO_SPEED_TYPE::X2;
    SetTimeScale(2.0f);
  } else if (on(spinSpeed_QS)) {
    autoType = AUTO_SPEED_TYPE::QUICK_SPIN;
    SetTimeScale(4.0f);
  }
  ShowObject(autoMenu, false);
  look_.Set(true, autoRunningButtonSprite);
  ShowCount(true);
}

void AutoButton::StartRotate() {
  autoDuringValidPeriod = false;
  // Spins without auto play pass here too: 0 becomes -1, which the test below treats like the last
  // auto spin until ResetAuto restores 0. After the last auto spin starts, its speed still holds
  // until the result.
  --autoSpinRestNum;
  ShowCount(true);
  if (autoSpinRestNum <= 0) {
    ShowCount(false);
    Disable();
  }
}

void AutoButton::EndRotate(bool inFreeSpin) {
  if (inFreeSpin) {
    autoDuringValidPeriod = false;
    ResetAuto();
    Disable();
    return;
  }
  autoDuringValidPeriod = true;
  // With spins left the look is not touched, so the button stays usable for stopping auto play.
  if (autoSpinRestNum <= 0) {
    ResetAuto();
    Enable();
  }
}

void AutoButton::NotEnoughMedals() {
  ResetAuto();
  Enable();
  autoDuringValidPeriod = true;
}

void AutoButton::FreeSpinEnd() {
  Enable();
  autoDuringValidPeriod = true;
}

void AutoButton::Enable() const { look_.Set(true, enableButtonSprite); }

void AutoButton::Disable() const {
  look_.Set(false, disableButtonSprite);
  ShowObject(autoMenu, false);
}

void AutoButton::ResetAuto() {
  autoSpinRestNum = 0;
  autoType = AUTO_SPEED_TYPE::X1;
  ShowCount(false);
  // ShowCount writes the number only when showing, so the hidden text is reset here.
  if (autoRestNumText != nullptr) autoRestNumText->text = "0";
  SetTimeScale(1.0f);
}

void AutoButton::ShowCount(bool on) {
  ShowObject(autoRestNum, on);
  if (on && autoRestNumText != nullptr) autoRestNumText->text = std::to_string(autoSpinRestNum);
}

void AutoButton::SetTimeScale(float scale) { GetWorld().Clock().SetTimeScale(scale); }

}  // namespace tomira
