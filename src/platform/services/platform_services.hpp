// Platform services for game code: the app's data folder, screen capture,
// share, opening a web address, the clipboard, network reachability and the
// app version. Game code reaches them through World::Services() and never
// calls a backend itself.
//
// Backends: SdlPlatformServices (the desktop, sdl/platform_services.hpp)
// and RecordingPlatformServices (headless: every call is recorded so tests
// can check what the game asked for). Everything runs on the main thread.
//
// Screen capture: CaptureScreen("screenshot.png") asks for the next drawn
// frame to be written as a PNG into the data folder. The file appears whole
// (written under a temporary name, then renamed) when it is ready; the
// returned status says when it is done and how it went, so a caller can
// poll either the file or the status. An old file of that name is removed
// first, so what appears is always this capture.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tomira::platform {

enum class NetworkReachability : int { None = 0, CarrierData = 1, LocalNetwork = 2 };

struct ShareContent {
  std::string text;
  std::string link;
  std::string picturePath;  // a file (usually a capture); empty for none
};

struct CaptureStatus {
  enum class State : int { Pending, Written, Failed };
  State state = State::Pending;
  std::string path;  // where the picture goes
  bool Done() const { return state != State::Pending; }
  bool Written() const { return state == State::Written; }
};

// How a backend captures: write the next frame it draws to `path` as a
// PNG (temporary name, then rename) and call `done` with the outcome once
// it is known, on the main thread.
using CaptureBackend = std::function<void(const std::string& path, std::function<void(bool written)> done)>;

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  // The app's persistent data folder, ending in '/'; empty when there is none.
  virtual std::string DataFolder() const = 0;

  // Captures the next drawn frame to DataFolder() + fileName. A plain file
  // name only (no folders, not hidden); anything else, or no data folder,
  // fails at once with a log line.
  virtual std::shared_ptr<const CaptureStatus> CaptureScreen(std::string_view fileName) = 0;

  // Hands text, link and picture to the platform's share function. False
  // (and a log line) when nothing could be shared.
  virtual bool Share(const ShareContent& content) = 0;

  // Opens an https address in the system browser or store; anything else
  // is refused with a log line.
  virtual bool OpenUrl(std::string_view url) = 0;

  virtual bool SetClipboardText(std::string_view text) = 0;
  virtual std::string ClipboardText() const = 0;

  virtual NetworkReachability Reachability() const = 0;

  virtual std::string AppVersion() const = 0;
};

// Whether an address may be opened: https with a host, no spaces or
// control characters.
bool IsOpenableUrl(std::string_view url);

// Whether a capture name is a plain file name inside the data folder.
bool IsPlainFileName(std::string_view name);

// The capture bookkeeping both backends share: checks the name, removes an
// old file, hands the request to the backend and keeps the status.
class CaptureRequests {
 public:
  explicit CaptureRequests(CaptureBackend backend = {}) : backend_(std::move(backend)) {}
  void SetBackend(CaptureBackend backend) { backend_ = std::move(backend); }
  bool HasBackend() const { return static_cast<bool>(backend_); }
  std::shared_ptr<const CaptureStatus> Request(const std::string& dataFolder, std::string_view fileName);

 private:
  CaptureBackend backend_;
};

}  // namespace tomira::platform
