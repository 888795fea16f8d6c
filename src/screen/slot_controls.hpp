// The slot screen's own controls around the reels: the spin button, the
// bet buttons and the skip marker. They hold no game rules: the spin
// driver (ReelRoll) decides when a spin starts and ends and switches them.
// The auto button and the pop-ups are reached through the two small
// interfaces below, so the driver works with or without them.
#pragma once

#include "outcome/machine.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {
class Button;
class ComponentRegistry;
class Image;
class Node;
}  // namespace tomira::platform

namespace tomira {

class SaveManager;
class UIText;

// What the spin driver asks of the auto button.
class AutoPlayControl {
 public:
  virtual ~AutoPlayControl() = default;
  virtual void AutoButtonPush() = 0;
  virtual void AutoMenuSelectPush(int autoSpinValue) = 0;
  virtual bool IsAutoForcedTermination() const = 0;
  virtual void ResetAutoForcedTerminationState() = 0;
  virtual bool GetDuringValidPeriod() const = 0;
  virtual void StartRotate() = 0;
  virtual void EndRotate(bool inFreeSpin) = 0;
  virtual void NotEnoughMedals() = 0;
  virtual void FreeSpinEnd() = 0;
  virtual int GetAutoSpinRestNum() const = 0;
  virtual bool IsQuickSpin() const = 0;
};

// The "not enough medals" pop-up.
class MedalShortageNotice {
 public:
  virtual ~MedalShortageNotice() = default;
  virtual void NotEnoughMedal() = 0;
};

class SpinButton : public platform::Component {
 public:
  platform::Ref<platform::Node> spinButtonObject;  // its own object when unset
  platform::Sprite enableButtonSprite;
  platform::Sprite disableButtonSprite;
  platform::Sprite freespinButtonSprite;

  void Start() override;

  void OnSpin(SPIN_STATE state);
  void OnSpinEnd() { Enable(); }
  void SetInteractOnFreeSpinGetPerformance() { Disable(); }
  void OnFreeSpinGetPerformance() { FreeSpinLook(); }
  void OnFreeSpinLastJudge() { FreeSpinLook(); }
  void OnFreeSpinLastJudgeEnd() { Enable(); }
  void FreespinFinishedSwitchNormalDisableButtonSprite();

  bool Interactable() const;

 private:
  void Find();
  void Set(bool interactable, const platform::Sprite& look);
  void Enable() { Set(true, enableButtonSprite); }
  void Disable() { Set(false, disableButtonSprite); }
  void FreeSpinLook() { Set(false, freespinButtonSprite); }

  platform::Ref<platform::Button> button_;
  platform::Ref<platform::Image> image_;
};

class BetButton : public platform::Component {
 public:
  static constexpr int kMaxBetIdx = 14;

  platform::Ref<platform::Node> subtractButton;
  platform::Ref<platform::Node> addButton;
  platform::Ref<platform::Node> subtractButtonArea;
  platform::Ref<platform::Node> addButtonArea;
  int betIdx = 0;

  void Start() override;

  void pushAdd();
  void pushSubtract();
  void BetButtonInvisivle();
  void BetButtonVisivle() { UpdateView(); }

 private:
  SaveManager* Save();
  void UpdateView();
  void ApplyBet();

  platform::Ref<UIText> uiText_;
};

// Marks the skip control; the driver shows, hides and hears it.
class SkipButton : public platform::Component {};

// Registers "SpinButton", "BetButton" and "SkipButton".
void RegisterSlotControls(platform::ComponentRegistry& registry);

}  // namespace tomira
