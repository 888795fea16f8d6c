// The reel machine's side of the sound manager: the clip and channel names
// and the calls the motions make. The slot screen's sound manager implements
// ReelSound; tests and tools use RecordingReelSound.
#pragma once

#include <string>
#include <vector>

namespace tomira::reels {

enum class AUDIO_CLIPS : int {
  GP_OK, GP_CANCEL, PAY_LOW, PAY_HIGH, PAY_FINISH, BIGWIN_ROGO, MEGAWIN_ROGO, GIGAWIN_ROGO,
  SUPERGIGAWIN_ROGO, MEDAL_REPLENISHING, MEDAL_DISTRIBUTION, START_ROTATE, REEL_ROLL, REEL_STOP_NML,
  REEL_STOP_WILD, REEL_STOP_BNS, REEL_STOP_FREE_BNS, SP_REEL_STOP, FIREWORK_LAUNCH, FIREWORK_BLOOMING_1,
  FIREWORK_BLOOMING_2, FIREWORK_BLOOMING_3, FIREWORK_BLOOMING_4, FIREWORK_BLOOMING_5,
  FIREWORK_NIAGARA_LAUNCH, FIREWORK_NIAGARA_LOOP, ENTRY_TOMIRA_DEF, ENTRY_TOMIRA_CH, TOMIRA_DRUM_DEF,
  TOMIRA_DRUM_CH, TOMIRA_REEL_DEF, TOMIRA_REEL_DEF_2, TOMIRA_REEL_CH, TOMIRA_REEL_CH_2, CUT_IN, SISIMAI_DEF,
  SISIMAI_CH, SISIMAI_TOOTH, WEAR_SHISHIMAI, HOVELA_1, HOVELA_2, HOVELA_3, HOVELA_4, HOVELA_5,
  PAY_ROULETTE_SLOW, PAY_ROULETTE_HIGH, PAY_ROULETTE_STOP, LOGO_IN, LOGO_OUT, NUMSET_MIDDLE, NUMSET_HIGH,
  EXPLOSION_HEAVY, EXPLOSION_LIGHT, CHANCE, GEKIATSU, ZENKAITEN_START, ZENKAITEN, DOUJITEISHI, RCH,
  SP_HIGHSPEED, SLOW_DEF, SLOW_SP_SLOW, REVERSE_ORDER, KOMA_1_A, KOMA_1_B, KOMA_1_C, KOMA_1_D, KOMA_2_A,
  KOMA_2_B, KOMA_2_C, KOMA_2_D, REVERSE_SLOW, REVERSE_HIGH, SHAKE_1, SHAKE_2, WAVE, SAISHIDOU, REELLOCK,
  REELLOCK_1, REELLOCK_2, RAINBOW_1, RAINBOW_2, RAINBOW_3, SHATEKI_SHOT, EF_KAZE, EF_KAMINARI, EF_ARASHI,
  SHOUTOU, SEA, SEB, SEC, BNS_CONFIRM, BNS_COUNT_FIVE, MIKOSI_YOKOKU, MIKOSI_1, MIKOSI_2, FREESPIN_FINISH,
  BIGWIN_FANFARE, MEGAWIN_FANFARE, GIGAWIN_FANFARE, SUPERGIGAWIN_FANFARE, PAY_ROULETTE, SHISHIMAI,
  BGM_COLLECT_BNS, BGM_TITLE, BGM_NORMAL, BGM_FREESPIN, BGM_JP_PAY_ROULETTE, BGM_TOMIRA_COLLECTION_OPTION,
  BGM_SHOTO,
  MAX,  // 110
};

enum class AUDIO_SOURCES : int {
  SYSTEM_BUTTON, R1_SOUND_1, R2_SOUND_1, R3_SOUND_1, R4_SOUND_1, R5_SOUND_1, R1_SOUND_2, R2_SOUND_2,
  R3_SOUND_2, R4_SOUND_2, R5_SOUND_2, R1_SOUND_3, R2_SOUND_3, R3_SOUND_3, R4_SOUND_3, R5_SOUND_3, R1_HANABI,
  R2_HANABI, R3_HANABI, R4_HANABI, R5_HANABI, GAME_NAVIGATION_1, GAME_NAVIGATION_2, GAME_NAVIGATION_3,
  GAME_NAVIGATION_4, REEL_ROTATE, ZENHAN_YOKOKU, KOUHAN_YOKOKU_1, KOUHAN_YOKOKU_2, ZENHANKOUHAN_YOKOKU,
  JINGLE, BGM, BGM_SMALL,
  MAX,  // 33
};

// Voice clips of the voice player, by index.
enum class SERIF_TYPE : int {
  BIGWIN, MEGAWIN, GIGAWIN, SGIGAWIN,
  BNS_COUNT_1, BNS_COUNT_2, BNS_COUNT_3, BNS_COUNT_4, BNS_COUNT_5,
  BNS_COUNT_6, BNS_COUNT_7, BNS_COUNT_8, BNS_COUNT_9, BNS_COUNT_10,
  MIKOSHI_BONUS, OMEDETOU,
  MAX,  // 16
};

const char* ToString(AUDIO_CLIPS v);
const char* ToString(AUDIO_SOURCES v);
const char* ToString(SERIF_TYPE v);

class ReelSound {
 public:
  virtual ~ReelSound() = default;
  virtual void PlayGameSound(AUDIO_CLIPS clip, bool loop) = 0;
  // ch is the reel's own channel 0..3.
  virtual void PlayReelSound(int reel, AUDIO_CLIPS clip, int ch, bool loop) = 0;
  virtual void StopReelSound(int reel, int ch) = 0;
  virtual void StopSound(AUDIO_SOURCES source) = 0;
  // Plays the clip after waitSeconds of game time.
  virtual void TimeSetSoundPlay(AUDIO_CLIPS clip, bool loop, float waitSeconds) = 0;
  virtual void SetReelMoveState(int reel, bool moving) = 0;
  virtual void BGMVolumeChange(float volume) = 0;
  virtual void PlayVoice(SERIF_TYPE voice) = 0;
};

// Keeps every call as a line of text ("play REEL_STOP_NML reel 1 ch 0"), and
// the started and stopped sounds on their own (tools and tests).
class RecordingReelSound final : public ReelSound {
 public:
  void PlayGameSound(AUDIO_CLIPS clip, bool loop) override;
  void PlayReelSound(int reel, AUDIO_CLIPS clip, int ch, bool loop) override;
  void StopReelSound(int reel, int ch) override;
  void StopSound(AUDIO_SOURCES source) override;
  void TimeSetSoundPlay(AUDIO_CLIPS clip, bool loop, float waitSeconds) override;
  void SetReelMoveState(int reel, bool moving) override;
  void BGMVolumeChange(float volume) override;
  void PlayVoice(SERIF_TYPE voice) override;

  void Clear();
  std::vector<std::string> started;   // "REEL_STOP_NML@reel1/0", "WAVE", "WAVE loop"
  std::vector<std::string> stopped;   // "reel1/1", "KOUHAN_YOKOKU_1"
  std::vector<std::string> voices;
  float musicVolume = 1.0f;
  bool moving[5]{};
};

}  // namespace tomira::reels
