// The loudness table of a bundle's sounds, read back as the game decodes them.
#pragma once

#include <string>

namespace tomira::arttool::sound {

// One row per .wav/.ogg under `folder` (sorted by path): clip, seconds,
// peak dBFS, loudness LUFS. False with `error` when a clip does not decode.
bool WriteLevelTable(const std::string& folder, const std::string& table, std::string& error);

}  // namespace tomira::arttool::sound
