/*
 * Feeds test signals through the limiter, alone and behind the mixer, and checks the ceiling, the
 * smoothness of gain changes, exact pass-through of quiet input and equal gain on both channels.
 * Signal builds interleaved stereo input, Limit runs it through a fresh limiter, and Peak and
 * MaxJump measure the result. Output lags input by LatencyFrames(), so tests that compare samples
 * shift the input index by that amount.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/audio/headless_output.hpp"
#include "platform/audio/limiter.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/synth.hpp"

namespace tomira::platform::audio {
namespace {

constexpr int kRate = 48000;

float Sine(float frequency, float amplitude, int frame) {
  return amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(frame) / kRate);
}

// Interleaved stereo from a function of channel and frame.
std::vector<float> Signal(int frames, const std::function<float(int channel, int frame)>& at) {
  std::vector<float> s(static_cast<std::size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < 2; ++c) s[static_cast<std::size_t>(f) * 2 + c] = at(c, f);
  return s;
}

// Runs in blocks of uneven size, as an audio device would ask.
std::vector<float> Limit(std::vector<float> s) {
  // Process works in place on the by-value copy, so the caller's input stays intact for
  // comparison. The block sizes lie between 100 and 512 frames, starting 100, 200, 400, 387, and
  // the last one is cut to what remains.
  Limiter limiter(kRate);
  const int frames = static_cast<int>(s.size() / 2);
  for (int done = 0, n = 0; done < frames; done += n) {
    n = std::min(frames - done, 100 + done % 413);
    limiter.Process(s.data() + static_cast<std::ptrdiff_t>(done) * 2, n);
  }
  return s;
}

float MaxJump(const std::vector<float>& s) {
  float jump = 0.0f;
  // Two samples back is the same channel one frame earlier; the neighbouring sample belongs to the
  // other side.
  for (std::size_t i = 2; i < s.size(); ++i) jump = std::max(jump, std::fabs(s[i] - s[i - 2]));
  return jump;
}

float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(Limiter, LoudSumsStayUnderTheCeilingWithoutClicks) {
  struct Case {
    const char* name;
    std::function<float(int, int)> at;
  };
  // The inputs go well past full scale: the three chords can add up to 2.7, the fanfare to 1.4.
  // The coin bursts switch level every 2400 frames, 50 ms, so the gain has to fall and recover
  // repeatedly.
  const Case cases[] = {
      {"sudden loud tone after silence", [](int, int f) { return f < 4800 ? 0.0f : Sine(440.0f, 1.6f, f - 4800); }},
      {"fanfare over music", [](int c, int f) { return Sine(220.0f, 0.5f, f) + (f > 9000 ? Sine(880.0f + 3.0f * c, 0.9f, f) : 0.0f); }},
      {"three chords at once", [](int, int f) { return Sine(330.0f, 0.9f, f) + Sine(495.0f, 0.9f, f) + Sine(660.0f, 0.9f, f); }},
      {"bursts of coins", [](int, int f) { return (f / 2400) % 2 ? Sine(1760.0f, 1.3f, f) : Sine(110.0f, 0.3f, f); }},
  };
  for (const Case& c : cases) {
    const std::vector<float> in = Signal(kRate, c.at);
    const std::vector<float> out = Limit(in);
    EXPECT_LE(Peak(out), Limiter::kCeiling + 1e-6f) << c.name;
    EXPECT_GT(Peak(out), 0.8f * Limiter::kCeiling) << c.name;  // limited, not muted
    // A click would show as a step between frames larger than any in the input.
    EXPECT_LE(MaxJump(out), MaxJump(in)) << c.name;
  }
}

// Under the threshold the mix is untouched, also once a loud moment has passed.
TEST(Limiter, QuietInputPassesBitExact) {
  Limiter probe(kRate);
  const int latency = probe.LatencyFrames();
  EXPECT_GT(latency, 0);
  const std::vector<float> quiet = Signal(kRate, [](int c, int f) { return Sine(440.0f + 100.0f * c, 0.85f, f); });
  const std::vector<float> loudThenQuiet = Signal(2 * kRate, [](int c, int f) {
    return f < kRate / 10 ? Sine(440.0f, 2.0f, f) : Sine(440.0f + 100.0f * c, 0.85f, f);
  });
  for (const auto* in : {&quiet, &loudThenQuiet}) {
    const std::vector<float> out = Limit(*in);
    // The second signal is loud for its first 4800 frames. Comparison starts at frame 48000 of the
    // output, so the gain has about 0.9 s to return to exactly one; the check tolerates no
    // rounding.
    const std::size_t from = in == &quiet ? 0 : in->size() - static_cast<std::size_t>(kRate) * 2;
    for (std::size_t i = std::max<std::size_t>(from, static_cast<std::size_t>(latency) * 2); i < out.size(); ++i)
      ASSERT_EQ(out[i], (*in)[i - static_cast<std::size_t>(latency) * 2]) << "sample " << i;
  }
}

// A loud left channel turns the right one down by the same gain, so the
// stereo image does not shift.
TEST(Limiter, StereoGainIsLinked) {
  const std::vector<float> in = Signal(kRate / 2, [](int c, int f) { return c == 0 ? Sine(300.0f, 1.8f, f) : Sine(500.0f, 0.3f, f); });
  const std::vector<float> out = Limit(in);
  const std::size_t latency = static_cast<std::size_t>(Limiter(kRate).LatencyFrames());
  int compared = 0;
  for (std::size_t f = latency; f < out.size() / 2; ++f) {
    const float left = in[(f - latency) * 2];
    const float right = in[(f - latency) * 2 + 1];
    // Near a zero crossing the ratio of output to input is dominated by rounding, so those frames
    // are left out.
    if (std::fabs(left) < 0.2f || std::fabs(right) < 0.05f) continue;
    EXPECT_NEAR(out[f * 2] / left, out[f * 2 + 1] / right, 1e-4f) << "frame " << f;
    ++compared;
  }
  // Guards against a pass in which the filter above skipped nearly everything.
  EXPECT_GT(compared, 1000);
  // The left side is zeroed to measure the right one alone. Its input peaks at 0.3, so a lower
  // peak shows it was turned down although it is quiet itself.
  EXPECT_LT(Peak(Signal(kRate / 2, [&](int c, int f) { return c == 1 ? out[static_cast<std::size_t>(f) * 2 + 1] : 0.0f; })), 0.3f);
}

// The mixer's own sum of loud effects never reaches full scale.
TEST(Limiter, MixerOutputNeverClamps) {
  Mixer mixer(kRate);
  HeadlessOutput out(mixer);
  // Four sines of 0.6 at full volume can add up to 2.4. Rendering 0.6 s runs past the end of the
  // half-second clips.
  for (float frequency : {392.0f, 523.0f, 659.0f, 784.0f}) {
    const SourceId s = mixer.CreateSource(mixer.GroupIndex("SE"));
    mixer.SetClip(s, std::make_shared<const AudioClip>(SineClip(frequency, 0.5, 0.6f, kRate)));
    mixer.Play(s);
  }
  out.Advance(0.6);
  EXPECT_LE(Peak(out.Samples()), Limiter::kCeiling + 1e-6f);
  EXPECT_GT(Peak(out.Samples()), 0.8f * Limiter::kCeiling);
}

}  // namespace
}  // namespace tomira::platform::audio
