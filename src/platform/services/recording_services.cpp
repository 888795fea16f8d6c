/*
 * Answers the game's platform calls from plain fields and notes them in vectors. A capture takes
 * two steps: CaptureScreen hands the name to requests_, whose callback queues a path and a
 * completion in pending_, and CompletePendingCaptures later writes the picture and reports how it
 * went. Sharing, links, clipboard and reachability are settled within the call itself.
 */
#include "platform/services/recording_services.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/log/log.hpp"

namespace tomira::platform {
namespace {

// A 1 x 1 transparent PNG: what a headless "screen" looks like.
constexpr std::array<std::uint8_t, 68> kTinyPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00,
    0x01, 0x7a, 0x5e, 0xab, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

bool WriteWhole(const std::string& path) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(kTinyPng.data()), static_cast<std::streamsize>(kTinyPng.size()));
    if (!out) return false;
  }
  // The block above has closed the stream, so its buffer is written out before the file takes its
  // final name.
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

}  // namespace

RecordingPlatformServices::RecordingPlatformServices()
    : requests_([this](const std::string& path, std::function<void(bool)> done) {
        pending_.push_back(Pending{path, std::move(done)});
      }) {}

std::shared_ptr<const CaptureStatus> RecordingPlatformServices::CaptureScreen(std::string_view fileName) {
  std::shared_ptr<const CaptureStatus> status = requests_.Request(dataFolder, fileName);
  if (!status->path.empty()) captures.push_back(status->path);
  return status;
}

void RecordingPlatformServices::CompletePendingCaptures() {
  // Taking the list first lets a completion ask for another capture: that one lands in the emptied
  // pending_ and waits for the next call.
  std::vector<Pending> due = std::move(pending_);
  pending_.clear();
  // capturesWork is read here, not at the request, so a test may change it in between.
  for (Pending& p : due) p.done(capturesWork && WriteWhole(p.path));
}

bool RecordingPlatformServices::Share(const ShareContent& content) {
  if (!content.picturePath.empty() && !std::filesystem::is_regular_file(content.picturePath)) {
    Log("share: no picture at " + content.picturePath);
    return false;
  }
  // Recorded even when shareWorks is false, so a test can see the attempt that failed.
  shares.push_back(content);
  return shareWorks;
}

bool RecordingPlatformServices::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    // Only the log line is cut to 80 characters; refusedUrls keeps the whole address.
    Log("open url: refused \"" + std::string(url.substr(0, 80)) + "\" (only https addresses open)");
    refusedUrls.emplace_back(url);
    return false;
  }
  openedUrls.emplace_back(url);
  return true;
}

bool RecordingPlatformServices::SetClipboardText(std::string_view text) {
  clipboard = text;
  return true;
}

NetworkReachability RecordingPlatformServices::Reachability() const {
  ++reachabilityQueries;
  return reachability;
}

}  // namespace tomira::platform
