// Small desktop services: the app's data folder, opening an address in the
// system browser, the clipboard, sharing.
#pragma once

#include <string>

namespace tomira::platform::sdl {

// The app's persistent data folder, ending in '/', created if missing
// (under $XDG_DATA_HOME or ~/.local/share on Linux). Empty when there is none.
std::string DataFolder(const std::string& organisation, const std::string& application);

// Hands the address to the system browser; false (and a log line) when
// that fails or the address is not http(s) or mailto.
bool OpenUrl(const std::string& url);

bool SetClipboardText(const std::string& text);
std::string ClipboardText();

// The desktop's share: there is no share sheet, so the text and the link go
// to the clipboard (for pasting into any app) and the picture's path is
// logged. False when the clipboard cannot be set.
bool Share(const std::string& text, const std::string& link, const std::string& picturePath);

}  // namespace tomira::platform::sdl
