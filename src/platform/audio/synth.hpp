// Sounds made in code: a plucked tone, a chord pad. Used for placeholder
// sounds and for tests that need a clip of known level and length.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace tomira::platform::audio {

// A constant sine of `amplitude` (no envelope): for tests and level checks.
AudioClip SineClip(float frequency, double seconds, float amplitude, int sampleRate);

// A bell-like tone: sine partials under a fast attack and exponential decay.
AudioClip BellClip(float frequency, double seconds, float amplitude, int sampleRate);

// A soft chord that loops without a click (whole periods of each note).
AudioClip PadClip(const std::vector<float>& frequencies, double seconds, float amplitude, int sampleRate);

}  // namespace tomira::platform::audio
