/*
 * Builds two lists of named sound recipes. Each entry holds a function that synthesises its clip
 * from the caller's noise stream, so listing the effects renders nothing. A recipe usually starts
 * with one buffer, mixes further layers into it at given seconds, then adds room reverb or closes
 * the result into a loop. The helpers in the unnamed namespace supply the recurring shapes, such
 * as runs, fanfares, tick loops and weather. Layers of one clip draw from the same noise stream in
 * turn, so adding, removing or reordering noisy layers also changes the noise heard in those after
 * them.
 */
#include "sound/effects.hpp"

#include <algorithm>
#include <cmath>

#include "sound/instruments.hpp"

namespace tomira::arttool::sound {

namespace {

// Notes of the festival scale (yo: D E G A B), as semitones from A4.
constexpr float D5 = 5, E5 = 7, G5 = 10, A5 = 12, B5 = 14, D6 = 17, E6 = 19, G6 = 22, A6 = 24, B6 = 26;
// Octaves are 12 apart, so D4, D5 and D6 are -7, 5 and 17. Recipes rely on this when they write D6
// + 12 for the next D up, or subtract 12 to drop a note an octave.
constexpr float D4 = -7, G4 = -2, A4 = 0, B4 = 2, E4 = -5;

// Takes the buffer by value and hands it back, so a recipe can move its finished mix in and return
// the result in one expression. It comes last in a recipe, so that the layers share one room.
Buf Ring(Buf b, float wet = 0.25f, double tail = 0.4) {
  Reverb(b, wet, 1.0f, tail);
  return b;
}

// A short rising run of bells, `step` seconds apart.
Buf Run(const std::vector<float>& notes, double step, float length) {
  // Room for every step plus one full note. Four notes at 0.14 with length 0.4 give 0.96 s, while
  // the last note starts at 0.42.
  Buf b(step * static_cast<double>(notes.size()) + length);
  for (std::size_t i = 0; i < notes.size(); ++i) Mix(b, Bell(Note(notes[i]), length), step * static_cast<double>(i), 0.7f);
  return b;
}

// Plays a phrase one octave above the notes as written. Inner notes last 1.1 steps, so each
// overlaps the next slightly and the line sounds tied; the last is held for three steps. Mix
// lengthens the buffer when that held note runs past it: four notes at 0.18 s reserve 1.02 s, but
// the last spans 0.54 to 1.08.
Buf FluteRun(Noise& n, const std::vector<float>& notes, double step) {
  Buf b(step * static_cast<double>(notes.size()) + 0.3);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    Mix(b, Flute(n, Note(notes[i] + 12), last ? step * 3 : step * 1.1), step * static_cast<double>(i), 0.6f);
  }
  return b;
}

// Level must be 0 to 3, because it indexes the table of calls unchecked. A higher level brings
// more notes and a longer final chord: level 0 holds 1.0 s after four notes, level 3 holds 1.9 s
// after seven.
Buf Fanfare(Noise& n, int level) {
  // Brass calls climbing with the level, over taiko hits and a bell at the top.
  const double beat = 0.16;
  // One call per level. A further level needs a row here, and each row needs at least one note,
  // since the final chord is timed from size() - 1.
  const std::vector<std::vector<float>> calls = {
      {D5, G5, A5, D6}, {D5, G5, A5, B5, D6}, {D5, E5, G5, A5, B5, D6}, {D5, E5, G5, A5, B5, D6, E6}};
  const auto& call = calls[static_cast<std::size_t>(level)];
  const double hold = 1.0 + 0.3 * level;
  Buf b(beat * static_cast<double>(call.size()) + hold + 0.6);
  for (std::size_t i = 0; i < call.size(); ++i) {
    const bool last = i + 1 == call.size();
    const double at = beat * static_cast<double>(i);
    // The notes sound an octave below the table. The last becomes a chord of root, fifth and
    // octave: for D6 (17) that is 5, 12 and 17, or D5, A5 and D6.
    Mix(b, last ? BrassChord({call[i] - 12, call[i] - 5, call[i]}, hold) : Brass(Note(call[i] - 12), beat * 0.95), at,
        last ? 0.9f : 0.6f);
    // Each note gets a drum hit; the one under the final chord is lower, longer and twice as loud.
    Mix(b, Taiko(n, last ? 60.0f : 85.0f, last ? 0.9f : 0.3f), at, last ? 0.9f : 0.45f);
  }
  // Start of the final chord, where the bells and coins also enter. With four notes it is 0.16 * 3
  // = 0.48 s.
  const double top = beat * static_cast<double>(call.size() - 1);
  Mix(b, Chord({D6, A6, D6 + 12}, static_cast<float>(hold), true), top, 0.35f);
  if (level >= 2) Mix(b, CoinShower(n, hold, 20.0f + 10.0f * level, 1.2f), top, 0.25f);
  // Fading before the reverb shapes only the dry mix, so the room's own tail is not cut short.
  Fade(b, 0, 0.3);
  return Ring(std::move(b), 0.3f, 0.6);
}

// Unlike the fanfare this computes everything from the level, with no table. Each level lowers the
// drum by 3 Hz (58, 55, 52, 49) and raises the whole chord by two semitones, which widens the gap
// between bottom and top.
Buf LogoSting(Noise& n, int level) {
  Buf b(1.2 + 0.15 * level);
  Mix(b, Taiko(n, 58.0f - 3.0f * level, 0.9f), 0, 1.0f);
  const std::vector<float> chord = {D5 + 2.0f * level, A5 + 2.0f * level, D6 + 2.0f * level};
  Mix(b, Chord(chord, 1.0f + 0.15f * level, true), 0.02, 0.8f);
  Mix(b, Whoosh(n, 0.3, 800.0f, 6000.0f), 0, 0.3f);
  return Ring(std::move(b), 0.3f, 0.4);
}

// The burst comes first and the crackle follows at 0.25 s, ending near 2.05 s, inside the 2.2 s
// buffer. The crackle is high-passed on its own before mixing, so the filter leaves the low end of
// the burst alone.
Buf Firework(Noise& n, float weight, float crackle) {
  Buf b(2.2);
  Mix(b, Boom(n, 1.2, weight), 0, 1.0f);
  Buf c = Crackle(n, 1.8, crackle, 1.6f);
  HighPass(c, 1800.0f);
  Mix(b, c, 0.25, 0.5f);
  return Ring(std::move(b), 0.35f, 0.6);
}

// Each step multiplies the pitch by 1.12, so the steps sound evenly spaced: 700, 784, 878, 983 and
// 1101 Hz for steps 0 to 4. The optional bell climbs two semitones a step from D6.
Buf KomaStep(Noise& n, int step, bool bell) {
  Buf b = WoodBlock(n, 700.0f * std::pow(1.12f, static_cast<float>(step)));
  if (bell) Mix(b, Bell(Note(D6 + 2.0f * step), 0.4f), 0, 0.5f);
  return b;
}

// A continuous bed (noise, a held tone) folded into a loop.
Buf Loop(Buf b, double fold) {
  // The result is shorter than the input by `fold`, so callers must render that much extra: 1.25 s
  // folded by 0.25 gives 1.0 s. The crossfade would soften an attack at the head, which is why
  // hits go through Wrap instead.
  FoldLoop(b, fold);
  return b;
}

// Hits placed within [0, seconds) made into a loop of exactly that length.
Buf Wrap(Buf b, double seconds) {
  // Nothing is faded here, so a hit at time 0 keeps its full attack. The caller gives the loop
  // length itself, not an overlap.
  WrapLoop(b, seconds);
  return b;
}

// A rolling loop of evenly spaced hits (count per second over `seconds`).
Buf TickLoop(Noise& n, double seconds, int perSecond, float freq, float jitter) {
  // The extra 0.3 s leaves room for the last hit to ring past the loop's end before Wrap carries
  // it back to the start.
  Buf b(seconds + 0.3);
  const int count = static_cast<int>(seconds * perSecond);
  for (int i = 0; i < count; ++i) {
    // Next() lies in -1..1, so the pitch strays by at most the jitter fraction: 900 Hz with 0.04
    // stays within 864 to 936. Every fourth hit is accented, which keeps a fast roll from sounding
    // like a flat buzz.
    Mix(b, WoodBlock(n, freq * (1.0f + jitter * n.Next())), static_cast<double>(i) / perSecond, i % 4 == 0 ? 1.0f : 0.6f);
  }
  return Wrap(std::move(b), seconds);
}

// The zero decay keeps the noise steady, so the result ends abruptly; callers either fade it or
// fold it into a loop. The band slides up to 1.6 times its start, for instance 500 to 800 Hz, and
// `gust` is the tremolo rate in cycles per second.
Buf Wind(Noise& n, double seconds, float centre, float gust) {
  Buf b = Hiss(n, seconds, 0.3f, 0.0f);
  BandPass(b, centre, centre * 1.6f, 1.2f);
  Tremolo(b, gust, 0.6f);
  return b;
}

// Three layers: a boom, a low rumble that darkens from 400 to 120 Hz as it dies away over the full
// length, and a bright 0.15 s crack at the very start. The reverb is already applied, so callers
// mixing this in get its room as well.
Buf Thunder(Noise& n, double seconds) {
  Buf b = Boom(n, seconds, 0.7f);
  Buf rumble = Hiss(n, seconds, 0.05f, static_cast<float>(seconds));
  LowPass(rumble, 400.0f, 120.0f);
  Tremolo(rumble, 7.0f, 0.5f);
  Mix(b, rumble, 0.1, 1.2f);
  Buf crack = Hiss(n, 0.15, 0.001f, 0.12f);
  HighPass(crack, 1500.0f);
  Mix(b, crack, 0, 0.8f);
  return Ring(std::move(b), 0.4f, 0.8);
}

}  // namespace

// Each lambda is self-contained: it captures nothing, or captures loop values by copy, because it
// is called after this function has returned.
std::vector<Effect> SlotEffects() {
  std::vector<Effect> e;
  // The braces fill Effect in its declared order, so reordering its fields breaks this line. The
  // level is only stored with the recipe; no gain is applied here. Entries are one-shots unless
  // the final argument is true.
  auto add = [&e](std::string name, float levelDb, std::function<Buf(Noise&)> make, bool loop = false) {
    e.push_back({std::move(name), loop, levelDb, std::move(make)});
  };
  // Buttons and medals.
  add("GP_OK", -25, [](Noise& n) {
    Buf b = WoodBlock(n, 1400);
    Mix(b, Bell(Note(E6), 0.25f), 0, 0.5f);
    Mix(b, Bell(Note(B6), 0.3f), 0.06, 0.5f);
    return b;
  });
  add("GP_CANCEL", -25, [](Noise& n) {
    Buf b = WoodBlock(n, 1100);
    Mix(b, WoodBlock(n, 800), 0.07, 0.8f);
    return b;
  });
  add("PAY_LOW", -25, [](Noise& n) { return CoinShower(n, 1.2, 14, 2.0f); });
  // Whatever the shower rings beyond 1.2 s is added back onto the start, so the coins run on
  // without a gap when repeated.
  add("PAY_HIGH", -25, [](Noise& n) {
    return Wrap(CoinShower(n, 1.2, 28, 100.0f), 1.2);
  }, true);
  add("PAY_FINISH", -21, [](Noise& n) {
    Buf b = CoinShower(n, 0.3, 30, 0.5f);
    Mix(b, Chord({D6, G6, B6}, 0.8f, true), 0.05, 0.6f);
    return Ring(std::move(b));
  });
  add("BIGWIN_ROGO", -21, [](Noise& n) { return LogoSting(n, 0); });
  add("MEGAWIN_ROGO", -21, [](Noise& n) { return LogoSting(n, 1); });
  add("GIGAWIN_ROGO", -21, [](Noise& n) { return LogoSting(n, 2); });
  add("SUPERGIGAWIN_ROGO", -21, [](Noise& n) { return LogoSting(n, 3); });
  add("MEDAL_REPLENISHING", -25, [](Noise& n) {
    Buf b = CoinShower(n, 1.0, 40, 0.8f);
    Mix(b, Run({D6, E6, G6, A6}, 0.08, 0.5f), 0.1, 0.4f);
    return Ring(std::move(b));
  });
  add("MEDAL_DISTRIBUTION", -25, [](Noise& n) {
    Buf b = CoinShower(n, 0.5, 24, 0.4f);
    Mix(b, Bell(Note(A6), 0.6f), 0.05, 0.4f);
    return b;
  });
  // Reels.
  add("START_ROTATE", -23, [](Noise& n) {
    Buf b = WoodBlock(n, 520);
    Mix(b, Whoosh(n, 0.35, 300, 2400), 0.02, 0.5f);
    return b;
  });
  // Both layers must be exactly 1.0 s. The ticks are wrapped to that length, and the hum is
  // rendered at 1.25 s and loses 0.25 in the fold. A longer hum would make Mix extend the buffer
  // and put a hole in the ticks at the seam.
  add("REEL_ROLL", -33, [](Noise& n) {
    Buf b = TickLoop(n, 1.0, 16, 900, 0.04f);
    Buf hum = Hiss(n, 1.25, 0.0f, 0.0f);
    // Equal cutoffs mean no glide. The filter runs before the fold because it carries state from
    // sample to sample, and filtering a finished loop could leave a step at the seam.
    LowPass(hum, 300, 300);
    Mix(b, Loop(std::move(hum), 0.25), 0, 0.25f);
    return b;
  }, true);
  add("REEL_STOP_NML", -23, [](Noise& n) { return WoodBlock(n, 620); });
  add("REEL_STOP_WILD", -23, [](Noise& n) {
    Buf b = WoodBlock(n, 620);
    Mix(b, Pluck(n, Note(D4), 0.5, 0.8f), 0.01, 0.6f);
    Mix(b, Pluck(n, Note(A4), 0.5, 0.8f), 0.03, 0.5f);
    return Ring(std::move(b));
  });
  add("REEL_STOP_BNS", -23, [](Noise& n) {
    Buf b = Taiko(n, 75, 0.6f);
    Mix(b, Bell(Note(D6), 0.7f), 0.01, 0.5f);
    return Ring(std::move(b));
  });
  add("REEL_STOP_FREE_BNS", -23, [](Noise& n) {
    Buf b = Taiko(n, 75, 0.6f);
    Mix(b, Chord({D6, A6, D6 + 12}, 0.9f, true), 0.01, 0.6f);
    return Ring(std::move(b));
  });
  add("SP_REEL_STOP", -23, [](Noise& n) {
    Buf b = Taiko(n, 55, 0.7f);
    Mix(b, WoodBlock(n, 480), 0, 0.9f);
    return Ring(std::move(b), 0.3f);
  });
  // Fireworks.
  add("FIREWORK_LAUNCH", -21, [](Noise& n) {
    Buf b = Tone(Wave::Sine, 500, 2600, 1.0, 0.05f, 0.0f);
    Buf hiss = Hiss(n, 1.0, 0.05f, 0.0f);
    BandPass(hiss, 1200, 5000, 1.0f);
    Mix(b, hiss, 0, 0.4f);
    Fade(b, 0.05, 0.25);
    return b;
  });
  add("FIREWORK_BLOOMING_1", -21, [](Noise& n) { return Firework(n, 1.0f, 60); });
  add("FIREWORK_BLOOMING_2", -21, [](Noise& n) { return Firework(n, 0.8f, 90); });
  add("FIREWORK_BLOOMING_3", -21, [](Noise& n) { return Firework(n, 1.2f, 50); });
  add("FIREWORK_BLOOMING_4", -21, [](Noise& n) { return Firework(n, 0.9f, 120); });
  add("FIREWORK_BLOOMING_5", -21, [](Noise& n) { return Firework(n, 1.4f, 80); });
  // The crackle starts at 0.2 s and lasts 1.2, so mixing it stretches the clip to about 1.4 s. The
  // fade has to follow, or it would end before the crackle does.
  add("FIREWORK_NIAGARA_LAUNCH", -21, [](Noise& n) {
    Buf b = Hiss(n, 1.2, 0.2f, 0.0f);
    HighPass(b, 2000);
    Buf c = Crackle(n, 1.2, 150, 10.0f);
    Mix(b, c, 0.2, 0.5f);
    Fade(b, 0.1, 0.3);
    return b;
  });
  add("FIREWORK_NIAGARA_LOOP", -27, [](Noise& n) {
    Buf b = Hiss(n, 2.4, 0.0f, 0.0f);
    HighPass(b, 2500);
    Gain(b, 0.5f);
    // Folding 2.4 s by 0.4 leaves 2.0 s, the length the crackle is wrapped to below.
    b = Loop(std::move(b), 0.4);
    Buf c = Crackle(n, 2.0, 220, 100.0f);
    // Forces the crackle to 2.1 s, padding with silence, so Wrap has a stretch beyond 2.0 s to
    // fold back.
    c.s.resize(static_cast<std::size_t>(2.1 * kRate), 0.0f);
    Mix(b, Wrap(std::move(c), 2.0), 0, 0.6f);
    return b;
  }, true);
  // The heroine's notices.
  add("ENTRY_TOMIRA_DEF", -22, [](Noise& n) {
    Buf b = FluteRun(n, {D5, E5, G5, A5}, 0.1);
    // Timed to the fourth flute note, at 3 * 0.1 s. Changing the step of the run means moving this
    // bell too.
    Mix(b, Bell(Note(D6), 0.8f), 0.3, 0.4f);
    return Ring(std::move(b), 0.35f);
  });
  add("ENTRY_TOMIRA_CH", -22, [](Noise& n) {
    Buf b = DrumPattern(n, {0, 0.08, 0.16, 0.24, 0.32}, 80, 1.6);
    Mix(b, FluteRun(n, {G5, A5, B5, D6, E6}, 0.09), 0.3, 0.7f);
    Mix(b, Chord({D6, G6, B6}, 0.8f, true), 0.75, 0.4f);
    return Ring(std::move(b), 0.35f);
  });
  add("TOMIRA_DRUM_DEF", -22, [](Noise& n) { return DrumPattern(n, {0, 0.3}, 80, 0.9); });
  add("TOMIRA_DRUM_CH", -22, [](Noise& n) {
    Buf b = DrumPattern(n, {0, 0.15, 0.3, 0.45, 0.6}, 70, 1.3);
    // Doubles the drum at 0.6, the last time in the pattern above.
    Mix(b, WoodBlock(n, 1500), 0.6, 0.5f);
    return b;
  });
  add("TOMIRA_REEL_DEF", -22, [](Noise& n) {
    Buf b = Whoosh(n, 0.4, 600, 3000);
    Mix(b, Bell(Note(A5), 0.5f), 0.15, 0.4f);
    return b;
  });
  add("TOMIRA_REEL_DEF_2", -22, [](Noise& n) {
    Buf b = Whoosh(n, 0.4, 3000, 600);
    Mix(b, Bell(Note(D6), 0.5f), 0.15, 0.4f);
    return b;
  });
  add("TOMIRA_REEL_CH", -22, [](Noise& n) {
    Buf b = Whoosh(n, 0.5, 600, 5000);
    Mix(b, Run({D6, G6, A6}, 0.07, 0.5f), 0.2, 0.5f);
    return Ring(std::move(b));
  });
  add("TOMIRA_REEL_CH_2", -22, [](Noise& n) {
    Buf b = Taiko(n, 70, 0.5f);
    Mix(b, Run({A5, D6, E6, A6}, 0.06, 0.5f), 0.05, 0.5f);
    return Ring(std::move(b));
  });
  add("CUT_IN", -22, [](Noise& n) {
    Buf b = Whoosh(n, 0.35, 400, 5000);
    // Drum and wood land together at 0.3 s, just before the 0.35 s rush ends, so the rush leads
    // straight into the hit.
    Mix(b, Taiko(n, 65, 0.5f), 0.3, 0.9f);
    Mix(b, WoodBlock(n, 1300), 0.3, 0.5f);
    return b;
  });
  // Lion dance.
  add("SISIMAI_DEF", -22, [](Noise& n) {
    Buf b = DrumPattern(n, {0, 0.25, 0.5, 0.625, 0.75}, 85, 1.6);
    Mix(b, FluteRun(n, {A5, G5, E5, D5}, 0.18), 0.1, 0.5f);
    return Ring(std::move(b));
  });
  add("SISIMAI_CH", -22, [](Noise& n) {
    Buf b = DrumPattern(n, {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75}, 75, 1.8);
    Buf cymbal = Hiss(n, 1.0, 0.001f, 0.9f);
    // Noise with everything below about 4 kHz removed stands in for a cymbal; the near-instant
    // attack gives it the crash.
    HighPass(cymbal, 4000);
    Mix(b, cymbal, 0.75, 0.4f);
    Mix(b, FluteRun(n, {D5, E5, G5, A5, D6}, 0.12), 0.1, 0.5f);
    return Ring(std::move(b));
  });
  add("SISIMAI_TOOTH", -22, [](Noise& n) {
    Buf b = WoodBlock(n, 1900);
    Mix(b, WoodBlock(n, 2100), 0.09, 0.9f);
    return b;
  });
  add("WEAR_SHISHIMAI", -22, [](Noise& n) {
    Buf b = Whoosh(n, 0.5, 300, 1500);
    Mix(b, Bell(Note(E6), 0.6f), 0.3, 0.4f);
    Mix(b, Bell(Note(B6), 0.6f), 0.38, 0.3f);
    return b;
  });
  // Rising hints, one step higher each.
  for (int i = 0; i < 5; ++i) {
    // Hint i plays i + 2 notes starting i places up the scale. The first is D5, E5; the fifth
    // starts at B5 and asks for indices 4 to 9, so the clamp to 8 repeats A6 instead of reading
    // past the nine notes. From the third hint on a drum joins, lower and louder each time: 72, 68
    // and 64 Hz at gains 0.7, 0.8 and 0.9.
    add("HOVELA_" + std::to_string(i + 1), -22, [i](Noise& n) {
      std::vector<float> notes;
      const std::vector<float> scale = {D5, E5, G5, A5, B5, D6, E6, G6, A6};
      for (int k = 0; k <= i + 1; ++k) notes.push_back(scale[static_cast<std::size_t>(std::min(k + i, 8))]);
      Buf b = Run(notes, 0.07, 0.6f);
      if (i >= 2) Mix(b, Taiko(n, 80.0f - 4.0f * i, 0.5f), 0, 0.5f + 0.1f * i);
      return Ring(std::move(b));
    });
  }
  // The jackpot roulette.
  add("PAY_ROULETTE_SLOW", -25, [](Noise& n) {
    Buf b = WoodBlock(n, 950);
    Mix(b, Bell(Note(A6), 0.15f), 0, 0.3f);
    return b;
  });
  add("PAY_ROULETTE_HIGH", -25, [](Noise& n) { return WoodBlock(n, 1250); });
  add("PAY_ROULETTE_STOP", -21, [](Noise& n) {
    Buf b = Taiko(n, 65, 0.7f);
    Mix(b, Chord({D6, G6, B6, D6 + 12}, 1.0f, true), 0.02, 0.7f);
    return Ring(std::move(b));
  });
  // Titles and numbers.
  add("LOGO_IN", -22, [](Noise& n) {
    Buf b = Whoosh(n, 0.4, 500, 6000);
    Mix(b, Bell(Note(B6), 0.4f), 0.3, 0.4f);
    return b;
  });
  add("LOGO_OUT", -22, [](Noise& n) { return Whoosh(n, 0.35, 5000, 400); });
  add("NUMSET_MIDDLE", -21, [](Noise& n) {
    Buf b = WoodBlock(n, 1200);
    Mix(b, Chord({D6, A6}, 0.6f, true), 0, 0.6f);
    return Ring(std::move(b));
  });
  add("NUMSET_HIGH", -21, [](Noise& n) {
    Buf b = Taiko(n, 70, 0.6f);
    Mix(b, Chord({D6, G6, B6, D6 + 12}, 1.0f, true), 0, 0.7f);
    Mix(b, CoinShower(n, 0.3, 40, 0.4f), 0.02, 0.3f);
    return Ring(std::move(b));
  });
  add("EXPLOSION_HEAVY", -21, [](Noise& n) { return Ring(Boom(n, 1.5, 1.4f), 0.3f, 0.6); });
  add("EXPLOSION_LIGHT", -21, [](Noise& n) { return Ring(Boom(n, 0.5, 0.6f), 0.25f, 0.3); });
  // Calls: short musical cries instead of a voice.
  add("CHANCE", -22, [](Noise& n) {
    Buf b = Taiko(n, 70, 0.5f);
    Mix(b, Brass(Note(D5), 0.14), 0.0, 0.6f);
    Mix(b, Brass(Note(G5), 0.14), 0.15, 0.6f);
    Mix(b, BrassChord({D5, A5, D6}, 0.6), 0.3, 0.8f);
    return Ring(std::move(b));
  });
  add("GEKIATSU", -22, [](Noise& n) {
    Buf b = DrumPattern(n, {0, 0.06, 0.12, 0.18, 0.24, 0.3, 0.36, 0.5}, 65, 1.4);
    Mix(b, BrassChord({E5, B5, E6}, 0.8), 0.5, 0.9f);
    Mix(b, Chord({E6, B6}, 0.8f, true), 0.5, 0.3f);
    return Ring(std::move(b), 0.3f);
  });
  add("ZENKAITEN_START", -22, [](Noise& n) {
    Buf b = Whoosh(n, 0.9, 200, 4000);
    Mix(b, Tone(Wave::Saw, 110, 440, 0.9, 0.2f, 0.0f), 0, 0.15f);
    Mix(b, Bell(Note(D6), 0.8f), 0.8, 0.5f);
    Fade(b, 0.05, 0.3);
    return Ring(std::move(b));
  });
  add("ZENKAITEN", -27, [](Noise& n) {
    Buf b = TickLoop(n, 1.0, 24, 1300, 0.03f);
    // Bells at 0, 0.25, 0.5 and 0.75 s, the last ringing to about 1.25. Wrapping to 1.0 puts that
    // remainder under the first bell and matches the length of the ticks. The pitches go up by two
    // semitones twice and then return to D6.
    Buf shimmer(1.5);
    for (int k = 0; k < 4; ++k) Mix(shimmer, Bell(Note(D6 + 2.0f * static_cast<float>(k % 3)), 0.5f), 0.25 * k, 0.25f);
    Mix(b, Wrap(std::move(shimmer), 1.0), 0, 0.6f);
    return b;
  }, true);
  add("DOUJITEISHI", -23, [](Noise& n) {
    Buf b = Taiko(n, 50, 0.8f);
    // Five blocks from 600 to 760 Hz only 4 ms apart, 16 ms in all, are too close to hear singly
    // and merge into one thick clack.
    for (int k = 0; k < 5; ++k) Mix(b, WoodBlock(n, 600.0f + 40.0f * k), 0.004 * k, 0.5f);
    return Ring(std::move(b), 0.3f);
  });
  // No layer here needs noise, but the parameter stays, unnamed, because every recipe shares one
  // signature.
  add("RCH", -22, [](Noise&) {
    Buf b = Run({D6, A6, D6, A6}, 0.14, 0.4f);
    return Ring(std::move(b));
  });
  // In the 1.0 s left after folding, the 220 Hz tone and the 24 per second tremolo both complete
  // whole cycles, so the overlapped head and tail line up in phase. A rate with a fraction of a
  // cycle left over would make the crossfade partly cancel.
  add("SP_HIGHSPEED", -27, [](Noise& n) {
    Buf b = Tone(Wave::Saw, 220, 220, 1.25, 0.0f, 0.0f);
    Tremolo(b, 24.0f, 0.5f);
    LowPass(b, 1500, 1500);
    b = Loop(std::move(b), 0.25);
    Mix(b, TickLoop(n, 1.0, 32, 1600, 0.02f), 0, 0.5f);
    return b;
  }, true);
  add("SLOW_DEF", -27, [](Noise& n) {
    // A heartbeat: two beats a loop.
    Buf b(1.8);
    Mix(b, Taiko(n, 60, 0.5f), 0, 1.0f);
    Mix(b, Taiko(n, 60, 0.4f), 0.25, 0.6f);
    // The loop length sets the pulse, not the 1.8 s buffer: one pair of beats every 1.2 s is 50
    // pairs a minute.
    return Wrap(std::move(b), 1.2);
  }, true);
  add("SLOW_SP_SLOW", -27, [](Noise& n) {
    // 1.85 s less the 0.25 fold gives 1.6 s, the length the beats are wrapped to below. Change one
    // and the other must follow.
    Buf b = Loop(Tone(Wave::Triangle, Note(D4), Note(D4), 1.85, 0.3f, 0.0f), 0.25);
    Gain(b, 0.15f);
    Buf beats(2.4);
    Mix(beats, Taiko(n, 50, 0.7f), 0, 1.0f);
    Mix(beats, Taiko(n, 50, 0.5f), 0.3, 0.6f);
    Mix(b, Wrap(std::move(beats), 1.6), 0, 1.0f);
    return b;
  }, true);
  add("REVERSE_ORDER", -22, [](Noise& n) {
    Buf b = Whoosh(n, 0.6, 4000, 300);
    Mix(b, Run({D6, A5, G5, D5}, 0.08, 0.5f), 0.1, 0.5f);
    return Ring(std::move(b));
  });
  // Names end in A to D, built by counting up from the character 'A'.
  for (int i = 0; i < 4; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    add("KOMA_1_" + letter, -23, [i](Noise& n) { return KomaStep(n, i, false); });
  }
  for (int i = 0; i < 4; ++i) {
    const std::string letter(1, static_cast<char>('A' + i));
    // Starts one step higher than the KOMA_1 set and adds the bell, so KOMA_2_A has the same 784
    // Hz block pitch as KOMA_1_B.
    add("KOMA_2_" + letter, -23, [i](Noise& n) { return KomaStep(n, i + 1, true); });
  }
  add("REVERSE_SLOW", -27, [](Noise& n) {
    // 1.45 s of wind folded by 0.25 gives the 1.2 s of the tick loop.
    Buf b = Loop(Wind(n, 1.45, 500, 1.6f), 0.25);
    Mix(b, TickLoop(n, 1.2, 8, 700, 0.03f), 0, 0.6f);
    return b;
  }, true);
  add("REVERSE_HIGH", -27, [](Noise& n) {
    // The same build at 0.8 s, with higher wind, quicker gusts and denser ticks: 20 a second makes
    // 16 hits per loop.
    Buf b = Loop(Wind(n, 1.05, 900, 4.0f), 0.25);
    Mix(b, TickLoop(n, 0.8, 20, 900, 0.03f), 0, 0.6f);
    return b;
  }, true);
  add("SHAKE_1", -22, [](Noise& n) {
    Buf b = Hiss(n, 0.5, 0.005f, 0.5f);
    BandPass(b, 3000, 3000, 2.0f);
    // Chops the noise 18 times a second, nine pulses over the half second, which turns a hiss into
    // a rattle.
    Tremolo(b, 18, 0.8f);
    return b;
  });
  add("SHAKE_2", -22, [](Noise& n) {
    Buf b = Hiss(n, 0.7, 0.005f, 0.7f);
    BandPass(b, 2200, 2200, 2.0f);
    Tremolo(b, 12, 0.9f);
    Mix(b, WoodBlock(n, 400), 0, 0.6f);
    return b;
  });
  add("WAVE", -22, [](Noise& n) {
    Buf b = Hiss(n, 1.6, 0.5f, 1.4f);
    LowPass(b, 600, 3000);
    Fade(b, 0.3, 0.6);
    return Ring(std::move(b), 0.3f, 0.5);
  });
  add("SAISHIDOU", -27, [](Noise& n) {
    // As with the other folded tones, 80 Hz and the 8 per second tremolo both fit a whole number
    // of times into the final 1.0 s.
    Buf b = Tone(Wave::Saw, 80, 80, 1.25, 0.0f, 0.0f);
    Tremolo(b, 8.0f, 0.6f);
    LowPass(b, 900, 900);
    b = Loop(std::move(b), 0.25);
    Mix(b, TickLoop(n, 1.0, 8, 500, 0.02f), 0, 0.7f);
    return b;
  }, true);
  add("REELLOCK", -22, [](Noise& n) {
    // Ratios 2.3 and 3.9 put partials at 966 and 1638 Hz, which are not whole multiples of 420, so
    // the strike sounds like metal and not like a note. The higher ones die away sooner.
    Buf b = Struck(420, {{1.0f, 1.0f, 0.4f}, {2.3f, 0.6f, 0.3f}, {3.9f, 0.4f, 0.2f}}, 0.5);
    Mix(b, WoodBlock(n, 300), 0, 1.0f);
    return b;
  });
  add("REELLOCK_1", -27, [](Noise& n) {
    Buf b = Tone(Wave::Square, 110, 110, 1.25, 0.0f, 0.0f);
    LowPass(b, 1200, 1200);
    Tremolo(b, 6.0f, 0.5f);
    Buf hiss = Hiss(n, 1.25, 0.0f, 0.0f);
    BandPass(hiss, 2500, 2500, 3.0f);
    Mix(b, hiss, 0, 0.3f);
    // Tone and hiss are both 1.25 s and are folded together after mixing, so a single crossfade
    // closes the loop at 1.0 s.
    return Loop(std::move(b), 0.25);
  }, true);
  add("REELLOCK_2", -22, [](Noise& n) {
    Buf b = Struck(520, {{1.0f, 1.0f, 0.4f}, {2.3f, 0.6f, 0.3f}}, 0.5);
    Mix(b, Whoosh(n, 0.3, 500, 3000), 0, 0.4f);
    return b;
  });
  for (int i = 0; i < 3; ++i) {
    add("RAINBOW_" + std::to_string(i + 1), -22, [i](Noise&) {
      // Each rainbow repeats the same five-note run three semitones higher, starting at 17, 20 and
      // 23.
      const float up = 3.0f * static_cast<float>(i);
      Buf b = Run({D6 + up, E6 + up, G6 + up, A6 + up, B6 + up}, 0.05, 0.6f);
      return Ring(std::move(b), 0.35f);
    });
  }
  add("SHATEKI_SHOT", -22, [](Noise& n) {
    Buf b = Hiss(n, 0.2, 0.0005f, 0.08f);
    // The noise band and the tone below both fall to a third of their starting pitch, 1800 to 600
    // and 900 to 300 Hz, so they drop as one sound.
    BandPass(b, 1800, 600, 1.5f);
    Mix(b, Tone(Wave::Sine, 900, 300, 0.08, 0.001f, 0.08f), 0, 0.6f);
    return b;
  });
  add("EF_KAZE", -21, [](Noise& n) {
    Buf b = Wind(n, 1.6, 700, 1.2f);
    Fade(b, 0.3, 0.5);
    return b;
  });
  add("EF_KAMINARI", -21, [](Noise& n) { return Thunder(n, 2.0); });
  add("EF_ARASHI", -21, [](Noise& n) {
    Buf b = Wind(n, 2.5, 500, 2.0f);
    Buf rain = Hiss(n, 2.5, 0.2f, 0.0f);
    HighPass(rain, 3000);
    Mix(b, rain, 0, 0.4f);
    Mix(b, Thunder(n, 1.6), 0.5, 0.8f);
    // Kept last so the closing fade applies to the final length, including any thunder that rings
    // past the wind and rain.
    Fade(b, 0.2, 0.5);
    return b;
  });
  add("SHOUTOU", -22, [](Noise&) {
    // The decay equals the length, so the tone has dropped 60 dB by the time its glide from 220 to
    // 40 Hz ends. The filter closes alongside it, so pitch, brightness and level all sink
    // together.
    Buf b = Tone(Wave::Saw, 220, 40, 1.4, 0.001f, 1.4f);
    LowPass(b, 2000, 200);
    Mix(b, Struck(160, {{1.0f, 1.0f, 0.6f}, {2.5f, 0.5f, 0.3f}}, 0.6), 0, 0.7f);
    return Ring(std::move(b), 0.3f, 0.6);
  });
  add("SEA", -25, [](Noise&) { return Ring(Chord({D6, A6}, 0.5f, true)); });
  add("SEB", -25, [](Noise& n) {
    Buf b = WoodBlock(n, 900);
    Mix(b, WoodBlock(n, 1350), 0.1, 0.8f);
    return b;
  });
  add("SEC", -25, [](Noise& n) {
    Buf b = Pluck(n, Note(D5), 0.5, 0.7f);
    // The three plucks enter 50 ms apart, like a strummed chord.
    Mix(b, Pluck(n, Note(A5), 0.5, 0.7f), 0.05, 0.8f);
    Mix(b, Pluck(n, Note(D6), 0.5, 0.7f), 0.1, 0.7f);
    return b;
  });
  // Bonus.
  add("BNS_CONFIRM", -19, [](Noise& n) {
    Buf b = Taiko(n, 55, 0.9f);
    Mix(b, Bell(Note(D5), 1.6f), 0, 0.7f);
    Mix(b, BrassChord({D4, A4, D5, A5}, 1.2), 0.05, 0.6f);
    return Ring(std::move(b), 0.35f, 0.6);
  });
  add("BNS_COUNT_FIVE", -19, [](Noise& n) {
    Buf b = FluteRun(n, {D5, E5, G5, A5, B5, D6, B5, D6}, 0.12);
    Mix(b, DrumPattern(n, {0, 0.24, 0.48, 0.72, 0.84, 0.96}, 80, 1.4), 0, 0.6f);
    // The brass comes in at 8 * 0.12 = 0.96 s, one step after the eighth flute note starts and
    // while that note is still held.
    Mix(b, BrassChord({D5, A5, D6}, 1.2), 0.96, 0.6f);
    Mix(b, CoinShower(n, 0.8, 30, 0.8f), 0.96, 0.25f);
    return Ring(std::move(b), 0.3f, 0.6);
  });
  add("MIKOSI_YOKOKU", -22, [](Noise& n) {
    Buf b = DrumPattern(n, {0, 0.2, 0.4, 0.5, 0.6}, 70, 1.4);
    Mix(b, Bell(Note(D6), 0.8f), 0.6, 0.5f);
    return Ring(std::move(b));
  });
  add("MIKOSI_1", -25, [](Noise& n) {
    // "Wasshoi" rhythm: two strong beats a bar over a bamboo flute line.
    const double beat = 0.375;
    // Eight beats of 0.375 s make a 3.0 s loop; the spare 0.3 s holds what rings over the end
    // until it is wrapped.
    Buf b(beat * 8 + 0.3);
    for (int k = 0; k < 8; ++k) Mix(b, Taiko(n, k % 2 == 0 ? 72.0f : 90.0f, 0.4f), beat * k, k % 2 == 0 ? 1.0f : 0.6f);
    for (int k = 0; k < 16; ++k) Mix(b, WoodBlock(n, 1700), beat * 0.5 * k, 0.25f);
    const std::vector<float> line = {D5, E5, G5, E5, A5, G5, E5, D5};
    // One note per beat, so the line must have eight entries to fill the loop. Each note stops a
    // little short of its beat, which separates repeated strokes.
    for (std::size_t k = 0; k < line.size(); ++k) Mix(b, Flute(n, Note(line[k] + 12), beat * 0.95), beat * static_cast<double>(k), 0.35f);
    return Wrap(std::move(b), beat * 8);
  }, true);
  add("MIKOSI_2", -22, [](Noise& n) {
    Buf b = DrumPattern(n, {0, 0.1, 0.2, 0.3}, 65, 1.6);
    Mix(b, BrassChord({G4, D5, G5}, 1.0), 0.3, 0.8f);
    Mix(b, Bell(Note(G6), 1.0f), 0.3, 0.3f);
    return Ring(std::move(b), 0.3f);
  });
  add("FREESPIN_FINISH", -19, [](Noise& n) {
    Buf b = FluteRun(n, {G5, A5, B5, D6, E6, D6, B5, D6}, 0.16);
    Mix(b, DrumPattern(n, {0, 0.32, 0.64, 0.96, 1.12, 1.28}, 78, 1.8), 0, 0.6f);
    // Enters at 8 * 0.16 = 1.28 s, one step after the last flute note begins, and the bells on the
    // next line share that time.
    Mix(b, BrassChord({G4, D5, G5, B5}, 1.5), 1.28, 0.7f);
    Mix(b, Chord({G6, B6, D6 + 12}, 1.5f, true), 1.28, 0.3f);
    return Ring(std::move(b), 0.3f, 0.8);
  });
  add("BIGWIN_FANFARE", -19, [](Noise& n) { return Fanfare(n, 0); });
  add("MEGAWIN_FANFARE", -19, [](Noise& n) { return Fanfare(n, 1); });
  add("GIGAWIN_FANFARE", -19, [](Noise& n) { return Fanfare(n, 2); });
  add("SUPERGIGAWIN_FANFARE", -19, [](Noise& n) { return Fanfare(n, 3); });
  add("PAY_ROULETTE", -27, [](Noise& n) {
    Buf b(2.3);
    // Forty hits 0.05 s apart fill the 2.0 s loop, the last at 1.95, so the roll continues evenly
    // over the seam. The comparison counts as 1 or 0, giving gain 0.8 on every fourth hit and 0.5
    // otherwise.
    for (int k = 0; k < 40; ++k) Mix(b, Taiko(n, 95.0f + 8.0f * (k % 2), 0.15f), 0.05 * k, 0.5f + 0.3f * (k % 4 == 0));
    return Wrap(std::move(b), 2.0);
  }, true);
  add("SHISHIMAI", -25, [](Noise& n) {
    const double beat = 0.3;
    // Twelve beats of 0.3 s, accented every third, make four bars of three and a 3.6 s loop.
    Buf b(beat * 12 + 0.3);
    for (int k = 0; k < 12; ++k) Mix(b, Taiko(n, k % 3 == 0 ? 70.0f : 88.0f, 0.35f), beat * k, k % 3 == 0 ? 1.0f : 0.5f);
    const std::vector<float> line = {A5, G5, E5, G5, A5, B5, A5, G5, E5, D5, E5, G5};
    for (std::size_t k = 0; k < line.size(); ++k) Mix(b, Flute(n, Note(line[k] + 12), beat * 0.9), beat * static_cast<double>(k), 0.4f);
    for (int k = 0; k < 6; ++k) {
      Buf cym = Hiss(n, 0.3, 0.001f, 0.25f);
      HighPass(cym, 5000);
      // Falls on every second beat, from 0.3 to 3.3 s. Set against drum accents in threes, it
      // lands on an accent only at some of them.
      Mix(b, cym, beat * 2 * k + beat, 0.15f);
    }
    return Wrap(std::move(b), beat * 12);
  }, true);
  add("BGM_SHOTO", -25, [](Noise& n) {
    // Lights out: a low pulse that tightens, under a held drone.
    Buf b(6.0);
    Mix(b, Tone(Wave::Triangle, Note(D4 - 12), Note(D4 - 12), 6.0, 1.0f, 0.0f), 0, 0.4f);
    double at = 0;
    for (int k = 0; at < 5.6; ++k) {
      Mix(b, Taiko(n, 48, 0.5f), at, 0.9f);
      Mix(b, Taiko(n, 48, 0.4f), at + 0.18, 0.5f);
      // The gap between pulses starts at 0.9 s and shrinks by 0.06 each time, so pulses fall at 0,
      // 0.9, 1.74, 2.52 and so on to the ninth at 5.52. The 0.35 floor is not reached within 5.6
      // s, but it keeps the loop finite if the limit is raised: without it the gap would reach
      // zero after 15 steps, stalling at 7.2 s.
      at += std::max(0.35, 0.9 - 0.06 * k);
    }
    Fade(b, 0.2, 0.8);
    return Ring(std::move(b), 0.35f, 0.8);
  });
  return e;
}

// Returns a second list in the same form, with short musical phrases as the calls. None of them
// loops, and all share one level.
std::vector<Effect> VoiceCalls() {
  std::vector<Effect> v;
  auto add = [&v](std::string name, std::function<Buf(Noise&)> make) {
    v.push_back({std::move(name), false, -21.0f, std::move(make)});
  };
  // Win calls: a brass cry that climbs with the level.
  const std::vector<std::pair<const char*, std::vector<float>>> wins = {
      {"BIGWIN", {D5, A5}}, {"MEGAWIN", {D5, G5, B5}}, {"GIGAWIN", {D5, G5, A5, D6}}, {"SGIGAWIN", {D5, E5, G5, A5, D6}}};
  for (const auto& [name, notes] : wins) {
    // The notes are copied into the lambda because the table is gone once this function returns.
    add(name, [notes](Noise& n) {
      Buf b(0.12 * static_cast<double>(notes.size()) + 0.8);
      for (std::size_t k = 0; k < notes.size(); ++k) {
        const bool last = k + 1 == notes.size();
        // Only the last note is doubled an octave below; the earlier ones are 0.11 s stabs on a
        // 0.12 s grid, leaving a small gap between them.
        Mix(b, last ? BrassChord({notes[k] - 12, notes[k]}, 0.7) : Brass(Note(notes[k]), 0.11), 0.12 * static_cast<double>(k), 0.8f);
      }
      Mix(b, Taiko(n, 70, 0.5f), 0.12 * static_cast<double>(notes.size() - 1), 0.6f);
      return Ring(std::move(b));
    });
  }
  // Bonus counts 1..10: a flute call one scale step higher per count.
  const std::vector<float> scale = {D5, E5, G5, A5, B5, D6, E6, G6, A6, B6};
  for (int k = 1; k <= 10; ++k) {
    // Count k takes entry k - 1, and the scale has exactly ten notes, so raising the upper bound
    // needs more notes too. The flute plays at written pitch here, with the bell an octave above:
    // count 1 pairs D5 with D6.
    add("BNS_COUNT_" + std::to_string(k), [k, scale](Noise& n) {
      const float top = scale[static_cast<std::size_t>(k - 1)];
      Buf b = Flute(n, Note(top), 0.45);
      Mix(b, Bell(Note(top + 12), 0.5f), 0, 0.3f);
      return Ring(std::move(b));
    });
  }
  add("MIKOSHI_BONUS", [](Noise& n) {
    Buf b = DrumPattern(n, {0, 0.2}, 70, 1.2);
    Mix(b, FluteRun(n, {D5, G5, A5, D6}, 0.12), 0.2, 0.8f);
    return Ring(std::move(b));
  });
  // The heroine's calls for her five notices and her free-spin pose: a
  // flute phrase that climbs further the stronger the notice.
  const std::vector<std::vector<float>> tomira = {
      {G5, A5, B5}, {G5, A5, B5, D6}, {E5, G5, A5, B5, D6}, {D5, E5, G5, A5, B5, D6}, {D5, E5, G5, A5, B5, D6, E6}};
  for (std::size_t k = 0; k < tomira.size(); ++k) {
    add("TOMIRA_YOKOKU_" + std::to_string(k + 1), [k, tomira](Noise& n) {
      const auto& notes = tomira[k];
      Buf b = FluteRun(n, notes, 0.08);
      // Lands on the start of the held last note, 0.08 * (n - 1): 0.16 s for three notes, 0.48 for
      // seven. The phrases must not be empty, since back() and size() - 1 both depend on a last
      // note.
      Mix(b, Bell(Note(notes.back() + 12), 0.6f), 0.08 * static_cast<double>(notes.size() - 1), 0.35f);
      // Only the third to fifth notices get the drum, as a mark of strength beyond the longer
      // phrase.
      if (k >= 2) Mix(b, Taiko(n, 80, 0.4f), 0.08 * static_cast<double>(notes.size() - 1), 0.4f);
      return Ring(std::move(b));
    });
  }
  add("TOMIRA_FREESPIN", [](Noise& n) {
    Buf b = FluteRun(n, {D5, G5, B5, D6}, 0.09);
    // 0.27 s is 3 * 0.09, the start of the fourth and held flute note; the bells below use the
    // same moment.
    Mix(b, BrassChord({G4, B4, D5}, 0.7), 0.27, 0.5f);
    Mix(b, Chord({G6, B6}, 0.8f, true), 0.27, 0.3f);
    return Ring(std::move(b));
  });
  // "Wasshoi!": the shrine carriers' chant, two drum hits under two brass shouts.
  add("MIKOSHI_START", [](Noise& n) {
    Buf b(1.3);
    for (double at : {0.0, 0.45}) {
      Mix(b, Taiko(n, 62, 0.5f), at, 0.9f);
      // The brass trails each drum by 20 ms, so the drum's attack is heard first.
      Mix(b, BrassChord({D4, A4, D5}, 0.28), at + 0.02, 0.6f);
    }
    Mix(b, Bell(Note(D6), 0.6f), 0.45, 0.3f);
    return Ring(std::move(b), 0.3f, 0.5);
  });
  // Cut-ins: a rush of air into a brass stab, bigger for each of the three.
  for (int k = 1; k <= 3; ++k) {
    add("CUTIN_" + std::to_string(k), [k](Noise& n) {
      // Leaves room after the stab, which starts at 0.3 s and lasts 0.6, 0.7 or 0.8 s: for k = 3
      // it ends near 1.1 in a 1.5 s buffer.
      Buf b(1.2 + 0.1 * k);
      Mix(b, Whoosh(n, 0.35, 400.0f, 3000.0f), 0, 0.6f);
      // Two, three or four notes for k of 1, 2 or 3. Any other value would fall through to the
      // largest chord.
      const std::vector<float> stab = k == 1 ? std::vector<float>{D5, A5} : k == 2 ? std::vector<float>{D5, G5, B5}
                                                                                   : std::vector<float>{D5, G5, B5, D6};
      Mix(b, BrassChord(stab, 0.5 + 0.1 * k), 0.3, 0.8f);
      Mix(b, Taiko(n, 60, 0.6f), 0.3, 0.7f);
      if (k == 3) Mix(b, CoinShower(n, 0.8, 30.0f, 1.0f), 0.35, 0.3f);
      return Ring(std::move(b));
    });
  }
  add("OMEDETOU", [](Noise& n) {
    Buf b = FluteRun(n, {G5, A5, B5, D6, G6}, 0.1);
    // Chord and drum meet the fifth flute note, at 4 * 0.1 s.
    Mix(b, Chord({G6, B6, D6 + 12}, 1.0f, true), 0.4, 0.4f);
    Mix(b, Taiko(n, 70, 0.5f), 0.4, 0.5f);
    return Ring(std::move(b));
  });
  return v;
}

}  // namespace tomira::arttool::sound
