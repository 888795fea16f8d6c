/*
 * Wraps a few SDL desktop calls so that callers deal only in std::string and bool. Strings that
 * SDL allocates are copied and then released here.
 */
#include "platform/sdl/platform_services.hpp"

#include <SDL.h>

#include "platform/log/log.hpp"

namespace tomira::platform::sdl {

std::string DataFolder(const std::string& organisation, const std::string& application) {
  char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  if (!path) {
    Log(std::string("data folder: unavailable: ") + SDL_GetError());
    return {};
  }
  std::string out = path;
  SDL_free(path);
  return out;
}

bool OpenUrl(const std::string& url) {
  const bool allowed = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
  if (!allowed) {
    Log("open url: refused \"" + url + "\" (only http, https and mailto addresses open)");
    return false;
  }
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
  // A null result becomes an empty string, so callers cannot tell a failed read from an empty
  // clipboard.
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool Share(const std::string& text, const std::string& link, const std::string& picturePath) {
  std::string message = text;
  // The newline goes in only between the two parts: "Look" plus a link takes two lines, while an
  // empty text or one already ending in a newline gets none.
  if (!link.empty()) message += (message.empty() || message.back() == '\n' ? "" : "\n") + link;
  if (!SetClipboardText(message)) return false;
  Log("share: text and link copied to the clipboard" + (picturePath.empty() ? std::string() : "; picture at " + picturePath));
  return true;
}

}  // namespace tomira::platform::sdl
