// The help screen: a modal page whose target buttons each explain one spot
// of the slot screen in the message area.
#pragma once

#include <vector>

#include "platform/scene/component.hpp"

namespace tomira::platform {
class Button;
class Image;
class Text;
}  // namespace tomira::platform

namespace tomira {

class HelpTargetButton;
class SoundManager;

class HelpCanvas : public platform::Component {
 public:
  enum class HelpTarget : int {
    Home = 0, GetMedal, TimeBonus, Win, Medals, Lines, Bet, TotalBet, Spin, Auto, Pays
  };

  platform::Text* messageArea = nullptr;
  std::vector<HelpTargetButton*> targetButtons;

  // Collects the targets, shows the first explanation and hides the page.
  void Prepare();
  void Open();
  void Close();
  void OnTapTargetButton(HelpTarget target);
  bool IsOpen() const;

 private:
  void Collect();
  void PlayOk();

  bool collected_ = false;
  SoundManager* _soundManager = nullptr;
};

class HelpTargetButton : public platform::Component {
 public:
  HelpCanvas* helpCanvas = nullptr;
  HelpCanvas::HelpTarget targetTag = HelpCanvas::HelpTarget::Home;

  HelpCanvas::HelpTarget TargetTag() const { return targetTag; }
  void OnTap();
  void SetCursor(bool on);

 private:
  platform::Image* _image = nullptr;
};

class HelpButton : public platform::Component {
 public:
  platform::Node* helpButton = nullptr;  // this object when unset
  HelpCanvas* helpCanvas = nullptr;

  void Start() override;
  void Push();
  void HelpButtonVisivle();
  void HelpButtonInvisivle();
  void DeactiveHelpButton();
  void ActivateHelpButton();

 private:
  platform::Node* Control() { return helpButton != nullptr ? helpButton : &GetNode(); }
};

}  // namespace tomira
