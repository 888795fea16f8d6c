// The share control: captures the screen for this tap and hands the
// picture, a short text and the store link to the platform's share
// function (World::Services()). Without a data folder, or when the capture
// fails or does not appear within 4 s of real time, nothing is shared.
#pragma once

#include <string>

#include "platform/scene/component.hpp"

namespace tomira::platform {
class Button;
class Image;
class Text;
}  // namespace tomira::platform

namespace tomira {

class ShareButton : public platform::Component {
 public:
  static constexpr const char* kCaptureFile = "screenshot.png";
  static constexpr double kCaptureTimeoutSeconds = 4.0;

  std::string shareText = "#ベルノア \n#Velunoa \n";
  // The game's store page; shared only when it is an https address.
  std::string storeLink = "https://tomira.example/store";

  void Awake() override;
  // A share cut short by the object being hidden leaves the control usable.
  void OnEnable() override;

  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  void OnTap();
  bool Sharing() const { return IsTaskRunning(task_); }

 private:
  void SetShown(bool on);
  void SetInteractable(bool on);
  platform::Task ShareTask();

  platform::Ref<platform::Button> button_;
  platform::Ref<platform::Image> image_;
  platform::Ref<platform::Text> text_;
  platform::TaskHandle task_;
};

}  // namespace tomira
