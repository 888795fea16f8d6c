// Writes every effect and voice call as a mono 16-bit WAV file and the
// loudness table of what it wrote.
#pragma once

#include <string>

namespace tomira::arttool::sound {

// <outFolder>/<name>.wav for the effects, <outFolder>/voice/<name>.wav for
// the calls; the table (name, seconds, peak dBFS, LUFS, loop) to `table`.
bool BakeEffects(const std::string& outFolder, const std::string& table, std::string& error);

}  // namespace tomira::arttool::sound
