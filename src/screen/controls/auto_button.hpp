// The auto-play control: its menu of counts, the speed toggles (X1, X2,
// quick: the engine's time scale 1, 2 or 4) and the count still to play.
// The spin driver calls StartRotate at every spin start and EndRotate at
// every result. A menu entry sets the count, speed and time scale here, and
// its press then goes on to the driver, which starts a spin only when none
// is running (a choice made during a result sequence just arms auto play).
#pragma once

#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"
#include "screen/controls/control_look.hpp"
#include "screen/slot_controls.hpp"

namespace tomira::platform {
class Text;
class Toggle;
}  // namespace tomira::platform

namespace tomira {

class AutoButton : public platform::Component, public AutoPlayControl {
 public:
  enum class AUTO_SPEED_TYPE : int { X1 = 0, X2 = 1, QUICK_SPIN = 2 };

  platform::Ref<platform::Node> autoButtonObject;  // this object when unset
  platform::Ref<platform::Node> autoRestNum;
  platform::Ref<platform::Text> autoRestNumText;  // the Text on autoRestNum when unset
  platform::Sprite disableButtonSprite;
  platform::Sprite enableButtonSprite;
  platform::Sprite autoRunningButtonSprite;
  platform::Ref<platform::Toggle> spinSpeed_X1;
  platform::Ref<platform::Toggle> spinSpeed_X2;
  platform::Ref<platform::Toggle> spinSpeed_QS;
  platform::Ref<platform::Node> autoMenu;

  int autoSpinRestNum = 0;
  AUTO_SPEED_TYPE autoType = AUTO_SPEED_TYPE::X1;
  bool autoDuringValidPeriod = true;
  bool autoForcedTermination = false;

  void Start() override;

  void AutoButtonPush() override;
  void AutoMenuSelectPush(int autoSpinValue) override;
  void StartRotate() override;
  void EndRotate(bool inFreeSpin) override;
  void NotEnoughMedals() override;
  void FreeSpinEnd() override;

  int GetAutoSpinRestNum() const override { return autoSpinRestNum; }
  bool IsQuickSpin() const override { return autoType == AUTO_SPEED_TYPE::QUICK_SPIN; }
  AUTO_SPEED_TYPE GetAutoSpeedType() const { return autoType; }
  bool GetDuringValidPeriod() const override { return autoDuringValidPeriod; }
  bool IsAutoForcedTermination() const override { return autoForcedTermination; }
  void ResetAutoForcedTerminationState() override { autoForcedTermination = false; }
  bool MenuOpen() const;
  bool Interactable() const { return look_.Interactable(); }

 private:
  void Enable() const;
  void Disable() const;
  void ResetAuto();
  void ShowCount(bool on);
  void SetTimeScale(float scale);

  ControlLook look_;
};

}  // namespace tomira
