/*
 * Builds each sound by layering short synthesised parts into one Buf: struck partials or tones
 * give the body, filtered noise gives the attack or rush, and Mix adds them at an offset in
 * seconds. The larger sounds reuse the smaller ones, as CoinShower scatters Coin and Chord stacks
 * Bell. Noise is passed by reference through all of them, so adding or reordering calls can change
 * the sounds drawn afterwards.
 */
#include "sound/instruments.hpp"

#include <cmath>

namespace tomira::arttool::sound {

Buf WoodBlock(Noise& n, float freq) {
  Buf b = Struck(freq, {{1.0f, 1.0f, 0.12f}, {2.72f, 0.45f, 0.06f}, {4.4f, 0.2f, 0.035f}}, 0.25);
  Buf click = Hiss(n, 0.01, 0.0002f, 0.006f);
  HighPass(click, 2500.0f);
  Mix(b, click, 0, 0.5f);
  return b;
}

// Higher partials get shorter times, so the strike is bright and the tail settles on the
// fundamental: with length 0.5 the octave gets 0.35 and the top partial 0.09.
Buf Bell(float freq, float length) {
  return Struck(freq, {{1.0f, 1.0f, length}, {2.0f, 0.55f, length * 0.7f}, {2.76f, 0.4f, length * 0.5f},
                       {5.4f, 0.22f, length * 0.3f}, {8.93f, 0.1f, length * 0.18f}},
                length);
}

Buf Coin(Noise& n, float freq) {
  Buf b = Struck(freq, {{1.0f, 1.0f, 0.28f}, {1.47f, 0.7f, 0.22f}, {2.09f, 0.5f, 0.16f}, {2.56f, 0.4f, 0.12f},
                        {3.21f, 0.25f, 0.08f}},
                 0.35);
  Buf tick = Hiss(n, 0.004, 0.0001f, 0.003f);
  HighPass(tick, 5000.0f);
  Mix(b, tick, 0, 0.4f);
  return b;
}

Buf Chord(const std::vector<float>& semitones, float length, bool bell) {
  Buf b(length);
  for (float s : semitones) {
    // Dividing by the note count keeps a fuller chord from growing louder; an empty list never
    // reaches the division.
    Mix(b, bell ? Bell(Note(s), length) : Tone(Wave::Triangle, Note(s), Note(s), length, 0.01f, length),
        0, 1.0f / static_cast<float>(semitones.size()));
  }
  return b;
}

Buf BrassChord(const std::vector<float>& semitones, double seconds) {
  Buf b(seconds);
  for (float s : semitones) Mix(b, Brass(Note(s), seconds), 0, 1.0f / static_cast<float>(semitones.size()));
  return b;
}

Buf Whoosh(Noise& n, double seconds, float f0, float f1) {
  Buf b = Hiss(n, seconds, static_cast<float>(seconds) * 0.4f, 0.0f);
  BandPass(b, f0, f1, 1.5f);
  Fade(b, seconds * 0.3, seconds * 0.5);
  return b;
}

Buf Boom(Noise& n, double seconds, float weight) {
  Buf b = Hiss(n, seconds, 0.002f, static_cast<float>(seconds));
  LowPass(b, 2500.0f * weight, 180.0f, 0.8f);
  Buf sub = Tone(Wave::Sine, 90.0f, 38.0f, seconds * 0.7, 0.002f, static_cast<float>(seconds) * 0.6f);
  Mix(b, sub, 0, 0.8f * weight);
  // Driven after the mix, so noise and sub are shaped together.
  Drive(b, 1.6f);
  return b;
}

Buf CoinShower(Noise& n, double seconds, float rate, float fade) {
  Buf b(seconds + 0.4);
  const int count = static_cast<int>(seconds * rate);
  for (int i = 0; i < count; ++i) {
    const double at = seconds * i / count + 0.01 * n.Next();
    // Later coins are quieter: with fade 1.0, one at 0.9 s has its gain scaled by about 0.41.
    const float gain = std::exp(-static_cast<float>(at) / std::max(0.05f, fade)) * (0.6f + 0.3f * n.Next());
    Mix(b, Coin(n, 2600.0f + 900.0f * n.Next()), std::max(0.0, at), gain);
  }
  return b;
}

Buf DrumPattern(Noise& n, const std::vector<double>& hits, float freq, double seconds) {
  Buf b(seconds);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    // Accents go by list position, so a single hit is accented.
    const bool accent = i == 0 || i + 1 == hits.size();
    Mix(b, Taiko(n, freq * (accent ? 1.0f : 1.15f), accent ? 0.7f : 0.35f), hits[i], accent ? 1.0f : 0.6f);
  }
  return b;
}

}  // namespace tomira::arttool::sound
