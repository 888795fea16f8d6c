/*
 * Holds the checks and bookkeeping for services that do not depend on a backend: two pure tests on
 * addresses and file names, and the capture request. A request checks the name, the folder, the
 * old file and the backend in that order; the first failure is logged and returned as a status
 * that is already Failed.
 */
#include "platform/services/platform_services.hpp"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/log/log.hpp"

namespace tomira::platform {

bool IsOpenableUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  for (const char ch : url) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters;
    // the cast lets them through.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  const std::string_view rest = url.substr(kScheme.size());
  // Without a path, query or fragment this is npos and the host is all of `rest`. An '@' later in
  // the path is allowed.
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  // No credentials in the address ("https://trusted@evil"), and a host at all.
  return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
}

bool IsPlainFileName(std::string_view name) {
  // Refusing a leading dot also rules out "." and "..".
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\' || ch == ':') return false;
  }
  return true;
}

std::shared_ptr<const CaptureStatus> CaptureRequests::Request(const std::string& dataFolder, std::string_view fileName) {
  auto status = std::make_shared<CaptureStatus>();
  if (!IsPlainFileName(fileName)) {
    Log("capture: refused the file name \"" + std::string(fileName.substr(0, 80)) + "\" (a plain file name only)");
    status->state = CaptureStatus::State::Failed;
    return status;
  }
  if (dataFolder.empty()) {
    Log("capture: no data folder, nothing captured");
    status->state = CaptureStatus::State::Failed;
    return status;
  }
  // Joined without a separator, so the folder must end in '/'.
  status->path = dataFolder + std::string(fileName);
  std::error_code ec;
  // A file that does not exist is not an error here and leaves `ec` clear.
  std::filesystem::remove(status->path, ec);
  if (ec) {
    Log("capture: cannot remove the old " + status->path + ": " + ec.message());
    status->state = CaptureStatus::State::Failed;
    return status;
  }
  if (!backend_) {
    Log("capture: this backend cannot capture the screen");
    status->state = CaptureStatus::State::Failed;
    return status;
  }
  // The callback holds its own reference to the status, so it can report late even if the caller
  // has dropped its pointer.
  backend_(status->path, [status](bool written) {
    if (!written) Log("capture: " + status->path + " was not written");
    status->state = written ? CaptureStatus::State::Written : CaptureStatus::State::Failed;
  });
  return status;
}

}  // namespace tomira::platform
