// The headless platform services: nothing leaves the process. Every call
// is recorded so tests can check what the game asked for, and the answers
// (data folder, reachability, whether captures work) are set by the test.
//
// Captures complete at the next frame (the runner calls
// CompletePendingCaptures from a frame hook): when they work, a small
// valid PNG is written at the path (temporary name, then rename), so code
// that waits for the file sees it appear as on a device.
#pragma once

#include <string>
#include <vector>

#include "platform/services/platform_services.hpp"

namespace tomira::platform {

class RecordingPlatformServices final : public PlatformServices {
 public:
  RecordingPlatformServices();

  // --- what the test sets ---
  std::string dataFolder;  // "" for none; should end in '/'
  NetworkReachability reachability = NetworkReachability::LocalNetwork;
  bool capturesWork = true;
  bool shareWorks = true;
  std::string appVersion = "0.0.0";

  // --- what the game did ---
  std::vector<std::string> captures;  // paths asked for
  std::vector<ShareContent> shares;
  std::vector<std::string> openedUrls;  // accepted ones
  std::vector<std::string> refusedUrls;
  std::string clipboard;
  mutable int reachabilityQueries = 0;

  std::string DataFolder() const override { return dataFolder; }
  std::shared_ptr<const CaptureStatus> CaptureScreen(std::string_view fileName) override;
  bool Share(const ShareContent& content) override;
  bool OpenUrl(std::string_view url) override;
  bool SetClipboardText(std::string_view text) override;
  std::string ClipboardText() const override { return clipboard; }
  NetworkReachability Reachability() const override;
  std::string AppVersion() const override { return appVersion; }

  // Finishes the captures asked for so far (the frame they wait for was drawn).
  void CompletePendingCaptures();
  std::size_t PendingCaptures() const { return pending_.size(); }

 private:
  struct Pending {
    std::string path;
    std::function<void(bool)> done;
  };
  CaptureRequests requests_;
  std::vector<Pending> pending_;
};

}  // namespace tomira::platform
