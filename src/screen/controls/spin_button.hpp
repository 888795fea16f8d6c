// The spin control's looks. The reel machine decides when a spin starts
// and ends and switches the control through these calls; the control's
// press is bound in the scene to the reel machine's PushSpinButton.
#pragma once

#include "outcome/machine.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"
#include "screen/controls/control_look.hpp"

namespace tomira {

class SpinButton : public platform::Component {
 public:
  platform::Node* spinButtonObject = nullptr;  // this object when unset
  platform::Sprite enableButtonSprite;
  platform::Sprite disableButtonSprite;
  platform::Sprite freespinButtonSprite;

  void Start() override;

  void OnSpin(SPIN_STATE state);
  void OnSpinEnd() { Enable(); }
  void SetInteractOnFreeSpinGetPerformance() { Disable(); }
  void OnFreeSpinGetPerformance() { FreeSpinLook(); }
  void OnFreeSpinGetPerformanceEnd() {}
  void OnFreeSpinLastJudge() { FreeSpinLook(); }
  void OnFreeSpinLastJudgeEnd() { Enable(); }
  void FreespinFinishedSwitchNormalDisableButtonSprite();

  bool Interactable() const { return look_.Interactable(); }

 private:
  void Enable() const { look_.Set(true, enableButtonSprite); }
  void Disable() const { look_.Set(false, disableButtonSprite); }
  void FreeSpinLook() const { look_.Set(false, freespinButtonSprite); }

  ControlLook look_;
};

}  // namespace tomira
