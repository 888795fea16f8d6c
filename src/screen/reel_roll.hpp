// ReelRoll: the slot screen's spin driver, on "System" beside the reel
// machine. It starts a spin (draw, money check, saved play position, reels),
// runs the result once the reels have stopped, plays a free-spin series on
// the plain reels with its medals credited, and switches the controls. One
// spin at a time: from the start until its result sequence ends, a press
// that would start another spin only sets the skip flags.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.hpp"
#include "screen/result_presentation.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Node;
class Text;
}  // namespace tomira::platform

namespace tomira::reels {
class ReelRollComponent;
}

namespace tomira {

class AutoPlayControl;
class BetButton;
class LotteryManager;
class LotteryManagerComponent;
class MedalShortageNotice;
class SoundManager;
class SpinButton;

class ReelRoll : public platform::Component {
 public:
  enum class SEQUENCE_TYPE : int { DEFAULT, SPIN, SPIN_RESULT_COUNT, SPIN_RESULT_LINE, MAX };
  static constexpr int kSpaceKey = 32;

  // Configured in the scene; any may be missing.
  platform::Node* homeButton = nullptr;
  platform::Node* helpButton = nullptr;
  platform::Node* paysButton = nullptr;
  platform::Node* getMedalsButton = nullptr;
  platform::Node* timeBonusButton = nullptr;
  platform::Node* shareButton = nullptr;
  platform::Node* notEnoughMedalsPopup = nullptr;
  platform::Node* effectLoop = nullptr;
  platform::Node* effectKettei = nullptr;
  // Where the game says what keeps it from going on (saving fails, no medals).
  platform::Text* messageText = nullptr;
  platform::Node* messagePanel = nullptr;  // shown with the message

  void Awake() override;
  void Start() override;
  void Update() override;

  void PushSpinButton();
  void PushSkipButton();
  // Arms auto play through the auto button's menu, then spins (or, while a
  // spin runs, lets the driver start the next one when it ends).
  void PushAutoMenu(int autoSpinValue);
  // Stops auto play when it runs, else opens or closes the menu.
  void PushAutoButton(int autoSpinValue);
  // True when a spin started.
  bool StartRotate();

  void DeactiveButtons();
  void ActivateButtons();
  void VisibleButtons();
  void InvisibleButtons();

  SEQUENCE_TYPE Sequence() const;
  // From a spin's start until its whole result sequence has ended.
  bool Busy() const { return busy_; }
  int SpinsStarted() const { return spinsStarted_; }
  ResultFlags& Flags() { return flags_; }
  ResultPresentation& Result() { return result_; }
  LotteryManager* Lottery();

 private:
  platform::Task ShowResult();
  platform::Task ResumeSeries(bool shotsOwed, bool settleOwed);
  platform::Task FreeSpinSeries(bool begin);
  platform::Task TakeShots();
  platform::Task SettleSeries();
  platform::Task WaitWhileSavingFails();
  bool TryStart();
  void ShowMessage(const std::string& text);
  void CallOn(platform::Node* node, const char* method);
  bool AutoRemains() const;
  bool QuickSpin() const;
  int Language() const;

  reels::ReelRollComponent* reels_ = nullptr;
  SoundManager* sound_ = nullptr;
  LotteryManagerComponent* lottery_ = nullptr;
  SpinButton* spinButton_ = nullptr;
  BetButton* betButton_ = nullptr;
  AutoPlayControl* auto_ = nullptr;
  MedalShortageNotice* notice_ = nullptr;
  platform::Node* skipButton_ = nullptr;
  ResultPresentation result_;
  ResultFlags flags_;
  SEQUENCE_TYPE rs_ = SEQUENCE_TYPE::DEFAULT;
  bool busy_ = false;
  bool presenting_ = false;
  bool inSeries_ = false;
  bool nextSpinArmed_ = false;
  int spinsStarted_ = 0;
  std::string message_;
};

// "ReelRoll" with its fields and the methods controls bind to.
void RegisterReelRoll(platform::ComponentRegistry& registry);

}  // namespace tomira
