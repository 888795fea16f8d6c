/*
 * Synthesises sounds into sample buffers and reshapes them. The generators (Tone, Struck, Hiss,
 * Crackle, Pluck) fill a new buffer; Taiko, Flute and Brass build on them or on the same
 * oscillator, and the remaining functions filter, mix or loop a buffer in place. Random material
 * is drawn from a Noise passed by reference, so the order of calls decides which values each sound
 * gets. Levels are not clamped here, and mixing may go beyond -1..1.
 */
#include "sound/dsp.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tomira::arttool::sound {

namespace {

constexpr float kTau = 6.28318531f;

// The factor is the natural logarithm of 1000, so decay is the time in seconds to fall to a
// thousandth, or -60 dB. A decay of zero or less means a steady level.
float DecayGain(float t, float decay) { return decay > 0 ? std::exp(-6.9078f * t / decay) : 1.0f; }

float Osc(Wave w, float phase) {
  // Phase counts whole cycles, not radians, and only its fraction matters, so callers can let it
  // grow.
  const float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTau * p);
    case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::Square: return p < 0.5f ? 0.8f : -0.8f;
    case Wave::Saw: return 2.0f * p - 1.0f;
  }
  return 0.0f;
}

// Chamberlin state-variable filter; mode 0 low, 1 band, 2 high.
void Svf(Buf& b, float c0, float c1, float q, int mode) {
  float low = 0, band = 0;
  const std::size_t n = b.s.size();
  // Higher q means less damping and a sharper resonance; the floor of 0.5 limits the damping to 2.
  const float damp = 1.0f / std::max(0.5f, q);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    // The sweep is even in pitch, not in hertz: from 400 to 1600 the midpoint is 800. Both cutoffs
    // must be above zero.
    const float cutoff = c0 * std::pow(c1 / c0, t);
    // Capping the cutoff at a sixth of the sample rate limits the sine term to 1. The halved f in
    // the loop matches the two steps made per sample.
    const float f = std::min(1.2f, 2.0f * std::sin(3.14159265f * std::min(cutoff, kRate / 6.0f) / kRate));
    // Two passes per sample keep the filter stable at high cutoffs.
    float high = 0;
    for (int pass = 0; pass < 2; ++pass) {
      low += f * 0.5f * band;
      high = b.s[i] - low - damp * band;
      band += f * 0.5f * high;
    }
    b.s[i] = mode == 0 ? low : mode == 1 ? band : high;
  }
}

}  // namespace

float Noise::Next() {
  // An xorshift step, in which a state of zero would stay zero for good. The state is then mapped
  // from 0..2^32 to -1..1, with 2^31 landing on 0.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

// Twelve semitones double the pitch: 12 gives 880 Hz and -12 gives 220 Hz.
float Note(float semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

Buf Tone(Wave wave, float f0, float f1, double seconds, float attack, float decay) {
  Buf b(seconds);
  double phase = 0;
  const std::size_t n = b.s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    const float f = f0 * std::pow(f1 / f0, u);
    // The frequency changes along the tone, so phase is summed step by step; multiplying the
    // current frequency by time would bend the pitch wrongly. Both f0 and f1 must be above zero
    // for the geometric glide.
    phase += f / kRate;
    const float env = (attack > 0 ? std::min(1.0f, t / attack) : 1.0f) * DecayGain(t, decay);
    b.s[i] = Osc(wave, static_cast<float>(phase)) * env;
  }
  return b;
}

Buf Struck(float freq, std::initializer_list<Partial> partials, double seconds) {
  Buf b(seconds);
  for (const Partial& p : partials) {
    const float f = freq * p.ratio;
    // Partials close to or above half the sample rate would fold back as false low tones, so they
    // are left out.
    if (f >= kRate / 2.2f) continue;
    for (std::size_t i = 0; i < b.s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The ramp of 0.8 ms starts each partial from zero without a click, yet is short enough to
      // still sound struck.
      b.s[i] += p.amp * std::sin(kTau * f * t) * DecayGain(t, p.decay) * std::min(1.0f, t / 0.0008f);
    }
  }
  return b;
}

Buf Hiss(Noise& noise, double seconds, float attack, float decay) {
  Buf b(seconds);
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    b.s[i] = noise.Next() * (attack > 0 ? std::min(1.0f, t / attack) : 1.0f) * DecayGain(t, decay);
  }
  return b;
}

Buf Crackle(Noise& noise, double seconds, float rate, float fade) {
  Buf b(seconds);
  const std::size_t n = b.s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Noise is mapped to 0..1 and compared with the chance per sample, so rate is the average
    // number of pops per second.
    if ((noise.Next() * 0.5f + 0.5f) < rate / kRate) {
      const float amp = (0.4f + 0.6f * (noise.Next() * 0.5f + 0.5f)) * DecayGain(t, fade);
      // A pop lasts 60 to 260 samples, is cut off at the buffer's end and may overlap others,
      // which is why samples are added.
      const std::size_t len = 60 + static_cast<std::size_t>((noise.Next() * 0.5f + 0.5f) * 200);
      for (std::size_t k = 0; k < len && i + k < n; ++k) {
        b.s[i + k] += amp * noise.Next() * std::exp(-static_cast<float>(k) / 40.0f);
      }
    }
  }
  return b;
}

Buf Pluck(Noise& noise, float freq, double seconds, float bright) {
  Buf b(seconds);
  // A Karplus-Strong string: a loop of noise one period long is replayed and smoothed on each
  // round. The period is a whole number of samples, so high notes are tuned more coarsely.
  const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(kRate / freq));
  std::vector<float> line(period);
  for (float& v : line) v = noise.Next();
  float prev = 0;
  // A bright of 1 keeps 0.99 of each sample and so its treble; 0 averages neighbours equally and
  // dulls the string fast.
  const float keep = 0.5f + 0.49f * bright;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const std::size_t k = i % period;
    const float next = line[(k + 1) % period];
    const float v = keep * line[k] + (1.0f - keep) * next;
    // This works out as 0.9 of v plus 0.1 of the previous value, scaled by 0.996 so that the
    // string dies away.
    line[k] = 0.996f * (0.5f * (v + prev) * 0.2f + v * 0.8f);
    prev = v;
    b.s[i] = line[k];
  }
  return b;
}

Buf Taiko(Noise& noise, float freq, float decay) {
  // The falling pitch gives the drum its punch: at freq 100 the body slides from 180 Hz to 100 Hz.
  Buf b = Tone(Wave::Sine, freq * 1.8f, freq, decay, 0.002f, decay);
  Buf skin = Tone(Wave::Sine, freq * 2.6f, freq * 1.6f, decay * 0.5f, 0.001f, decay * 0.4f);
  Mix(b, skin, 0, 0.35f);
  Buf thump = Hiss(noise, 0.12, 0.0005f, 0.08f);
  LowPass(thump, 900.0f, 300.0f);
  // Mix lengthens the buffer if needed, so a decay shorter than the 0.12 second thump does not cut
  // it off.
  Mix(b, thump, 0, 1.2f);
  return b;
}

Buf Flute(Noise& noise, float freq, double seconds) {
  Buf b(seconds);
  double phase = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The vibrato swells in over the first quarter second, so the note starts at its true pitch.
    const float vib = 1.0f + 0.006f * std::sin(kTau * 5.5f * t) * std::min(1.0f, t / 0.25f);
    phase += freq * vib / kRate;
    const float p = static_cast<float>(phase);
    const float tone = std::sin(kTau * p) + 0.25f * std::sin(2 * kTau * p) + 0.08f * std::sin(3 * kTau * p);
    b.s[i] = tone * std::min(1.0f, t / 0.05f);
  }
  Buf breath = Hiss(noise, seconds, 0.03f, 0.0f);
  BandPass(breath, freq * 2.0f, freq * 2.0f, 2.0f);
  Mix(b, breath, 0, 0.35f);
  // Limiting the fade to a third of the length leaves short notes a body before they die away.
  // Fading after the mix covers the breath too.
  Fade(b, 0.0, std::min(0.08, seconds / 3));
  return b;
}

Buf Brass(float freq, double seconds) {
  Buf b(seconds);
  double phase = 0;
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float vib = 1.0f + 0.004f * std::sin(kTau * 5.0f * t) * std::min(1.0f, t / 0.3f);
    phase += freq * vib / kRate;
    b.s[i] = Osc(Wave::Saw, static_cast<float>(phase)) * 0.6f + Osc(Wave::Square, static_cast<float>(phase)) * 0.25f;
  }
  // The filter opens fast at the attack, like a brass lip buzz.
  Buf open = b;
  // The copy above must be taken before this call, since both filters need the raw wave. One
  // version stays dark and the other bright.
  LowPass(b, freq * 2.0f, freq * 2.5f, 0.9f);
  LowPass(open, freq * 7.0f, freq * 4.0f, 0.8f);
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float a = std::min(1.0f, t / 0.06f);
    // Over the first 0.06 seconds the blend moves from the dark version alone to 30% dark and 70%
    // bright.
    b.s[i] = (b.s[i] * (1.0f - 0.7f * a) + open.s[i] * 0.7f * a) * std::min(1.0f, t / 0.02f);
  }
  Fade(b, 0.0, std::min(0.12, seconds / 3));
  return b;
}

void LowPass(Buf& b, float c0, float c1, float q) { Svf(b, c0, c1, q, 0); }
void HighPass(Buf& b, float cutoff, float q) { Svf(b, cutoff, cutoff, q, 2); }
void BandPass(Buf& b, float c0, float c1, float q) { Svf(b, c0, c1, q, 1); }

void Mix(Buf& b, const Buf& src, double at, float gain) {
  const auto start = static_cast<std::size_t>(std::max(0.0, at) * kRate + 0.5);
  // The buffer grows to hold the whole source, and a negative start counts as 0. The source must
  // be a different buffer, as resizing would change it too.
  if (b.s.size() < start + src.s.size()) b.s.resize(start + src.s.size(), 0.0f);
  for (std::size_t i = 0; i < src.s.size(); ++i) b.s[start + i] += src.s[i] * gain;
}

void Gain(Buf& b, float gain) {
  for (float& v : b.s) v *= gain;
}

void Fade(Buf& b, double in, double out) {
  const std::size_t n = b.s.size();
  const auto fi = static_cast<std::size_t>(in * kRate), fo = static_cast<std::size_t>(out * kRate);
  // Both ramps start at zero, so the first and last samples become silent. A length of 0 leaves
  // that end untouched.
  for (std::size_t i = 0; i < fi && i < n; ++i) b.s[i] *= static_cast<float>(i) / static_cast<float>(fi);
  for (std::size_t i = 0; i < fo && i < n; ++i) b.s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

void Tremolo(Buf& b, float rate, float depth) {
  for (std::size_t i = 0; i < b.s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The gain moves between 1 - depth and 1, so the sound is only ever made quieter.
    b.s[i] *= 1.0f - depth * (0.5f + 0.5f * std::sin(kTau * rate * t));
  }
}

void Reverb(Buf& b, float wet, float size, double tail) {
  // The buffer gets longer by tail seconds, so the echoes can ring on after the dry sound ends.
  const std::size_t n = b.s.size() + static_cast<std::size_t>(tail * kRate);
  std::vector<float> dry = b.s;
  dry.resize(n, 0.0f);
  std::vector<float> out(n, 0.0f);
  // Four combs run side by side on the dry signal. Their unequal lengths keep the echoes from
  // lining up into one audible pitch.
  constexpr std::array<int, 4> combs = {1557, 1617, 1491, 1422};
  for (int c : combs) {
    // A very small size would round a delay down to zero samples, and the modulo below needs at
    // least one.
    const auto len = static_cast<std::size_t>(c * size);
    std::vector<float> line(len, 0.0f);
    float lp = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const float y = line[i % len];
      // Smoothing inside the feedback makes treble fade sooner than bass, as in a real room. The
      // 0.8 feedback keeps the loop decaying.
      lp = y * 0.7f + lp * 0.3f;
      line[i % len] = dry[i] + lp * 0.8f;
      out[i] += y * 0.25f;
    }
  }
  // These two all-pass stages run one after the other on the summed combs, blurring the separate
  // echoes with little change in tone.
  for (int a : {225, 556}) {
    const auto len = static_cast<std::size_t>(a * size);
    std::vector<float> line(len, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      const float y = line[i % len];
      const float x = out[i];
      line[i % len] = x + y * 0.5f;
      out[i] = y - x * 0.5f;
    }
  }
  b.s.resize(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) b.s[i] = dry[i] * (1.0f - wet * 0.5f) + out[i] * wet;
}

void Drive(Buf& b, float amount) {
  // Dividing by this keeps full scale at full scale while quieter parts get louder. An amount of
  // zero would divide zero by zero.
  const float norm = std::tanh(amount);
  for (float& v : b.s) v = std::tanh(v * amount) / norm;
}

void Normalise(Buf& b, float peakDb) {
  float peak = 0;
  for (float v : b.s) peak = std::max(peak, std::fabs(v));
  // Silence has no peak to scale from. Otherwise a peakDb of -6 brings the loudest sample to about
  // 0.5.
  if (peak <= 0) return;
  Gain(b, std::pow(10.0f, peakDb / 20.0f) / peak);
}

void FoldLoop(Buf& b, double seconds) {
  const auto f = static_cast<std::size_t>(seconds * kRate);
  // Buffers no longer than two fades are returned unchanged.
  if (f == 0 || b.s.size() <= 2 * f) return;
  const std::size_t len = b.s.size() - f;
  for (std::size_t i = 0; i < f; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(f);
    const float in = std::sin(t * 1.5707963f), out = std::cos(t * 1.5707963f);
    // The cut-off end is blended over the start, so playback runs on from the last kept sample.
    // With 1000 samples and f = 100, samples 900 to 999 fade out over 0 to 99. Sine and cosine
    // keep the summed power even.
    b.s[i] = b.s[i] * in + b.s[len + i] * out;
  }
  b.s.resize(len);
}

void WrapLoop(Buf& b, double seconds) {
  const auto len = static_cast<std::size_t>(seconds * kRate + 0.5);
  if (len == 0 || b.s.size() <= len) {
    b.s.resize(len, 0.0f);
    return;
  }
  // Sound ringing past the loop's end is added back at its start, as if the loop had already
  // played. With len = 100, sample 230 lands on 30.
  for (std::size_t i = len; i < b.s.size(); ++i) b.s[i % len] += b.s[i];
  b.s.resize(len);
}

}  // namespace tomira::arttool::sound
