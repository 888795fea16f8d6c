// A slot screen's controls without the reels, and a stand-in spin driver
// that keeps the driver's side of the controls' protocol: a spin runs for a
// few frames, then its result counts up for a few more; it is busy all that
// time and starts an armed auto spin only when the sequence has ended.
#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "screen/controls/auto_button.hpp"
#include "screen/controls/home_button.hpp"
#include "platform/ui/controls.hpp"

namespace tomira::testing {

// Drives the controls through Idle, Spin and Count in place of the reels. Presses enter through
// PushSpinButton and PushAutoMenu, which start a sequence only when none runs; Update then counts
// frames and moves the phase on. At the end of the count it either starts the next auto spin or
// gives the home control back.
class StandInDriver : public platform::Component {
 public:
  // Both lengths are counted in Update calls: a full sequence takes 10 + 30 = 40 of them.
  static constexpr int kSpinFrames = 10;
  static constexpr int kCountFrames = 30;

  int spinsStarted = 0;
  // Stays 0 as long as each caller of StartRotate makes sure that the driver is free first.
  int overlappingStarts = 0;  // starts while a sequence ran
  // True exactly while phase_ is Count, so that a test can tell the count from the spin; Running()
  // covers both.
  bool counting = false;

  // The scene must contain these three objects with their components, since the results are used
  // without a null check. The pushes and Update rely on these pointers, so Start has to run before
  // the first spin.
  void Start() override {
    platform::World& w = GetWorld();
    autoButton_ = w.Find("GameUI_Canvas_buttons/AutoButton")->GetComponent<AutoButton>();
    home_ = w.Find("GameUI_Canvas_buttons/HomeButton")->GetComponent<HomeButton>();
    spin_ = w.Find("GameUI_Canvas_buttons/SpinButton")->GetComponent<platform::Button>();
  }
  void PushSpinButton() {
    // The spin button is live again during the count, so a press can arrive then; busy_ makes it
    // do nothing.
    if (!busy_) StartRotate();
  }
  // The auto button has taken the count; a running sequence starts the
  // next spin itself when it ends.
  void PushAutoMenu(int) {
    // The number is ignored because the menu buttons in the scene call AutoMenuSelectPush first
    // and this method second. If a sequence is running, Update finds the armed count when the
    // sequence ends.
    if (!busy_) StartRotate();
  }
  bool Running() const { return busy_; }

  void Update() override {
    // This counts on while idle too, which does no harm because StartRotate sets it back to 0.
    ++frames_;
    // StartRotate leaves frames_ at 0, so the tenth Update after it ends the spin. The else-if
    // below allows one phase change per Update.
    if (phase_ == Phase::Spin && frames_ >= kSpinFrames) {
      // The auto button hears of the end of the spin before ActivateButtons asks it for the rest
      // count.
      autoButton_->EndRotate(false);
      spin_->SetInteractable(true);
      // With no auto spins left, the home control comes back here already, while the result is
      // still counting and busy_ is still true.
      ActivateButtons();
      phase_ = Phase::Count;
      counting = true;
      // Without this reset the count would begin at 10 and end after 20 frames instead of 30.
      frames_ = 0;
    } else if (phase_ == Phase::Count && frames_ >= kCountFrames) {
      phase_ = Phase::Idle;
      counting = false;
      // Has to be cleared before StartRotate below, or each chained auto spin would be recorded as
      // an overlapping start.
      busy_ = false;
      // The rest count is read only now, so an auto spin armed during the count starts here, and
      // one cancelled during it does not.
      if (autoButton_->GetAutoSpinRestNum() > 0) {
        StartRotate();
      } else {
        // Needed although the end of the spin made the same call: if auto spins were left then and
        // were cancelled during the count, that call returned early and the home control is still
        // off.
        ActivateButtons();
      }
    }
  }

 private:
  enum class Phase { Idle, Spin, Count };
  // Leads into Spin from a press or from the end of a count. It does not refuse to run when busy;
  // it records the overlap and starts over, so the check belongs to the callers.
  void StartRotate() {
    if (busy_) ++overlappingStarts;
    ++spinsStarted;
    autoButton_->StartRotate();
    spin_->SetInteractable(false);
    // Also covers a chained spin: the home control may have come back during the count before auto
    // play was armed.
    home_->DeactiveHomeButton();
    phase_ = Phase::Spin;
    busy_ = true;
    // Drops whatever was counted while idle, so that the spin gets its full 10 frames.
    frames_ = 0;
  }
  void ActivateButtons() {
    // Between auto spins the home control stays off, so it does not flicker on during each count.
    if (autoButton_->GetAutoSpinRestNum() > 0) return;
    home_->ActivateHomeButton();
  }

  Phase phase_ = Phase::Idle;
  // True from StartRotate to the end of the count, so it spans both Spin and Count.
  bool busy_ = false;
  int frames_ = 0;
  AutoButton* autoButton_ = nullptr;
  HomeButton* home_ = nullptr;
  platform::Button* spin_ = nullptr;
};

// Call this on the registry before kControlsScene is loaded, along with the registration of the
// controls and platform types the scene names.
inline void RegisterStandInDriver(platform::ComponentRegistry& r) {
  // These strings must match the "type" and "method" entries in the scene below; PushAutoMenu
  // takes the entry's "arg" as its int.
  r.Register<StandInDriver>("StandInDriver")
      .Method("PushSpinButton", &StandInDriver::PushSpinButton)
      .Method("PushAutoMenu", &StandInDriver::PushAutoMenu);
}

// Buttons sit apart so that every tap lands on its own control.
inline constexpr std::string_view kControlsScene = R"({
  "objects": [
    {"name": "SWP_SlotMachine", "children": [
      {"name": "AllReels", "components": [{"type": "StandInDriver"}]}]},
    {"name": "GameUI_Canvas_buttons", "components": [{"type": "Canvas"}], "children": [
      {"name": "SpinButton", "position": [200, 400, 0], "size": [80, 80], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "SWP_SlotMachine/AllReels", "method": "PushSpinButton"}]}}]},
      {"name": "AutoButton", "position": [100, 400, 0], "size": [60, 60], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "GameUI_Canvas_buttons/AutoButton", "method": "AutoButtonPush"}]}},
        {"type": "AutoButton", "fields": {
          "autoRestNum": "GameUI_Canvas_buttons/AutoButton/RestNum", "autoMenu": "GameUI_Canvas_buttons/AutoMenu",
          "spinSpeed_X1": "GameUI_Canvas_buttons/AutoMenu/X1", "spinSpeed_X2": "GameUI_Canvas_buttons/AutoMenu/X2",
          "spinSpeed_QS": "GameUI_Canvas_buttons/AutoMenu/QS"}}],
       "children": [{"name": "RestNum", "components": [{"type": "Text"}]}]},
      {"name": "AutoMenu", "active": false, "components": [{"type": "ToggleGroup"}], "children": [
        {"name": "Auto10", "position": [0, 100, 0], "size": [60, 40], "components": [
          {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "GameUI_Canvas_buttons/AutoButton", "method": "AutoMenuSelectPush", "arg": 10},
                                                    {"target": "SWP_SlotMachine/AllReels", "method": "PushAutoMenu", "arg": 10}]}}]},
        {"name": "Auto3", "position": [0, 200, 0], "size": [60, 40], "components": [
          {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "GameUI_Canvas_buttons/AutoButton", "method": "AutoMenuSelectPush", "arg": 3},
                                                    {"target": "SWP_SlotMachine/AllReels", "method": "PushAutoMenu", "arg": 3}]}}]},
        {"name": "X1", "position": [-100, 0, 0], "size": [40, 40], "components": [
          {"type": "Image"}, {"type": "Toggle", "fields": {"isOn": true, "group": "GameUI_Canvas_buttons/AutoMenu"}}]},
        {"name": "X2", "position": [0, 0, 0], "size": [40, 40], "components": [
          {"type": "Image"}, {"type": "Toggle", "fields": {"group": "GameUI_Canvas_buttons/AutoMenu"}}]},
        {"name": "QS", "position": [100, 0, 0], "size": [40, 40], "components": [
          {"type": "Image"}, {"type": "Toggle", "fields": {"group": "GameUI_Canvas_buttons/AutoMenu"}}]}]},
      {"name": "HomeButton", "position": [-250, -500, 0], "size": [50, 50], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "GameUI_Canvas_buttons/HomeButton", "method": "HomeButtonPush"}]}},
        {"type": "HomeButton", "fields": {"popup": "Popups/HomePopup", "popupText": "Popups/HomePopup/Message"}}]},
      {"name": "HelpButton", "position": [-150, -500, 0], "size": [50, 50], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "GameUI_Canvas_buttons/HelpButton", "method": "Push"}]}},
        {"type": "HelpButton", "fields": {"helpCanvas": "Help"}}]},
      {"name": "PaysButton", "position": [-50, -500, 0], "size": [50, 50], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "GameUI_Canvas_buttons/PaysButton", "method": "PaysTableOnPush"}]}},
        {"type": "PaysButton", "fields": {"paysObject": "Pays"}}]}]},
    {"name": "Popups", "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}}], "children": [
      {"name": "HomePopup", "active": false, "size": [600, 400], "components": [{"type": "Image"}], "children": [
        {"name": "Message", "components": [{"type": "Text"}]},
        {"name": "Close", "position": [0, 150, 0], "size": [80, 40], "components": [
          {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "GameUI_Canvas_buttons/HomeButton", "method": "HomePopupClosePush"}]}}]}]},
      {"name": "NotEnough", "components": [{"type": "NotEnoughMedalsPopup", "fields": {
          "popup": "Popups/NotEnough/Popup", "text": "Popups/NotEnough/Popup/Message"}}],
       "children": [{"name": "Popup", "active": false, "size": [600, 400], "components": [{"type": "Image"}], "children": [
         {"name": "Message", "components": [{"type": "Text", "fields": {"text": "configured"}}]},
         {"name": "OK", "position": [0, 150, 0], "size": [80, 40], "components": [
           {"type": "Image"},
           {"type": "Button", "fields": {"onClick": [{"target": "Popups/NotEnough", "method": "PushOK"}]}}]}]}]}]},
    {"name": "Help", "components": [{"type": "Canvas", "fields": {"sortingOrder": 20}},
       {"type": "HelpCanvas", "fields": {"messageArea": "Help/Message"}}], "children": [
      {"name": "Blocker", "size": [2000, 2000], "components": [{"type": "Image"}]},
      {"name": "Message", "components": [{"type": "Text"}]},
      {"name": "SpinTarget", "position": [200, 400, 0], "size": [80, 80], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "Help/SpinTarget", "method": "OnTap"}]}},
        {"type": "HelpTargetButton", "fields": {"helpCanvas": "Help", "targetTag": 8}}]},
      {"name": "BetTarget", "position": [-200, 400, 0], "size": [80, 80], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "Help/BetTarget", "method": "OnTap"}]}},
        {"type": "HelpTargetButton", "fields": {"helpCanvas": "Help", "targetTag": 6}}]},
      {"name": "Close", "position": [0, -500, 0], "size": [80, 40], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "Help", "method": "Close"}]}}]}]},
    {"name": "Pays", "active": false, "components": [{"type": "Canvas", "fields": {"sortingOrder": 20}}], "children": [
      {"name": "Blocker", "size": [2000, 2000], "components": [{"type": "Image"}]},
      {"name": "Return", "position": [0, -500, 0], "size": [80, 40], "components": [
        {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [{"target": "GameUI_Canvas_buttons/PaysButton", "method": "ReturnPush"}]}}]}]}
  ]
})";

}  // namespace tomira::testing
