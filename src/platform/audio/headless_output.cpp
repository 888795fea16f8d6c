/*
 * Turns elapsed time into whole frames, has the mixer render them into a reused block, and appends
 * that block to the kept samples, which peak queries and WAV export read.
 */
#include "platform/audio/headless_output.hpp"

#include <algorithm>
#include <cmath>

namespace tomira::platform::audio {

HeadlessOutput::HeadlessOutput(Mixer& mixer, bool keepSamples) : mixer_(mixer), keep_(keepSamples) {}

void HeadlessOutput::Advance(double seconds) {
  if (!(seconds > 0.0)) return;
  // At 48 kHz, 0.0001 s is 4.8 frames: the first call renders 4 and carries 0.8, the next makes
  // 5.6 and renders 5.
  const double exact = seconds * mixer_.SampleRate() + carry_;
  const double whole = std::floor(exact);
  carry_ = exact - whole;
  RenderFrames(static_cast<int>(std::min(whole, 10.0 * mixer_.SampleRate())));
}

void HeadlessOutput::RenderFrames(int frames) {
  if (frames <= 0) return;
  block_.resize(static_cast<std::size_t>(frames) * 2);
  mixer_.Render(block_.data(), frames);
  if (keep_) samples_.insert(samples_.end(), block_.begin(), block_.end());
}

float HeadlessOutput::PeakBetween(double fromSeconds, double toSeconds) const {
  const auto index = [&](double t) {
    // Truncating to a frame before doubling lands on a left sample; times past the end clamp to
    // the sample count.
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, t) * mixer_.SampleRate()) * 2, 0, samples_.size());
  };
  float peak = 0.0f;
  for (std::size_t i = index(fromSeconds); i < index(toSeconds); ++i) peak = std::max(peak, std::fabs(samples_[i]));
  return peak;
}

bool HeadlessOutput::WriteWav(const std::string& path, std::string& error) const {
  return WriteWavFile(path, samples_, mixer_.SampleRate(), error);
}

}  // namespace tomira::platform::audio
