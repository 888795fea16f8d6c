// Audio output without a device: renders the mixer on the calling thread
// as game time passes, keeping the samples so tests can check what played
// and how loud, or write them to a WAV file to listen to. Also the silent
// fallback when no audio device opens, so sounds still end on time.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace tomira::platform::audio {

class HeadlessOutput {
 public:
  // With `keepSamples` false the output only drives the mixer (silent play).
  explicit HeadlessOutput(Mixer& mixer, bool keepSamples = true);

  // Renders the frames that `seconds` of time amount to (fractions carry over).
  void Advance(double seconds);
  void RenderFrames(int frames);

  const std::vector<float>& Samples() const { return samples_; }  // interleaved stereo
  void ClearSamples() { samples_.clear(); }
  // Loudest absolute sample between two times (seconds from the first render).
  float PeakBetween(double fromSeconds, double toSeconds) const;
  bool WriteWav(const std::string& path, std::string& error) const;

 private:
  Mixer& mixer_;
  bool keep_;
  double carry_ = 0.0;
  std::vector<float> samples_;
  std::vector<float> block_;
};

}  // namespace tomira::platform::audio
