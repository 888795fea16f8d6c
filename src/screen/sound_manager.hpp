// SoundManager: every sound of the slot screen, on "System/SoundManager".
// It owns 33 channels (one audio source each, made at Start under
// "AudioBaseOBj") and routes each clip to its fixed channel, so a new sound
// on a channel cuts off the one before and a group of sounds stops with
// its channel. Reels address their own four channels by reel number.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "reels/reel_sound.hpp"
#include "screen/sound_kinds.hpp"

namespace tomira::platform {
class AudioSource;
class ComponentRegistry;
}

namespace tomira {

class SoundManager : public platform::Component, public reels::ReelSound {
 public:
  static constexpr int kReelCount = 5;
  static constexpr int kReelChannels = 4;

  // Clip resource paths, one per AUDIO_CLIPS value; an empty slot is
  // allowed and reported when played.
  std::vector<std::string> audioClips;
  // Voice call paths, one per SERIF_TYPE value, played on a player of their own.
  std::vector<std::string> voice;
  // The mixer groups, indexed by AUDIO_MIXERS.
  std::array<std::string, 2> _amg{"SE", "BGM"};
  // Music to start with the screen; MAX for none.
  AUDIO_CLIPS startMusic = AUDIO_CLIPS::BGM_NORMAL;

  std::array<platform::Ref<platform::AudioSource>, kAudioSourceCount> audioSource{};
  platform::Ref<platform::AudioSource> voicePlayer;
  std::array<bool, kReelCount> ReelRollSoundPermitte{};
  std::array<bool, kReelCount> ReelRollSoundPermitteOld{};

  void Start() override;
  void Update() override;

  void PlayGameSound(AUDIO_CLIPS _ac, bool loop) override;
  void PlayReelSound(int reelNum, AUDIO_CLIPS _ac, int ch, bool loop) override;
  void StopReelSound(int reelNum, int ch) override;
  void StopSound(AUDIO_SOURCES ch) override;
  // Plays the clip after `waitTimer` seconds of game time.
  void TimeSetSoundPlay(AUDIO_CLIPS ac, bool loop, float waitTimer) override;
  void SetReelMoveState(int reelNumber, bool _reelState) override;
  bool PlaySoundSource(AUDIO_SOURCES source) const;
  // Music ducking: 0 silences the music channels, 1 restores them.
  void BGMVolumeChange(float vol) override;
  void PlayVoice(reels::SERIF_TYPE voiceType) override;
  bool VoicePlaying() const;
  void JingleVolumeChange(float vol);
  // For controls wired in the scene: 1 cancel, 2 and 3 the medal sounds,
  // anything else the OK sound.
  void PlayButtonSound(int num);

  // The channel of reel `reelNum` (0..4) and per-reel channel `ch` (0..3);
  // R1_SOUND_1 with a log line when either is out of range.
  static AUDIO_SOURCES ReelNumToChannelConvert(int reelNum, int ch);

 private:
  void SetAndPlay(AUDIO_CLIPS clip, AUDIO_SOURCES channel, bool loop);
  platform::AudioSource* Channel(AUDIO_SOURCES channel) const;
};

void RegisterSoundManager(platform::ComponentRegistry& registry);

}  // namespace tomira
