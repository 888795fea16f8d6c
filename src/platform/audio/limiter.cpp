#include "platform/audio/limiter.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tomira::platform::audio {

Limiter::Limiter(int sampleRate)
    : lookAhead_(std::clamp(static_cast<int>(std::lround(kLookAheadSeconds * static_cast<float>(std::max(sampleRate, 1)))), 1, kMaxLookAhead)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))),
      heldSum_(lookAhead_) {
  std::fill(needed_.begin(), needed_.end(), 1.0f);
  std::fill(held_.begin(), held_.end(), 1.0f);
}

float Limiter::WindowMinimum() const {
  return *std::min_element(needed_.begin(), needed_.begin() + lookAhead_);
}

// Each frame's needed gain is held as the minimum over the look-ahead window,
// then averaged over the same window. Every value in that average already
// covers the frame leaving the delay, so the smoothed gain never lets it over
// the ceiling, and the average turns the drop into a ramp instead of a step.
void Limiter::Process(float* samples, int frames) {
  // A running sum drifts; start each block from an exact one.
  heldSum_ = std::accumulate(held_.begin(), held_.begin() + lookAhead_, 0.0);
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<std::ptrdiff_t>(f) * 2;
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    needed_[static_cast<std::size_t>(at_)] = peak > kCeiling ? kCeiling / peak : 1.0f;  // NaN passes to the clamp

    // Recover towards a little above 1, so the gain gets back to exactly 1
    // (and the mix to bit-exact) in finite time rather than creeping up forever.
    const float rising = std::min(1.0f, envelope_ + (1.01f - envelope_) * release_);
    envelope_ = std::min(WindowMinimum(), rising);

    float& held = held_[static_cast<std::size_t>(at_)];
    heldSum_ += static_cast<double>(envelope_) - held;
    held = envelope_;
    const float gain = std::min(1.0f, static_cast<float>(heldSum_ / lookAhead_));

    float* delayed = delay_.data() + static_cast<std::ptrdiff_t>(at_) * 2;
    const float inL = frame[0];
    const float inR = frame[1];
    // The frame that went in lookAhead_-1 frames ago sits next in the ring.
    const int outAt = (at_ + 1) % lookAhead_;
    delayed[0] = inL;
    delayed[1] = inR;
    const float* leaving = delay_.data() + static_cast<std::ptrdiff_t>(outAt) * 2;
    if (lookAhead_ == 1) leaving = delayed;
    frame[0] = gain < 1.0f ? leaving[0] * gain : leaving[0];
    frame[1] = gain < 1.0f ? leaving[1] * gain : leaving[1];
    at_ = outAt;
  }
}

}  // namespace tomira::platform::audio
