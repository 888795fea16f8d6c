// What the slot screen's control groups switch on the time-bonus and
// get-medals controls: showing, hiding and enabling them. Paying out
// belongs to the medal income screens.
#pragma once

#include "platform/scene/component.hpp"

namespace tomira::platform {
class Text;
}

namespace tomira {

class TimeBonusButton : public platform::Component {
 public:
  platform::Ref<platform::Node> timeBonusButton;  // this object when unset

  void TimeBonusButtonInvisivle();
  void TimeBonusButtonVisivle();
};

class GetMedalsButton : public platform::Component {
 public:
  platform::Ref<platform::Node> getMedalsButton;  // this object when unset
  platform::Ref<platform::Text> getMedalsButtonText;
  platform::Ref<platform::Node> getMedalsWakuEffect;

  // Hides the frame effect and the control.
  void MedalsButtonInvisivle();
  void MedalsButtonVisivle();
  // Disabled with a grey label / enabled with a white one.
  void DeactiveGetMedalsButton();
  void ActivateGetMedalsButton();

 private:
  platform::Node* Control() { return getMedalsButton.OrIfUnset(&GetNode()); }
};

}  // namespace tomira
