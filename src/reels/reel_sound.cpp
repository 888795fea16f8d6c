/*
 * Turns sound identifiers into readable names and keeps a text record of the calls made through
 * ReelSound. Each enum value is used as an index into a name table, and the recorder's methods
 * build their entries from those names. Starts, stops and voices go to separate lists in call
 * order, while the movement flags and the music volume hold just the latest value. Nothing is
 * played, and a stop is recorded whether or not a matching start came before it.
 */
#include "reels/reel_sound.hpp"

#include <string>

namespace tomira::reels {

namespace {

// The order must match AUDIO_CLIPS exactly, because the value is the index: START_ROTATE is 11 and
// reads the twelfth entry. A name left out in the middle would silently shift all the later ones.
constexpr const char* kClipNames[] = {
    "GP_OK", "GP_CANCEL", "PAY_LOW", "PAY_HIGH", "PAY_FINISH", "BIGWIN_ROGO", "MEGAWIN_ROGO", "GIGAWIN_ROGO",
    "SUPERGIGAWIN_ROGO", "MEDAL_REPLENISHING", "MEDAL_DISTRIBUTION", "START_ROTATE", "REEL_ROLL",
    "REEL_STOP_NML", "REEL_STOP_WILD", "REEL_STOP_BNS", "REEL_STOP_FREE_BNS", "SP_REEL_STOP",
    "FIREWORK_LAUNCH", "FIREWORK_BLOOMING_1", "FIREWORK_BLOOMING_2", "FIREWORK_BLOOMING_3",
    "FIREWORK_BLOOMING_4", "FIREWORK_BLOOMING_5", "FIREWORK_NIAGARA_LAUNCH", "FIREWORK_NIAGARA_LOOP",
    "ENTRY_TOMIRA_DEF", "ENTRY_TOMIRA_CH", "TOMIRA_DRUM_DEF", "TOMIRA_DRUM_CH", "TOMIRA_REEL_DEF",
    "TOMIRA_REEL_DEF_2", "TOMIRA_REEL_CH", "TOMIRA_REEL_CH_2", "CUT_IN", "SISIMAI_DEF", "SISIMAI_CH",
    "SISIMAI_TOOTH", "WEAR_SHISHIMAI", "HOVELA_1", "HOVELA_2", "HOVELA_3", "HOVELA_4", "HOVELA_5",
    "PAY_ROULETTE_SLOW", "PAY_ROULETTE_HIGH", "PAY_ROULETTE_STOP", "LOGO_IN", "LOGO_OUT", "NUMSET_MIDDLE",
    "NUMSET_HIGH", "EXPLOSION_HEAVY", "EXPLOSION_LIGHT", "CHANCE", "GEKIATSU", "ZENKAITEN_START",
    "ZENKAITEN", "DOUJITEISHI", "RCH", "SP_HIGHSPEED", "SLOW_DEF", "SLOW_SP_SLOW", "REVERSE_ORDER",
    "KOMA_1_A", "KOMA_1_B", "KOMA_1_C", "KOMA_1_D", "KOMA_2_A", "KOMA_2_B", "KOMA_2_C", "KOMA_2_D",
    "REVERSE_SLOW", "REVERSE_HIGH", "SHAKE_1", "SHAKE_2", "WAVE", "SAISHIDOU", "REELLOCK", "REELLOCK_1",
    "REELLOCK_2", "RAINBOW_1", "RAINBOW_2", "RAINBOW_3", "SHATEKI_SHOT", "EF_KAZE", "EF_KAMINARI",
    "EF_ARASHI", "SHOUTOU", "SEA", "SEB", "SEC", "BNS_CONFIRM", "BNS_COUNT_FIVE", "MIKOSI_YOKOKU",
    "MIKOSI_1", "MIKOSI_2", "FREESPIN_FINISH", "BIGWIN_FANFARE", "MEGAWIN_FANFARE", "GIGAWIN_FANFARE",
    "SUPERGIGAWIN_FANFARE", "PAY_ROULETTE", "SHISHIMAI", "BGM_COLLECT_BNS", "BGM_TITLE", "BGM_NORMAL",
    "BGM_FREESPIN", "BGM_JP_PAY_ROULETTE", "BGM_TOMIRA_COLLECTION_OPTION", "BGM_SHOTO",
};

// Indexed by AUDIO_SOURCES, so the per-reel names run through the five reels before the next sound
// number: R1_SOUND_1 is 1 and R1_SOUND_2 is 6.
constexpr const char* kSourceNames[] = {
    "SYSTEM_BUTTON", "R1_SOUND_1", "R2_SOUND_1", "R3_SOUND_1", "R4_SOUND_1", "R5_SOUND_1", "R1_SOUND_2",
    "R2_SOUND_2", "R3_SOUND_2", "R4_SOUND_2", "R5_SOUND_2", "R1_SOUND_3", "R2_SOUND_3", "R3_SOUND_3",
    "R4_SOUND_3", "R5_SOUND_3", "R1_HANABI", "R2_HANABI", "R3_HANABI", "R4_HANABI", "R5_HANABI",
    "GAME_NAVIGATION_1", "GAME_NAVIGATION_2", "GAME_NAVIGATION_3", "GAME_NAVIGATION_4", "REEL_ROTATE",
    "ZENHAN_YOKOKU", "KOUHAN_YOKOKU_1", "KOUHAN_YOKOKU_2", "ZENHANKOUHAN_YOKOKU", "JINGLE", "BGM",
    "BGM_SMALL",
};

// Indexed by SERIF_TYPE; BNS_COUNT_1 is 4, so a bonus count n sits at n + 3.
constexpr const char* kSerifNames[] = {
    "BIGWIN", "MEGAWIN", "GIGAWIN", "SGIGAWIN", "BNS_COUNT_1", "BNS_COUNT_2", "BNS_COUNT_3", "BNS_COUNT_4",
    "BNS_COUNT_5", "BNS_COUNT_6", "BNS_COUNT_7", "BNS_COUNT_8", "BNS_COUNT_9", "BNS_COUNT_10", "MIKOSHI_BONUS",
    "OMEDETOU",
};

template <typename E, std::size_t N>
const char* NameOf(E v, const char* const (&names)[N]) {
  // N comes from the table itself, so the bound follows its length. MAX, negative values and
  // anything else outside the table give "?" instead of reading past the end.
  const int i = static_cast<int>(v);
  return i >= 0 && static_cast<std::size_t>(i) < N ? names[i] : "?";
}

// The reel index counts from 0 but is written from 1, while the channel stays as it is: reel 0,
// channel 1 gives "reel1/1".
std::string ReelChannel(int reel, int ch) { return "reel" + std::to_string(reel + 1) + "/" + std::to_string(ch); }

}  // namespace

const char* ToString(AUDIO_CLIPS v) { return NameOf(v, kClipNames); }
const char* ToString(AUDIO_SOURCES v) { return NameOf(v, kSourceNames); }
const char* ToString(SERIF_TYPE v) { return NameOf(v, kSerifNames); }

void RecordingReelSound::PlayGameSound(AUDIO_CLIPS clip, bool loop) {
  started.push_back(std::string(ToString(clip)) + (loop ? " loop" : ""));
}

void RecordingReelSound::PlayReelSound(int reel, AUDIO_CLIPS clip, int ch, bool loop) {
  started.push_back(std::string(ToString(clip)) + "@" + ReelChannel(reel, ch) + (loop ? " loop" : ""));
}

void RecordingReelSound::StopReelSound(int reel, int ch) { stopped.push_back(ReelChannel(reel, ch)); }

void RecordingReelSound::StopSound(AUDIO_SOURCES source) { stopped.emplace_back(ToString(source)); }

void RecordingReelSound::TimeSetSoundPlay(AUDIO_CLIPS clip, bool loop, float waitSeconds) {
  // Cuts the six-decimal text to four characters without rounding: 0.25 gives "+0.25s" and 12.5
  // gives "+12.5s".
  started.push_back(std::string(ToString(clip)) + (loop ? " loop" : "") + " +" + std::to_string(waitSeconds).substr(0, 4) + "s");
}

void RecordingReelSound::SetReelMoveState(int reel, bool isMoving) {
  // Reel numbers outside the five flags are ignored, which keeps the write inside the array.
  if (reel >= 0 && reel < 5) moving[reel] = isMoving;
}

void RecordingReelSound::BGMVolumeChange(float volume) { musicVolume = volume; }

void RecordingReelSound::PlayVoice(SERIF_TYPE voice) { voices.emplace_back(ToString(voice)); }

// Empties the lists only; the movement flags and the music volume carry over.
void RecordingReelSound::Clear() {
  started.clear();
  stopped.clear();
  voices.clear();
}

}  // namespace tomira::reels
