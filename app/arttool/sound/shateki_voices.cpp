// The shooting stall's voice lines as short musical calls (fixed names, so
// a recorded voice can take a file's place): a bamboo flute and bells that
// speak the line's mood, over a taiko where the line is a cheer.
#include "sound/effects.hpp"
#include "sound/instruments.hpp"

namespace tomira::arttool::sound {

namespace {

constexpr float D5 = 5, E5 = 7, G5 = 10, A5 = 12, B5 = 14, D6 = 17, E6 = 19, G6 = 22, A6 = 24;

// A flute phrase: each note `step` long, the last held.
Buf Phrase(Noise& n, const std::vector<float>& notes, double step, double hold) {
  Buf b(step * static_cast<double>(notes.size()) + hold + 0.4);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    Mix(b, Flute(n, Note(notes[i] + 12), last ? hold : step * 1.05), step * static_cast<double>(i), 0.7f);
  }
  return b;
}

Buf Ringing(Buf b) {
  Reverb(b, 0.28f, 1.0f, 0.45);
  return b;
}

}  // namespace

std::vector<Effect> ShatekiVoiceCalls() {
  std::vector<Effect> v;
  auto add = [&v](int number, std::function<Buf(Noise&)> make) {
    v.push_back({"SHATEKI_VOICE_" + std::to_string(number), false, -21.0f, std::move(make)});
  };
  // 5: the title called out, a rising welcome with a bell on top.
  add(5, [](Noise& n) {
    Buf b = Phrase(n, {D5, G5, A5, D6}, 0.13, 0.5);
    Mix(b, Chord({D6, A6}, 0.8f, true), 0.39, 0.35f);
    Mix(b, Taiko(n, 70, 0.5f), 0.39, 0.5f);
    return Ringing(std::move(b));
  });
  // 6: a small "ne?" that asks to look.
  add(6, [](Noise& n) { return Ringing(Phrase(n, {A5, B5}, 0.12, 0.3)); });
  // 7: the rules begin, a friendly two-part line.
  add(7, [](Noise& n) {
    Buf b = Phrase(n, {G5, A5, G5, E5, G5}, 0.11, 0.35);
    Mix(b, Bell(Note(D6 + 12), 0.5f), 0.0, 0.25f);
    return Ringing(std::move(b));
  });
  // 8: she turns to the stall, "here we go!".
  add(8, [](Noise& n) {
    Buf b = Phrase(n, {D5, E5, G5, B5}, 0.08, 0.35);
    Mix(b, Taiko(n, 85, 0.3f), 0.0, 0.4f);
    Mix(b, Taiko(n, 70, 0.5f), 0.24, 0.55f);
    return Ringing(std::move(b));
  });
  // 9: how many shots are left, counted on bells.
  add(9, [](Noise&) {
    Buf b(1.3);
    Mix(b, Bell(Note(A5 + 12), 0.6f), 0.0, 0.5f);
    Mix(b, Bell(Note(G5 + 12), 0.6f), 0.18, 0.5f);
    Mix(b, Bell(Note(D6 + 12), 0.9f), 0.36, 0.6f);
    return Ringing(std::move(b));
  });
  // 10: "steady... touch!", a held note that snaps up.
  add(10, [](Noise& n) {
    Buf b = Phrase(n, {E5, E5, A5}, 0.22, 0.25);
    Mix(b, Struck(1200, {{1.0f, 1.0f, 0.08f}}, 0.15), 0.66, 0.4f);
    return Ringing(std::move(b));
  });
  // 11: a hit, a quick happy "yatta!".
  add(11, [](Noise& n) {
    Buf b = Phrase(n, {G5, B5, D6}, 0.07, 0.3);
    Mix(b, Bell(Note(G6), 0.5f), 0.14, 0.35f);
    return Ringing(std::move(b));
  });
  // 12: the big prize, a cheer over drums.
  add(12, [](Noise& n) {
    Buf b = Phrase(n, {D5, G5, A5, D6, E6, A6 - 12}, 0.09, 0.7);
    Mix(b, DrumPattern(n, {0.0, 0.18, 0.36, 0.45}, 75, 1.0), 0.0, 0.6f);
    Mix(b, CoinShower(n, 0.9, 30.0f, 1.0f), 0.45, 0.25f);
    Mix(b, Chord({D6, A6, D6 + 12}, 0.9f, true), 0.45, 0.3f);
    return Ringing(std::move(b));
  });
  // 13: the prize summed up, proud and calm.
  add(13, [](Noise& n) {
    Buf b = Phrase(n, {A5, G5, A5, D6}, 0.16, 0.6);
    Mix(b, Chord({D5 + 12, A5 + 12}, 1.0f, true), 0.48, 0.25f);
    return Ringing(std::move(b));
  });
  // 14: good luck for the free spins, falling softly to rest.
  add(14, [](Noise& n) {
    Buf b = Phrase(n, {D6, B5, A5, G5}, 0.14, 0.55);
    Mix(b, Bell(Note(G6), 0.8f), 0.42, 0.3f);
    return Ringing(std::move(b));
  });
  return v;
}

}  // namespace tomira::arttool::sound
