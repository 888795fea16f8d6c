// The slot screen's sound effects and voice calls, made by the synthesiser.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sound/dsp.hpp"

namespace tomira::arttool::sound {

struct Effect {
  std::string name;  // file name without extension, the clip's own name
  bool loop = false;    // made to loop without a seam
  float loudness = -23.0f;  // LUFS it is brought to (peaks are limited to -1 dBFS)
  std::function<Buf(Noise&)> make;
};

// Every clip the sound manager routes that is not music, by name.
std::vector<Effect> SlotEffects();
// The win and bonus calls of the result presentation (voice/ files).
std::vector<Effect> VoiceCalls();
// The shooting stall's voice lines (voice/shateki/ files).
std::vector<Effect> ShatekiVoiceCalls();

}  // namespace tomira::arttool::sound
