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

  platform::Ref<platform::Text> messageArea;
  std::vector<platform::Ref<HelpTargetButton>> targetButtons;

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
  platform::Ref<SoundManager> _soundManager;
};

class HelpTargetButton : public platform::Component {
 public:
  platform::Ref<HelpCanvas> helpCanvas;
  HelpCanvas::HelpTarget targetTag = HelpCanvas::HelpTarget::Home;

  HelpCanvas::HelpTarget TargetTag() const { return targetTag; }
  void OnTap();
  void SetCursor(bool on);

 private:
  platform::Image* _image = nullptr;
};

class HelpButton : public platform::Component {
 public:
  platform::Ref<platform::Node> helpButton;  // this object when unset
  platform::Ref<HelpCanvas> helpCanvas;

  void Start() override;
  void Push();
  void HelpButtonVisivle();
  void HelpButtonInvisivle();
  void DeactiveHelpButton();
  void ActivateHelpButton();

 private:
  platform::Node* Control() { return helpButton.OrIfUnset(&GetNode()); }
};

}  // namespace tomira
