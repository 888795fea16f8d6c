/*
 * Runs one share at a time as a task spread over frames: a tap disables the button, captures the
 * screen, waits for the picture and passes it on. The button's state otherwise follows the image,
 * so a hidden control cannot be tapped. Each way out of the task restores that state, and OnEnable
 * does so for a task that was cut short.
 */
#include "screen/controls/share_button.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira {

void ShareButton::Awake() {
  button_ = GetNode().GetComponent<platform::Button>();
  image_ = GetNode().GetComponent<platform::Image>();
  text_ = GetNode().GetComponentInChildren<platform::Text>(true);
  if (button_ == nullptr) platform::Log("ShareButton: no button on " + GetNode().Path() + "; it cannot be tapped");
}

void ShareButton::OnEnable() {
  if (!Sharing()) SetInteractable(image_ == nullptr || image_->Enabled());
}

void ShareButton::SetShown(bool on) {
  if (image_ != nullptr) image_->SetEnabled(on);
  if (text_ != nullptr) text_->SetEnabled(on);
  // During a share only the visuals change here; ShareTask sets the button from the image when it
  // ends.
  if (!Sharing()) SetInteractable(on);
}

void ShareButton::SetInteractable(bool on) {
  if (button_ != nullptr) button_->SetInteractable(on);
}

void ShareButton::OnTap() {
  if (Sharing()) return;
  task_ = StartTask(ShareTask());
}

std::string ShareButton::StoreLink() const {
  const std::optional<std::string> saved = GetWorld().Settings().GetString(kStoreLinkKey);
  // An empty saved link counts as no setting.
  return saved && !saved->empty() ? *saved : storeLink;
}

platform::Task ShareButton::ShareTask() {
  SetInteractable(false);
  co_await platform::NextFrame();
  platform::PlatformServices& services = GetWorld().Services();
  if (services.DataFolder().empty()) {
    platform::Log("ShareButton: no data folder; nothing is shared");
    SetInteractable(image_ == nullptr || image_->Enabled());
    co_return;
  }
  // The capture removes an old file of the name itself, so only this tap's picture can appear.
  const std::shared_ptr<const platform::CaptureStatus> status = services.CaptureScreen(kCaptureFile);
  double elapsed = 0.0;
  while (!status->Done() && elapsed < kCaptureTimeoutSeconds) {
    co_await platform::NextFrame();
    // Unscaled time keeps the limit at 4 s of real time even when the game clock is slowed or
    // stopped; at 60 frames per second that is about 240 passes.
    elapsed += GetWorld().Clock().UnscaledDeltaTime();
  }
  std::error_code ec;
  // The error_code overload does not throw; a failed file check counts as no picture.
  if (status->Written() && std::filesystem::is_regular_file(status->path, ec)) {
    const std::string link = StoreLink();
    const bool https = link.rfind("https://", 0) == 0;
    if (!https) platform::Log("ShareButton: the store link is not an https address; shared without it");
    services.Share(platform::ShareContent{shareText, https ? link : std::string(), status->path});
  } else if (!status->Done()) {
    platform::Log("Sharing time out!: " + std::to_string(elapsed));
  } else {
    platform::Log("ShareButton: the screen could not be captured; nothing is shared");
  }
  SetInteractable(image_ == nullptr || image_->Enabled());
}

}  // namespace tomira
