// The routing of clips to channels and of channels to mixer groups.
#include "screen/sound_kinds.hpp"

namespace tomira {
namespace {

using C = AUDIO_CLIPS;
using S = AUDIO_SOURCES;

// Indexed by the numeric value of AUDIO_CLIPS, so the order must follow the enum exactly: value 0
// reads GP_OK and value 2 reads PAY_LOW. One name too many does not compile, but a missing one
// only leaves an empty name at the end, and a misplaced one shifts its neighbours without any
// error.
constexpr std::array<std::string_view, kAudioClipCount> kClipNames = {
    "GP_OK",
    "GP_CANCEL",
    "PAY_LOW",
    "PAY_HIGH",
    "PAY_FINISH",
    "BIGWIN_ROGO",
    "MEGAWIN_ROGO",
    "GIGAWIN_ROGO",
    "SUPERGIGAWIN_ROGO",
    "MEDAL_REPLENISHING",
    "MEDAL_DISTRIBUTION",
    "START_ROTATE",
    "REEL_ROLL",
    "REEL_STOP_NML",
    "REEL_STOP_WILD",
    "REEL_STOP_BNS",
    "REEL_STOP_FREE_BNS",
    "SP_REEL_STOP",
    "FIREWORK_LAUNCH",
    "FIREWORK_BLOOMING_1",
    "FIREWORK_BLOOMING_2",
    "FIREWORK_BLOOMING_3",
    "FIREWORK_BLOOMING_4",
    "FIREWORK_BLOOMING_5",
    "FIREWORK_NIAGARA_LAUNCH",
    "FIREWORK_NIAGARA_LOOP",
    "ENTRY_TOMIRA_DEF",
    "ENTRY_TOMIRA_CH",
    "TOMIRA_DRUM_DEF",
    "TOMIRA_DRUM_CH",
    "TOMIRA_REEL_DEF",
    "TOMIRA_REEL_DEF_2",
    "TOMIRA_REEL_CH",
    "TOMIRA_REEL_CH_2",
    "CUT_IN",
    "SISIMAI_DEF",
    "SISIMAI_CH",
    "SISIMAI_TOOTH",
    "WEAR_SHISHIMAI",
    "HOVELA_1",
    "HOVELA_2",
    "HOVELA_3",
    "HOVELA_4",
    "HOVELA_5",
    "PAY_ROULETTE_SLOW",
    "PAY_ROULETTE_HIGH",
    "PAY_ROULETTE_STOP",
    "LOGO_IN",
    "LOGO_OUT",
    "NUMSET_MIDDLE",
    "NUMSET_HIGH",
    "EXPLOSION_HEAVY",
    "EXPLOSION_LIGHT",
    "CHANCE",
    "GEKIATSU",
    "ZENKAITEN_START",
    "ZENKAITEN",
    "DOUJITEISHI",
    "RCH",
    "SP_HIGHSPEED",
    "SLOW_DEF",
    "SLOW_SP_SLOW",
    "REVERSE_ORDER",
    "KOMA_1_A",
    "KOMA_1_B",
    "KOMA_1_C",
    "KOMA_1_D",
    "KOMA_2_A",
    "KOMA_2_B",
    "KOMA_2_C",
    "KOMA_2_D",
    "REVERSE_SLOW",
    "REVERSE_HIGH",
    "SHAKE_1",
    "SHAKE_2",
    "WAVE",
    "SAISHIDOU",
    "REELLOCK",
    "REELLOCK_1",
    "REELLOCK_2",
    "RAINBOW_1",
    "RAINBOW_2",
    "RAINBOW_3",
    "SHATEKI_SHOT",
    "EF_KAZE",
    "EF_KAMINARI",
    "EF_ARASHI",
    "SHOUTOU",
    "SEA",
    "SEB",
    "SEC",
    "BNS_CONFIRM",
    "BNS_COUNT_FIVE",
    "MIKOSI_YOKOKU",
    "MIKOSI_1",
    "MIKOSI_2",
    "FREESPIN_FINISH",
    "BIGWIN_FANFARE",
    "MEGAWIN_FANFARE",
    "GIGAWIN_FANFARE",
    "SUPERGIGAWIN_FANFARE",
    "PAY_ROULETTE",
    "SHISHIMAI",
    "BGM_COLLECT_BNS",
    "BGM_TITLE",
    "BGM_NORMAL",
    "BGM_FREESPIN",
    "BGM_JP_PAY_ROULETTE",
    "BGM_TOMIRA_COLLECTION_OPTION",
    "BGM_SHOTO",
};

// Indexed by the numeric value of AUDIO_SOURCES. The reel channels run through the five reels
// before the next sound begins: counting reel and sound from 0, a name sits at 1 + 5 * sound +
// reel. Reel 2 with sound 1 gives 1 + 5 + 2 = 8, R3_SOUND_2, and sound 3 gives the HANABI names at
// 16 to 20.
constexpr std::array<std::string_view, kAudioSourceCount> kSourceNames = {
    "SYSTEM_BUTTON",
    "R1_SOUND_1",
    "R2_SOUND_1",
    "R3_SOUND_1",
    "R4_SOUND_1",
    "R5_SOUND_1",
    "R1_SOUND_2",
    "R2_SOUND_2",
    "R3_SOUND_2",
    "R4_SOUND_2",
    "R5_SOUND_2",
    "R1_SOUND_3",
    "R2_SOUND_3",
    "R3_SOUND_3",
    "R4_SOUND_3",
    "R5_SOUND_3",
    "R1_HANABI",
    "R2_HANABI",
    "R3_HANABI",
    "R4_HANABI",
    "R5_HANABI",
    "GAME_NAVIGATION_1",
    "GAME_NAVIGATION_2",
    "GAME_NAVIGATION_3",
    "GAME_NAVIGATION_4",
    "REEL_ROTATE",
    "ZENHAN_YOKOKU",
    "KOUHAN_YOKOKU_1",
    "KOUHAN_YOKOKU_2",
    "ZENHANKOUHAN_YOKOKU",
    "JINGLE",
    "BGM",
    "BGM_SMALL",
};

// One row of the routing table. Two clips given the same channel cannot sound together; to let
// them overlap, one has to move to another channel.
struct Route {
  C clip;
  S channel;
};

// Every clip PlayGameSound may play, with its channel.
constexpr Route kRoutes[] = {
    {C::GP_OK, S::SYSTEM_BUTTON}, {C::GP_CANCEL, S::SYSTEM_BUTTON},
    {C::MEDAL_REPLENISHING, S::SYSTEM_BUTTON}, {C::MEDAL_DISTRIBUTION, S::SYSTEM_BUTTON},

    {C::PAY_LOW, S::GAME_NAVIGATION_1}, {C::PAY_HIGH, S::GAME_NAVIGATION_1}, {C::PAY_FINISH, S::GAME_NAVIGATION_1},
    {C::START_ROTATE, S::GAME_NAVIGATION_1}, {C::HOVELA_1, S::GAME_NAVIGATION_1}, {C::HOVELA_2, S::GAME_NAVIGATION_1},
    {C::HOVELA_3, S::GAME_NAVIGATION_1}, {C::HOVELA_4, S::GAME_NAVIGATION_1}, {C::HOVELA_5, S::GAME_NAVIGATION_1},
    {C::PAY_ROULETTE_SLOW, S::GAME_NAVIGATION_1}, {C::PAY_ROULETTE_HIGH, S::GAME_NAVIGATION_1},
    {C::PAY_ROULETTE_STOP, S::GAME_NAVIGATION_1}, {C::EXPLOSION_HEAVY, S::GAME_NAVIGATION_1},
    {C::EXPLOSION_LIGHT, S::GAME_NAVIGATION_1}, {C::CHANCE, S::GAME_NAVIGATION_1}, {C::GEKIATSU, S::GAME_NAVIGATION_1},
    {C::SHATEKI_SHOT, S::GAME_NAVIGATION_1}, {C::EF_KAZE, S::GAME_NAVIGATION_1}, {C::EF_KAMINARI, S::GAME_NAVIGATION_1},
    {C::EF_ARASHI, S::GAME_NAVIGATION_1}, {C::BIGWIN_FANFARE, S::GAME_NAVIGATION_1},
    {C::MEGAWIN_FANFARE, S::GAME_NAVIGATION_1}, {C::GIGAWIN_FANFARE, S::GAME_NAVIGATION_1},
    {C::SUPERGIGAWIN_FANFARE, S::GAME_NAVIGATION_1}, {C::PAY_ROULETTE, S::GAME_NAVIGATION_1},

    {C::LOGO_IN, S::GAME_NAVIGATION_2}, {C::LOGO_OUT, S::GAME_NAVIGATION_2},
    {C::NUMSET_MIDDLE, S::GAME_NAVIGATION_3}, {C::NUMSET_HIGH, S::GAME_NAVIGATION_3},
    {C::BIGWIN_ROGO, S::GAME_NAVIGATION_4}, {C::MEGAWIN_ROGO, S::GAME_NAVIGATION_4},
    {C::GIGAWIN_ROGO, S::GAME_NAVIGATION_4}, {C::SUPERGIGAWIN_ROGO, S::GAME_NAVIGATION_4},

    {C::REEL_ROLL, S::REEL_ROTATE},

    {C::FIREWORK_BLOOMING_1, S::R1_HANABI}, {C::FIREWORK_BLOOMING_2, S::R2_HANABI},
    {C::FIREWORK_BLOOMING_3, S::R3_HANABI}, {C::FIREWORK_BLOOMING_4, S::R4_HANABI},
    {C::FIREWORK_BLOOMING_5, S::R5_HANABI},

    {C::FIREWORK_NIAGARA_LAUNCH, S::ZENHAN_YOKOKU}, {C::FIREWORK_NIAGARA_LOOP, S::ZENHAN_YOKOKU},
    {C::ENTRY_TOMIRA_DEF, S::ZENHAN_YOKOKU}, {C::ENTRY_TOMIRA_CH, S::ZENHAN_YOKOKU},
    {C::TOMIRA_DRUM_DEF, S::ZENHAN_YOKOKU}, {C::TOMIRA_DRUM_CH, S::ZENHAN_YOKOKU},
    {C::TOMIRA_REEL_DEF, S::ZENHAN_YOKOKU}, {C::TOMIRA_REEL_DEF_2, S::ZENHAN_YOKOKU},
    {C::TOMIRA_REEL_CH, S::ZENHAN_YOKOKU}, {C::TOMIRA_REEL_CH_2, S::ZENHAN_YOKOKU},
    {C::CUT_IN, S::ZENHAN_YOKOKU}, {C::SISIMAI_DEF, S::ZENHAN_YOKOKU}, {C::SISIMAI_CH, S::ZENHAN_YOKOKU},
    {C::SISIMAI_TOOTH, S::ZENHAN_YOKOKU}, {C::WEAR_SHISHIMAI, S::ZENHAN_YOKOKU}, {C::SHAKE_1, S::ZENHAN_YOKOKU},
    {C::SHAKE_2, S::ZENHAN_YOKOKU}, {C::WAVE, S::ZENHAN_YOKOKU}, {C::REELLOCK, S::ZENHAN_YOKOKU},
    {C::REELLOCK_1, S::ZENHAN_YOKOKU}, {C::REELLOCK_2, S::ZENHAN_YOKOKU}, {C::MIKOSI_2, S::ZENHAN_YOKOKU},

    {C::REEL_STOP_NML, S::KOUHAN_YOKOKU_1}, {C::REEL_STOP_WILD, S::KOUHAN_YOKOKU_1},
    {C::REEL_STOP_BNS, S::KOUHAN_YOKOKU_1}, {C::REEL_STOP_FREE_BNS, S::KOUHAN_YOKOKU_1},
    {C::SP_REEL_STOP, S::KOUHAN_YOKOKU_1}, {C::ZENKAITEN_START, S::KOUHAN_YOKOKU_1},
    {C::ZENKAITEN, S::KOUHAN_YOKOKU_1}, {C::DOUJITEISHI, S::KOUHAN_YOKOKU_1}, {C::SP_HIGHSPEED, S::KOUHAN_YOKOKU_1},
    {C::REVERSE_ORDER, S::KOUHAN_YOKOKU_1}, {C::REVERSE_SLOW, S::KOUHAN_YOKOKU_1},
    {C::REVERSE_HIGH, S::KOUHAN_YOKOKU_1}, {C::SAISHIDOU, S::KOUHAN_YOKOKU_1}, {C::RAINBOW_1, S::KOUHAN_YOKOKU_1},
    {C::RAINBOW_2, S::KOUHAN_YOKOKU_1}, {C::RAINBOW_3, S::KOUHAN_YOKOKU_1}, {C::BNS_CONFIRM, S::KOUHAN_YOKOKU_1},
    {C::SHISHIMAI, S::KOUHAN_YOKOKU_1},

    {C::SLOW_DEF, S::KOUHAN_YOKOKU_2}, {C::SLOW_SP_SLOW, S::KOUHAN_YOKOKU_2},
    {C::SHOUTOU, S::ZENHANKOUHAN_YOKOKU}, {C::BGM_SHOTO, S::ZENHANKOUHAN_YOKOKU},
    {C::BNS_COUNT_FIVE, S::JINGLE}, {C::FREESPIN_FINISH, S::JINGLE},

    {C::BGM_COLLECT_BNS, S::BGM}, {C::BGM_TITLE, S::BGM}, {C::BGM_NORMAL, S::BGM}, {C::BGM_FREESPIN, S::BGM},
    {C::BGM_JP_PAY_ROULETTE, S::BGM}, {C::BGM_TOMIRA_COLLECTION_OPTION, S::BGM},
    {C::MIKOSI_1, S::BGM_SMALL},
};

// Both ends count as inside, which is why the name lookups pass the count minus one.
constexpr bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

// A value outside the table, negative or past the last clip, reads MAX instead of indexing out of
// bounds. The view points at a string literal, so a caller may keep it for as long as the program
// runs.
std::string_view ClipName(AUDIO_CLIPS clip) {
  const int i = static_cast<int>(clip);
  return InRange(i, 0, kAudioClipCount - 1) ? kClipNames[static_cast<std::size_t>(i)] : "MAX";
}

// Same bounds rule as ClipName: 0 to 32 give a channel name, anything else gives MAX.
std::string_view SourceName(AUDIO_SOURCES source) {
  const int i = static_cast<int>(source);
  return InRange(i, 0, kAudioSourceCount - 1) ? kSourceNames[static_cast<std::size_t>(i)] : "MAX";
}

// Scans kRoutes from the top and takes the first match, so a second row for the same clip would
// have no effect.
std::optional<AUDIO_SOURCES> GameSoundChannel(AUDIO_CLIPS clip) {
  for (const Route& r : kRoutes) {
    if (r.clip == clip) return r.channel;
  }
  // A clip without a row, such as KOMA_1_A or FIREWORK_LAUNCH, ends here. Empty is distinct from
  // SYSTEM_BUTTON, which is value 0, so callers must test the optional before using it.
  return std::nullopt;
}

// Independent of kRoutes: REEL_STOP_NML is accepted here and has a game channel too, while
// KOMA_1_A is accepted here only.
bool IsReelSoundClip(AUDIO_CLIPS clip) {
  const int i = static_cast<int>(clip);
  // The two ranges rest on the enum order. Following kClipNames, this one takes in the four
  // REEL_STOP clips, SP_REEL_STOP and FIREWORK_LAUNCH; the next runs from KOMA_1_A through
  // REVERSE_SLOW and REVERSE_HIGH to SHAKE_2. A clip inserted between the ends becomes a reel
  // sound with no other change.
  if (InRange(i, static_cast<int>(C::REEL_STOP_NML), static_cast<int>(C::FIREWORK_LAUNCH))) return true;
  if (InRange(i, static_cast<int>(C::KOMA_1_A), static_cast<int>(C::SHAKE_2))) return true;
  // Single clips outside both ranges. Neighbours are not implied: TOMIRA_DRUM_DEF is a reel sound
  // but TOMIRA_DRUM_CH is not, so a new variant needs a case of its own.
  switch (clip) {
    case C::TOMIRA_DRUM_DEF:
    case C::TOMIRA_REEL_CH_2:
    case C::EXPLOSION_LIGHT:
    case C::DOUJITEISHI:
    case C::SP_HIGHSPEED:
    case C::SLOW_DEF:
    case C::SLOW_SP_SLOW:
    case C::SAISHIDOU:
    case C::REELLOCK_1:
      return true;
    default:
      return false;
  }
}

// The group follows from position alone: JINGLE, BGM and BGM_SMALL come last in the enum and go to
// the music group, lower values to SE. A new effect channel has to stand before JINGLE, or it
// would play through the music group.
AUDIO_MIXERS ChannelMixer(AUDIO_SOURCES source) {
  const int i = static_cast<int>(source);
  return i >= static_cast<int>(S::JINGLE) ? AUDIO_MIXERS::BGM : AUDIO_MIXERS::SE;
}

// Loudness is separate from the mixer group: JINGLE shares the music group but keeps 1.0, while
// BGM gets 0.2 and BGM_SMALL 0.8. Values without a case, MAX included, also get 1.0.
float ChannelBaseVolume(AUDIO_SOURCES source) {
  switch (source) {
    case S::BGM:
      return 0.2f;
    case S::BGM_SMALL:
      return 0.8f;
    default:
      return 1.0f;
  }
}

}  // namespace tomira
