// Festival instruments built from the synthesiser's parts.
#pragma once

#include <vector>

#include "sound/dsp.hpp"

namespace tomira::arttool::sound {

Buf WoodBlock(Noise& n, float freq);
Buf Bell(float freq, float length);
Buf Coin(Noise& n, float freq);
// `bell` chooses Bell strikes over triangle tones; notes share the level equally.
Buf Chord(const std::vector<float>& semitones, float length, bool bell);
Buf BrassChord(const std::vector<float>& semitones, double seconds);
Buf Whoosh(Noise& n, double seconds, float f0, float f1);
Buf Boom(Noise& n, double seconds, float weight);
// Returns 0.4 s more than `seconds`, so the last coins can ring out.
Buf CoinShower(Noise& n, double seconds, float rate, float fade);
// `hits` are onsets in seconds, first and last accented.
Buf DrumPattern(Noise& n, const std::vector<double>& hits, float freq, double seconds);

}  // namespace tomira::arttool::sound
