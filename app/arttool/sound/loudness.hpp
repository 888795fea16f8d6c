// Level figures of a clip: peak, integrated loudness (K-weighted, gated,
// in LUFS), and how cleanly its end runs into its start when looped.
#pragma once

#include <span>

namespace tomira::arttool::sound {

struct ClipLevels {
  double seconds = 0;
  double peakDb = -200;      // dBFS of the largest sample
  double loudness = -200;    // LUFS, gated
  double seamJump = 0;       // |last - first| sample step at the loop seam, over the clip's RMS step
};

// `samples` interleaved with `channels` channels at `rate`.
ClipLevels MeasureLevels(std::span<const float> samples, int channels, int rate);

}  // namespace tomira::arttool::sound
