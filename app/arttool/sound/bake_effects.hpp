// Writes every effect and voice call as a mono 16-bit WAV file.
#pragma once

#include <string>

namespace tomira::arttool::sound {

// <outFolder>/<name>.wav for the effects, <outFolder>/voice/<name>.wav for
// the calls.
bool BakeEffects(const std::string& outFolder, std::string& error);

}  // namespace tomira::arttool::sound
