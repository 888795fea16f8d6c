// The desktop's platform services: the app's data folder, screen capture
// through the renderer, share, opening an https address in the system
// browser, the clipboard and network reachability.
//
// The desktop has no share sheet: Share saves the picture into the user's
// pictures folder ("<pictures>/tomira/"), copies the text and the link to
// the clipboard for pasting into any app, and says so in a toast.
// Reachability is the local network while any interface other than the
// loopback is up with an address, else none (a desktop has no carrier data).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/platform_services.hpp"

namespace tomira::platform::sdl {

// The app's persistent data folder, ending in '/', created if missing
// (under $XDG_DATA_HOME or ~/.local/share on Linux). Empty when there is none.
std::string DataFolder(const std::string& organisation, const std::string& application);

// Hands an https address to the system browser; false (and a log line)
// when that fails or the address is anything else.
bool OpenUrl(const std::string& url);

bool SetClipboardText(const std::string& text);
std::string ClipboardText();

// Local network when an interface other than the loopback is up and has an
// address; none otherwise.
NetworkReachability DesktopReachability();

// Where shared pictures go: $XDG_PICTURES_DIR, else ~/Pictures; empty when
// neither is known.
std::filesystem::path PicturesFolder();

struct SdlServicesConfig {
  std::string dataFolder;  // ends in '/'; "" for none
  std::string appVersion;
  // The renderer's "write the next drawn frame to this path as a PNG".
  std::function<void(const std::string& path)> requestCapture;
  std::function<void(const std::string& message)> toast;
  std::filesystem::path picturesFolder = PicturesFolder();
};

class SdlPlatformServices final : public PlatformServices {
 public:
  explicit SdlPlatformServices(SdlServicesConfig config);

  std::string DataFolder() const override { return config_.dataFolder; }
  std::shared_ptr<const CaptureStatus> CaptureScreen(std::string_view fileName) override;
  bool Share(const ShareContent& content) override;
  bool OpenUrl(std::string_view url) override { return sdl::OpenUrl(std::string(url)); }
  bool SetClipboardText(std::string_view text) override { return sdl::SetClipboardText(std::string(text)); }
  std::string ClipboardText() const override { return sdl::ClipboardText(); }
  NetworkReachability Reachability() const override { return DesktopReachability(); }
  std::string AppVersion() const override { return config_.appVersion; }

  // At the start of every frame (an engine frame hook): captures asked for
  // before the last frame was drawn are finished.
  void OnFrame();

 private:
  struct Pending {
    std::string path;
    std::function<void(bool)> done;
    bool drawn = false;  // a frame was drawn since the request
  };
  SdlServicesConfig config_;
  CaptureRequests requests_;
  std::vector<Pending> pending_;
};

}  // namespace tomira::platform::sdl
