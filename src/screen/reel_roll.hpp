// ReelRoll: the slot screen's spin driver, on "System" beside the reel
// machine. It starts a spin (draw, money check, saved play position, reels),
// runs the result once the reels have stopped, and then the feature step:
// the free-spin award with its prize selection, the free spins one after
// the other, the free-spin total and the TOMIRA CHANCE roulette at the end,
// and the return to normal play. One spin at a time: from the start until
// its whole sequence ends, a press that would start another spin only sets
// the skip flags.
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

namespace tomira::freespin {
class FreeSpinUI;
class FreeSpinUIController;
}  // namespace tomira::freespin

namespace tomira {

class AutoPlayControl;
class BetButton;
class LotteryManager;
class LotteryManagerComponent;
class MedalShortageNotice;
class PayCount;
class SoundManager;
class SpinButton;

class ReelRoll : public platform::Component {
 public:
  enum class SEQUENCE_TYPE : int { DEFAULT, SPIN, SPIN_RESULT_COUNT, SPIN_RESULT_LINE, MAX };
  static constexpr int kSpaceKey = 32;
  // How long a step waits on another object before it logs and goes on.
  static constexpr double kWaitTimeout = 10.0;

  // Configured in the scene; any may be missing.
  platform::Ref<platform::Node> homeButton;
  platform::Ref<platform::Node> helpButton;
  platform::Ref<platform::Node> paysButton;
  platform::Ref<platform::Node> getMedalsButton;
  platform::Ref<platform::Node> timeBonusButton;
  platform::Ref<platform::Node> shareButton;
  platform::Ref<platform::Node> notEnoughMedalsPopup;
  platform::Ref<platform::Node> effectLoop;
  platform::Ref<platform::Node> effectKettei;
  platform::Ref<platform::Node> freespinTitle;       // shown when free spins begin
  platform::Ref<platform::Node> freespinTotal;       // the free-spin total's logo
  platform::Ref<PayCount> freespinTotalNumber;       // and its number
  platform::Ref<platform::Node> freespinTotalSkip;   // the skip control of the total
  // Where the game says what keeps it from going on (saving fails, no medals).
  platform::Ref<platform::Text> messageText;
  platform::Ref<platform::Node> messagePanel;  // shown with the message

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
  void SkipFreespinTotal();
  // True when a spin started.
  bool StartRotate();

  // Resuming an interrupted game (called by the slot scene's restore). No
  // spin starts between HoldForRestore and ReleaseRestore.
  void HoldForRestore() { heldForRestore_ = true; }
  void ReleaseRestore() { heldForRestore_ = false; }
  void ShatekiIn();
  void FreeSpinIn();
  // Runs the feature step of the saved play position as a frame task.
  void StartAnyMiniGameActivate();
  // Starts the next free spin after `seconds`, as the restore asks.
  void StartRotateAfter(double seconds);

  void DeactiveButtons();
  void ActivateButtons();
  void VisibleButtons();
  void InvisibleButtons();

  SEQUENCE_TYPE Sequence() const;
  // From a spin's start until its whole sequence has ended, and until the
  // restore at scene start has run.
  bool Busy() const { return busy_ || heldForRestore_; }
  int SpinsStarted() const { return spinsStarted_; }
  bool AnyMiniGameActivateNow() const { return anyMiniGameActivateNow; }
  bool FreeSpinTotalShowNow() const { return freeSpinTotalShowNow; }
  ResultFlags& Flags() { return flags_; }
  ResultPresentation& Result() { return result_; }
  LotteryManager* Lottery();

 private:
  enum class TOTAL_SEQUENCE : int { COUNT, SHOW };

  platform::Task ShowResult();
  platform::Task FeatureThenNext(bool pressedDuringResult);
  platform::Task AnyMiniGameActivate(bool pressedDuringResult);
  platform::Task FreeSpinAward(bool begin);
  platform::Task FreeSpinFinish();
  platform::Task FreeSpinTotalShow();
  platform::Task FreeSpinInTomiraVoicePlay();
  platform::Task RotateAfter(double seconds);
  platform::Task WaitWhileSavingFails();
  platform::Task WaitFor(std::function<bool()> done, double seconds, std::string what);
  bool TryStart();
  void ShowMessage(const std::string& text);
  void CallOn(platform::Node* node, const char* method);
  void PlaySound(int clip, bool loop);
  void StopSound(int source);
  void SetSymbolMode(bool freeSpin);
  bool AutoRemains() const;
  bool QuickSpin() const;
  bool InFreeSpins();
  int Language() const;
  freespin::FreeSpinUI* FreeSpinUI() const;

  platform::Ref<reels::ReelRollComponent> reels_;
  platform::Ref<SoundManager> sound_;
  platform::Ref<LotteryManagerComponent> lottery_;
  platform::Ref<SpinButton> spinButton_;
  platform::Ref<BetButton> betButton_;
  platform::Ref<platform::Node> skipButton_;
  platform::Ref<freespin::FreeSpinUIController> freeSpinScreens_;
  platform::Ref<freespin::FreeSpinUI> freeSpinUI_;
  AutoPlayControl* auto_ = nullptr;
  MedalShortageNotice* notice_ = nullptr;
  ResultPresentation result_;
  ResultFlags flags_;
  SEQUENCE_TYPE rs_ = SEQUENCE_TYPE::DEFAULT;
  TOTAL_SEQUENCE totalSequence_ = TOTAL_SEQUENCE::COUNT;
  bool busy_ = false;
  bool heldForRestore_ = false;
  bool presenting_ = false;
  bool nextSpin_ = false;
  bool anyMiniGameActivateNow = false;
  bool freeSpinTotalShowNow = false;
  bool skipTotalCountup = false;
  bool skipShowTotal = false;
  int spinsStarted_ = 0;
  std::string message_;
};

// "ReelRoll" with its fields and the methods controls bind to.
void RegisterReelRoll(platform::ComponentRegistry& registry);

}  // namespace tomira
