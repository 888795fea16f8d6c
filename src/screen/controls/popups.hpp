// The "not enough medals" pop-up, and the mark on the skip control (the
// reel machine finds "Skip_Canvas/SkipButton" itself and takes its presses).
#pragma once

#include "platform/scene/component.hpp"

namespace tomira::platform {
class Text;
}

namespace tomira {

class NotEnoughMedalsPopup : public platform::Component {
 public:
  platform::Text* text = nullptr;
  platform::Node* popup = nullptr;

  // The message in the saved language.
  void Start() override;
  void NotEnoughMedal();
  void PushOK();
  bool IsOpen() const;
};

class SkipButton : public platform::Component {};

}  // namespace tomira
