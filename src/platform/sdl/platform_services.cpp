/*
 * Desktop services built on SDL, POSIX and the standard library: data and pictures folders, links,
 * clipboard, network state, screen capture and sharing. Failures are mostly logged and returned as
 * false or an empty value. A capture is asynchronous: CaptureScreen passes through requests_ to
 * the backend set in the constructor, which queues it in pending_, and OnFrame, called once per
 * frame, later reports whether the file exists. Share saves a copy of the picture and puts the
 * text on the clipboard.
 */
#include "platform/sdl/platform_services.hpp"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/log/log.hpp"

namespace tomira::platform::sdl {

std::string DataFolder(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) {
    Log(std::string("data folder: unavailable: ") + SDL_GetError());
    return {};
  }
  // SDL allocated the path, so it is copied before being released with SDL_free.
  std::string out = path;
  SDL_free(path);
  return out;
}

bool OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log("open url: refused \"" + url.substr(0, 80) + "\" (only https addresses open)");
    return false;
  }
  // Zero means only that the system accepted the request, not that the page loaded.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log("open url: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

bool SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log(std::string("clipboard: cannot set: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string ClipboardText() {
  char* text = SDL_GetClipboardText();
  // A null result becomes an empty string, so callers cannot tell a failure from an empty
  // clipboard.
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

// Tells whether some non-loopback interface is up and running with an IPv4 or IPv6 address.
// Nothing is sent, so LocalNetwork does not promise that the internet can be reached.
NetworkReachability DesktopReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::None;
  bool up = false;
  for (const ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
    // An interface may be listed without an address, and the family is read through that pointer
    // below.
    if (a->ifa_addr == nullptr || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const bool running = (a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_RUNNING) != 0;
    const int family = a->ifa_addr->sa_family;
    up = running && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up ? NetworkReachability::LocalNetwork : NetworkReachability::None;
}

std::filesystem::path PicturesFolder() {
  // Only absolute paths count; a relative XDG_PICTURES_DIR falls through to HOME. The folder is
  // not checked for existence here.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures != nullptr && pictures[0] == '/') return pictures;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return std::filesystem::path(home) / "Pictures";
  return {};
}

namespace {

std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Copies the picture into the pictures folder; the new path, or "" on failure.
std::string SavePicture(const std::filesystem::path& folder, const std::string& picture) {
  if (folder.empty()) {
    Log("share: no pictures folder to save the picture in");
    return {};
  }
  const std::filesystem::path target = folder / "tomira";
  std::error_code ec;
  // A failure here needs no check of its own: the copy below then fails as well, sets ec again and
  // is logged.
  std::filesystem::create_directories(target, ec);
  std::filesystem::path path = target / ("tomira-" + TimeStamp() + ".png");
  // Pictures saved within the same second get the suffixes -2, -3 and so on, up to -99.
  for (int n = 2; std::filesystem::exists(path, ec) && n < 100; ++n) {
    path = target / ("tomira-" + TimeStamp() + "-" + std::to_string(n) + ".png");
  }
  std::filesystem::copy_file(picture, path, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    Log("share: cannot save the picture to " + path.string() + ": " + ec.message());
    return {};
  }
  return path.string();
}

}  // namespace

SdlPlatformServices::SdlPlatformServices(SdlServicesConfig config) : config_(std::move(config)) {
  if (config_.requestCapture) {
    // The backend keeps `this`, so the object must stay at the same address while requests_ can
    // call it. Without a requestCapture hook no backend is set.
    requests_.SetBackend([this](const std::string& path, std::function<void(bool)> done) {
      pending_.push_back(Pending{path, std::move(done)});
      config_.requestCapture(path);
    });
  }
}

std::shared_ptr<const CaptureStatus> SdlPlatformServices::CaptureScreen(std::string_view fileName) {
  return requests_.Request(config_.dataFolder, fileName);
}

void SdlPlatformServices::OnFrame() {
  // The renderer writes a capture while it draws the frame after the
  // request; once the frame after that starts, the file is there or not.
  std::vector<Pending> due;
  // A request queued before frame 10 is marked drawn when frame 10 starts, and becomes due when
  // frame 11 starts.
  std::erase_if(pending_, [&](Pending& p) {
    if (!p.drawn) {
      p.drawn = true;
      return false;
    }
    due.push_back(std::move(p));
    return true;
  });
  // Callbacks run only after pending_ has been updated, so one that requests another capture does
  // not disturb the pass above.
  for (Pending& p : due) {
    std::error_code ec;
    p.done(std::filesystem::is_regular_file(p.path, ec));
  }
}

// A picture that is named but absent fails the whole share before the clipboard is touched.
// Otherwise one success is enough: if saving fails but the text is copied, the result is still
// true.
bool SdlPlatformServices::Share(const ShareContent& content) {
  std::string saved;
  if (!content.picturePath.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(content.picturePath, ec)) {
      Log("share: no picture at " + content.picturePath);
      return false;
    }
    saved = SavePicture(config_.picturesFolder, content.picturePath);
  }
  std::string message = content.text;
  // The link goes on its own line: "Hi" gains a newline before it, while empty text or text
  // already ending in one does not.
  if (!content.link.empty()) message += (message.empty() || message.back() == '\n' ? "" : "\n") + content.link;
  const bool copied = !message.empty() && sdl::SetClipboardText(message);
  if (saved.empty() && !copied) return false;
  // The wording follows what succeeded: "Picture saved to ...", "Text copied to the clipboard", or
  // both joined by "; text".
  std::string toast;
  if (!saved.empty()) toast = "Picture saved to " + saved;
  if (copied) toast += (toast.empty() ? "Text" : "; text") + std::string(" copied to the clipboard");
  Log("share: " + toast);
  if (config_.toast) config_.toast(toast);
  return true;
}

}  // namespace tomira::platform::sdl
