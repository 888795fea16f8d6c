// The "not enough medals" pop-up.
#pragma once

#include "platform/scene/component.hpp"
#include "screen/slot_controls.hpp"

namespace tomira::platform {
class Text;
}

namespace tomira {

class NotEnoughMedalsPopup : public platform::Component, public MedalShortageNotice {
 public:
  platform::Ref<platform::Text> text;
  platform::Ref<platform::Node> popup;

  // The message in the saved language.
  void Start() override;
  void NotEnoughMedal() override;
  void PushOK();
  bool IsOpen() const;
};

}  // namespace tomira
