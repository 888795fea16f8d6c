// Every clip the slot screen's sound manager routes, and the result
// presentation's calls, exist in the main bundle, decode, and sound as
// their use needs: not silent, peaks under full scale, a length that suits
// the use, and loops that run into themselves without a click.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "sound/loudness.hpp"

namespace {

namespace fs = std::filesystem;
using tomira::arttool::sound::ClipLevels;
using tomira::arttool::sound::MeasureLevels;

const fs::path kSounds = fs::path(TOMIRA_ASSET_ROOT) / "abscenegamemain" / "Sounds";

// The sound manager's clips, in its order (music last).
constexpr std::array<std::string_view, 110> kClips = {
    "GP_OK", "GP_CANCEL", "PAY_LOW", "PAY_HIGH", "PAY_FINISH", "BIGWIN_ROGO", "MEGAWIN_ROGO", "GIGAWIN_ROGO",
    "SUPERGIGAWIN_ROGO", "MEDAL_REPLENISHING", "MEDAL_DISTRIBUTION", "START_ROTATE", "REEL_ROLL", "REEL_STOP_NML",
    "REEL_STOP_WILD", "REEL_STOP_BNS", "REEL_STOP_FREE_BNS", "SP_REEL_STOP", "FIREWORK_LAUNCH", "FIREWORK_BLOOMING_1",
    "FIREWORK_BLOOMING_2", "FIREWORK_BLOOMING_3", "FIREWORK_BLOOMING_4", "FIREWORK_BLOOMING_5",
    "FIREWORK_NIAGARA_LAUNCH", "FIREWORK_NIAGARA_LOOP", "ENTRY_TOMIRA_DEF", "ENTRY_TOMIRA_CH", "TOMIRA_DRUM_DEF",
    "TOMIRA_DRUM_CH", "TOMIRA_REEL_DEF", "TOMIRA_REEL_DEF_2", "TOMIRA_REEL_CH", "TOMIRA_REEL_CH_2", "CUT_IN",
    "SISIMAI_DEF", "SISIMAI_CH", "SISIMAI_TOOTH", "WEAR_SHISHIMAI", "HOVELA_1", "HOVELA_2", "HOVELA_3", "HOVELA_4",
    "HOVELA_5", "PAY_ROULETTE_SLOW", "PAY_ROULETTE_HIGH", "PAY_ROULETTE_STOP", "LOGO_IN", "LOGO_OUT", "NUMSET_MIDDLE",
    "NUMSET_HIGH", "EXPLOSION_HEAVY", "EXPLOSION_LIGHT", "CHANCE", "GEKIATSU", "ZENKAITEN_START", "ZENKAITEN",
    "DOUJITEISHI", "RCH", "SP_HIGHSPEED", "SLOW_DEF", "SLOW_SP_SLOW", "REVERSE_ORDER", "KOMA_1_A", "KOMA_1_B",
    "KOMA_1_C", "KOMA_1_D", "KOMA_2_A", "KOMA_2_B", "KOMA_2_C", "KOMA_2_D", "REVERSE_SLOW", "REVERSE_HIGH", "SHAKE_1",
    "SHAKE_2", "WAVE", "SAISHIDOU", "REELLOCK", "REELLOCK_1", "REELLOCK_2", "RAINBOW_1", "RAINBOW_2", "RAINBOW_3",
    "SHATEKI_SHOT", "EF_KAZE", "EF_KAMINARI", "EF_ARASHI", "SHOUTOU", "SEA", "SEB", "SEC", "BNS_CONFIRM",
    "BNS_COUNT_FIVE", "MIKOSI_YOKOKU", "MIKOSI_1", "MIKOSI_2", "FREESPIN_FINISH", "BIGWIN_FANFARE", "MEGAWIN_FANFARE",
    "GIGAWIN_FANFARE", "SUPERGIGAWIN_FANFARE", "PAY_ROULETTE", "SHISHIMAI", "BGM_COLLECT_BNS", "BGM_TITLE",
    "BGM_NORMAL", "BGM_FREESPIN", "BGM_JP_PAY_ROULETTE", "BGM_TOMIRA_COLLECTION_OPTION", "BGM_SHOTO"};

// Clips that are played looped.
constexpr std::array<std::string_view, 21> kLoops = {
    "PAY_HIGH", "REEL_ROLL", "FIREWORK_NIAGARA_LOOP", "ZENKAITEN", "SP_HIGHSPEED", "SLOW_DEF", "SLOW_SP_SLOW",
    "REVERSE_SLOW", "REVERSE_HIGH", "SAISHIDOU", "REELLOCK_1", "MIKOSI_1", "PAY_ROULETTE", "SHISHIMAI",
    "BGM_COLLECT_BNS", "BGM_TITLE", "BGM_NORMAL", "BGM_FREESPIN", "BGM_JP_PAY_ROULETTE",
    "BGM_TOMIRA_COLLECTION_OPTION", "BGM_SHOTO"};

constexpr std::array<std::string_view, 26> kVoices = {
    "BIGWIN", "MEGAWIN", "GIGAWIN", "SGIGAWIN", "BNS_COUNT_1", "BNS_COUNT_2", "BNS_COUNT_3", "BNS_COUNT_4",
    "BNS_COUNT_5", "BNS_COUNT_6", "BNS_COUNT_7", "BNS_COUNT_8", "BNS_COUNT_9", "BNS_COUNT_10", "MIKOSHI_BONUS",
    "OMEDETOU",
    // the notices' calls
    "TOMIRA_FREESPIN", "TOMIRA_YOKOKU_1", "TOMIRA_YOKOKU_2", "TOMIRA_YOKOKU_3", "TOMIRA_YOKOKU_4", "TOMIRA_YOKOKU_5",
    "MIKOSHI_START", "CUTIN_1", "CUTIN_2", "CUTIN_3"};

bool Has(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }
bool IsLoop(std::string_view name) {
  for (auto l : kLoops) {
    if (l == name) return true;
  }
  return false;
}
bool IsMusic(std::string_view name) { return Has(name, "BGM_") && name != "BGM_SHOTO"; }

struct Range {
  double minSeconds, maxSeconds;
};

// What a clip's use allows: taps and ticks are short, stops short enough
// for five in a row, fanfares hold under the count-up, music runs long.
Range LengthFor(std::string_view name) {
  if (IsMusic(name)) return {10.0, 180.0};
  if (Has(name, "GP_") || Has(name, "PAY_ROULETTE_SLOW") || Has(name, "PAY_ROULETTE_HIGH") || Has(name, "KOMA_") ||
      name == "REEL_STOP_NML" || name == "SHATEKI_SHOT" || name == "SISIMAI_TOOTH") {
    return {0.05, 0.6};
  }
  if (Has(name, "REEL_STOP") || name == "SP_REEL_STOP" || name == "START_ROTATE" || name == "LOGO_OUT") {
    return {0.1, 1.5};
  }
  if (name.find("FANFARE") != std::string_view::npos) return {2.0, 6.0};
  if (IsLoop(name)) return {0.5, 8.0};
  return {0.1, 7.0};
}

std::optional<tomira::platform::audio::AudioClip> Load(const fs::path& base, std::string& error) {
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path p = base;
    p += ext;
    if (fs::is_regular_file(p)) return tomira::platform::audio::LoadClipFile(p.string(), 44100, error);
  }
  error = base.string() + ".wav or .ogg is missing";
  return std::nullopt;
}

void ExpectSounds(const ClipLevels& l, std::string_view name) {
  EXPECT_GT(l.loudness, -40.0) << name << " is (nearly) silent";
  EXPECT_LT(l.loudness, -8.0) << name << " is too loud beside the rest";
  EXPECT_LE(l.peakDb, -0.5) << name << " peaks at full scale";
  EXPECT_GE(l.peakDb, -24.0) << name << " is too quiet";
}

}  // namespace

TEST(SlotSounds, EveryClipLoadsSoundsAndHasALengthForItsUse) {
  for (std::string_view name : kClips) {
    SCOPED_TRACE(std::string(name));
    std::string error;
    const auto clip = Load(kSounds / std::string(name), error);
    ASSERT_TRUE(clip.has_value()) << error;
    const ClipLevels l = MeasureLevels(clip->samples, 2, clip->sampleRate);
    ExpectSounds(l, name);
    const Range r = LengthFor(name);
    EXPECT_GE(l.seconds, r.minSeconds);
    EXPECT_LE(l.seconds, r.maxSeconds);
  }
}

TEST(SlotSounds, LoopsRunIntoThemselvesWithoutAClick) {
  for (std::string_view name : kLoops) {
    if (name == "BGM_SHOTO") continue;  // played once
    SCOPED_TRACE(std::string(name));
    std::string error;
    const auto clip = Load(kSounds / std::string(name), error);
    ASSERT_TRUE(clip.has_value()) << error;
    const ClipLevels l = MeasureLevels(clip->samples, 2, clip->sampleRate);
    // The step across the seam is no bigger than the clip's own steps get.
    EXPECT_LT(l.seamJump, 8.0);
  }
}

TEST(SlotSounds, TheWinAndBonusCallsExistAndSound) {
  for (std::string_view name : kVoices) {
    SCOPED_TRACE(std::string(name));
    std::string error;
    const auto clip = Load(kSounds / "voice" / std::string(name), error);
    ASSERT_TRUE(clip.has_value()) << error;
    const ClipLevels l = MeasureLevels(clip->samples, 2, clip->sampleRate);
    ExpectSounds(l, name);
    EXPECT_LE(l.seconds, 3.0);
  }
}

// The slot scene names its clips by file, and the sound service opens exactly
// that name: a clip baked as .wav but named .ogg plays as silence.
TEST(SlotSounds, EverySoundFileTheSlotSceneNamesIsInTheBundle) {
  const fs::path bundle = fs::path(TOMIRA_ASSET_ROOT) / "abscenegamemain";
  std::ifstream in(bundle / "scenes" / "GameMainScene.json");
  ASSERT_TRUE(in) << "no slot scene in the bundle";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string head = "\"Sounds/";
  std::set<std::string> stems;
  for (auto at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
    const auto from = at + head.size();
    const std::string file = text.substr(from, text.find('"', from) - from);
    EXPECT_TRUE(fs::is_regular_file(bundle / "Sounds" / file)) << "Sounds/" << file << " is not in the bundle";
    stems.insert(fs::path(file).replace_extension().string());
  }
  // The scene names every clip the sound manager routes and every call.
  for (std::string_view name : kClips) EXPECT_TRUE(stems.contains(std::string(name))) << name;
  for (std::string_view name : kVoices) EXPECT_TRUE(stems.contains("voice/" + std::string(name))) << name;
}

TEST(SoundLevels, MeasuresAKnownTone) {
  // A full-scale 1 kHz sine reads -3.01 LUFS (the K-weighting is flat there
  // within a few tenths); a click at a loop seam shows as a jump.
  std::vector<float> tone(44100);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(6.2831853f * 1000.0f * i / 44100.0f);
  const ClipLevels l = MeasureLevels(tone, 1, 44100);
  EXPECT_NEAR(l.peakDb, -6.02, 0.05);
  EXPECT_NEAR(l.loudness, -9.0, 0.6);
  EXPECT_LT(l.seamJump, 1.5);
  std::vector<float> clicked = tone;
  clicked.back() = 0.5f;
  clicked.front() = -0.5f;
  EXPECT_GT(MeasureLevels(clicked, 1, 44100).seamJump, 2.0);
}
