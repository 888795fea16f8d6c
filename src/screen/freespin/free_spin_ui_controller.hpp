// FreeSpinUIController: sequences the free-spin screens on their own
// camera: the award panel sliding in, the award display, the hand-over to
// the prize selection, and the TOMIRA CHANCE panel at the end. The spin
// driver polls its flags to time its music and its next spin.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.hpp"

namespace tomira::platform {
class AudioSource;
class Node;
}  // namespace tomira::platform

namespace tomira {
class LotteryManagerComponent;
}

namespace tomira::freespin {

class AddFreeSpinGameCount;
class BonusPayRoulette;
class FinishFreeSpin;
class FreeSpinUI;

class FreeSpinUIController : public platform::Component {
 public:
  static constexpr float kSlideSeconds = 0.75f;
  static constexpr const char* kCameraPath = "Camera_Objects/FreeSpinInCamera";
  static constexpr const char* kFreeSpinUIPath = "GameUI_Canvas_front/FreeSpinUIBase";
  // How long a step waits on another screen part before it logs and goes on.
  static constexpr double kPartTimeout = 10.0;

  // ---- configured in the scene ----
  platform::Ref<platform::Node> StartFreeSpinObj;
  platform::Ref<platform::Node> TomiraChanceObj;
  platform::Ref<platform::AudioSource> voicePlayer;
  std::vector<std::string> voice;  // element 1 when the end screen has finished
  platform::Ref<platform::Node> SkipButtonObj;
  platform::Ref<platform::Node> HideButton;
  platform::Ref<platform::Node> TomiraHideButton;
  platform::Ref<AddFreeSpinGameCount> addFreeSpinGameCount;
  platform::Ref<FinishFreeSpin> finishFreeSpin;
  platform::Ref<platform::Node> resultWaku;
  float ScreenHead = 640.0f;

  void Start() override;

  void Show();
  void TomiraChanceBGShow();
  void TomiraChanceBGHide();
  void Hide();
  // The award display's skip control.
  void SkipAddFreespin();

  bool GetShowMoveEndFlg() const { return showMoveEnd; }
  bool GetFreeSpinUICloseCall() const { return CallHide; }
  bool GetFreeSpinUIClosed() const { return UIClosed; }
  bool GetBonusPayRouletteShowNow() const { return bonusPayRouletteShowNow; }
  bool GetChangeBgmPermitte() const { return changeBgmPermitte; }
  FreeSpinUI* GetFreeSpinUI() const;

 private:
  void FindParts();
  void CameraOn(bool on);
  void Slide(platform::Node* panel, float y, bool closeAfter);
  void ShowMoveEnd();
  void HideMoveEnd();
  void StartSequence();
  platform::Task AwardFlow();
  platform::Task EndFlow();

  platform::Ref<platform::Node> FreeSpinInCamera;
  platform::Ref<BonusPayRoulette> bonusPayRoulette;
  platform::Ref<FreeSpinUI> freeSpinUI;
  platform::Ref<LotteryManagerComponent> lotmanager_;
  platform::TaskHandle sequence_;
  bool CallHide = false;
  bool UIClosed = true;
  bool showMoveEnd = false;
  bool changeBgmPermitte = false;
  bool bonusPayRouletteShowNow = false;
  bool found_ = false;
};

}  // namespace tomira::freespin
