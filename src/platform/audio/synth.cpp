/*
 * Fills stereo clips with computed sine waves, the same value left and right: each generator
 * starts from a zeroed clip of the requested length and works out every frame from its time, i /
 * sampleRate.
 */
#include "platform/audio/synth.hpp"

#include <cmath>
#include <numbers>

namespace tomira::platform::audio {
namespace {

AudioClip Make(double seconds, int sampleRate) {
  AudioClip clip;
  clip.sampleRate = sampleRate;
  // The frame count is truncated before doubling, so the sample count stays even; negative lengths
  // give an empty clip.
  clip.samples.assign(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate) * 2, 0.0f);
  return clip;
}

}  // namespace

AudioClip SineClip(float frequency, double seconds, float amplitude, int sampleRate) {
  AudioClip clip = Make(seconds, sampleRate);
  for (std::size_t i = 0; i < clip.Frames(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const auto s = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * t));
    clip.samples[i * 2] = clip.samples[i * 2 + 1] = s;
  }
  return clip;
}

AudioClip BellClip(float frequency, double seconds, float amplitude, int sampleRate) {
  AudioClip clip = Make(seconds, sampleRate);
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.5}, {3.01, 0.25}, {4.2, 0.12}};
  for (std::size_t i = 0; i < clip.Frames(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // Rises linearly over the first 4 ms while decaying: at 2 ms it is 0.5 * exp(-0.012), about
    // 0.49.
    const double envelope = std::min(1.0, t / 0.004) * std::exp(-t * 6.0);
    double s = 0.0;
    for (const auto& p : partials) s += p[1] * std::sin(2.0 * std::numbers::pi * frequency * p[0] * t) * std::exp(-t * p[0] * 2.0);
    // 1.87 is the sum of the partial weights (1 + 0.5 + 0.25 + 0.12), which keeps the result
    // within the amplitude.
    const auto v = static_cast<float>(amplitude * envelope * s / 1.87);
    clip.samples[i * 2] = clip.samples[i * 2 + 1] = v;
  }
  return clip;
}

AudioClip PadClip(const std::vector<float>& frequencies, double seconds, float amplitude, int sampleRate) {
  AudioClip clip = Make(seconds, sampleRate);
  const double length = static_cast<double>(clip.Frames()) / sampleRate;
  for (float f : frequencies) {
    // Round each note to a whole number of periods in the loop.
    const double cycles = std::max(1.0, std::round(f * length));
    // 440.3 Hz in a 2 s clip makes 880.6 cycles, rounded to 881, so the note plays at 440.5 Hz.
    const double freq = cycles / length;
    for (std::size_t i = 0; i < clip.Frames(); ++i) {
      const double t = static_cast<double>(i) / sampleRate;
      // One slow swell between 0.5 and 1 per clip, so its end also meets its start.
      const double wobble = 0.75 + 0.25 * std::sin(2.0 * std::numbers::pi * t / length);
      const auto s = static_cast<float>(amplitude / frequencies.size() * wobble * std::sin(2.0 * std::numbers::pi * freq * t));
      clip.samples[i * 2] += s;
      clip.samples[i * 2 + 1] += s;
    }
  }
  return clip;
}

}  // namespace tomira::platform::audio
