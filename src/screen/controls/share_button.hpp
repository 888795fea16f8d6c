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

  // The settings key of the game's store page; without it, kDefaultStoreLink.
  static constexpr const char* kStoreLinkKey = "store_link";
  static constexpr const char* kDefaultStoreLink = "https://tomira.example/store";

  std::string shareText = "#ベルノア \n#Velunoa \n";
  // The scene's store link, used when the setting is not there; a link is
  // shared only when it is an https address.
  std::string storeLink = kDefaultStoreLink;
  // The setting when there is one, else storeLink.
  std::string StoreLink() const;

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
