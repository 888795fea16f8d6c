// Peak limiter for the master bus. A gain shared by both channels looks a
// short way ahead, ramps down before a peak arrives and recovers slowly, so
// loud moments (fanfare, voice and coins at once) stay under the ceiling
// without the hard edges of a clamp. Below the threshold it is bit-exact:
// the signal only comes out a few frames later.
#pragma once

#include <array>

namespace tomira::platform::audio {

class Limiter {
 public:
  static constexpr float kCeiling = 0.891251f;  // -1 dBFS
  static constexpr float kLookAheadSeconds = 0.0015f;
  static constexpr float kReleaseSeconds = 0.15f;
  static constexpr int kMaxLookAhead = 512;  // frames; room for 1.5 ms up to ~340 kHz

  explicit Limiter(int sampleRate);

  // Limits interleaved stereo frames in place, delayed by LatencyFrames().
  void Process(float* samples, int frames);
  int LatencyFrames() const { return lookAhead_ - 1; }

 private:
  float WindowMinimum() const;

  int lookAhead_;
  float release_;
  // Rings of lookAhead_ entries: delayed frames, each frame's needed gain,
  // and the held gain that the smoothing averages.
  std::array<float, kMaxLookAhead * 2> delay_{};
  std::array<float, kMaxLookAhead> needed_{};
  std::array<float, kMaxLookAhead> held_{};
  double heldSum_;
  float envelope_ = 1.0f;
  int at_ = 0;
};

}  // namespace tomira::platform::audio
