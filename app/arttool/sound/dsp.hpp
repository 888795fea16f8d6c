// A small synthesiser for the game's effects: oscillators, decaying
// partials (wood, bells, coins), noise, filters, a room reverb, and the
// loop seam. Mono float buffers at one rate.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tomira::arttool::sound {

constexpr int kRate = 44100;

struct Buf {
  std::vector<float> s;
  explicit Buf(double seconds = 0.0) : s(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0f) {}
  double Seconds() const { return static_cast<double>(s.size()) / kRate; }
};

// Deterministic noise, one stream per clip.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next();  // -1..1
 private:
  std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw };

struct Partial {
  float ratio;  // of the base frequency
  float amp;
  float decay;  // seconds to fall by 60 dB
};

// A tone gliding exponentially from f0 to f1 over its length, with an
// attack and an exponential fall (decay = seconds to -60 dB; 0 = none).
Buf Tone(Wave wave, float f0, float f1, double seconds, float attack, float decay);
// Struck partials (wood, bells, metal), each with its own fall.
Buf Struck(float freq, std::initializer_list<Partial> partials, double seconds);
// White noise with an attack and a fall.
Buf Hiss(Noise& noise, double seconds, float attack, float decay);
// Sparse clicks (crackle), `rate` per second, each a short noise burst.
Buf Crackle(Noise& noise, double seconds, float rate, float fade);
// Karplus-Strong pluck; `bright` 0..1.
Buf Pluck(Noise& noise, float freq, double seconds, float bright);
// A taiko hit: a skin tone falling in pitch plus a noise thump.
Buf Taiko(Noise& noise, float freq, float decay);
// A bamboo-flute-like note with breath and vibrato.
Buf Flute(Noise& noise, float freq, double seconds);
// A brass note: saw partials under a filter that opens with the attack.
Buf Brass(float freq, double seconds);

// Filters (state-variable, in place): cutoff may glide from c0 to c1.
void LowPass(Buf& b, float c0, float c1, float q = 0.7f);
void HighPass(Buf& b, float cutoff, float q = 0.7f);
void BandPass(Buf& b, float c0, float c1, float q);

// b += src * gain, starting at `at` seconds (grows b as needed).
void Mix(Buf& b, const Buf& src, double at, float gain);
void Gain(Buf& b, float gain);
// Fades in and out over the given seconds.
void Fade(Buf& b, double in, double out);
// Amplitude shaped by a slow sine (tremolo), depth 0..1.
void Tremolo(Buf& b, float rate, float depth);
// A small room: combs and all-passes; wet 0..1.
void Reverb(Buf& b, float wet, float size, double tail);
// Soft saturation for weight.
void Drive(Buf& b, float amount);
// Scales to a peak in dBFS.
void Normalise(Buf& b, float peakDb);
// Turns b into a seamless loop of (length - seconds): its tail is folded
// over its head with an equal-power crossfade.
void FoldLoop(Buf& b, double seconds);

// Turns b into a loop of exactly `seconds`: whatever rings on past the end
// is added back onto the start, so hits placed inside the loop keep their
// attacks and their tails carry over the seam.
void WrapLoop(Buf& b, double seconds);

// Equal temperament: semitones from A4.
float Note(float semitonesFromA4);

}  // namespace tomira::arttool::sound
