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
#include "screen/sound_kinds.hpp"

namespace tomira::platform {
class AudioSource;
class ComponentRegistry;
}

namespace tomira {

class SoundManager : public platform::Component {
 public:
  static constexpr int kReelCount = 5;
  static constexpr int kReelChannels = 4;

  // Clip resource paths, one per AUDIO_CLIPS value; an empty slot is
  // allowed and reported when played.
  std::vector<std::string> audioClips;
  // The mixer groups, indexed by AUDIO_MIXERS.
  std::array<std::string, 2> _amg{"SE", "BGM"};
  // Music to start with the screen; MAX for none.
  AUDIO_CLIPS startMusic = AUDIO_CLIPS::BGM_NORMAL;

  std::array<platform::AudioSource*, kAudioSourceCount> audioSource{};
  std::array<bool, kReelCount> ReelRollSoundPermitte{};
  std::array<bool, kReelCount> ReelRollSoundPermitteOld{};

  void Start() override;
  void Update() override;

  void PlayGameSound(AUDIO_CLIPS _ac, bool loop);
  void PlayReelSound(int reelNum, AUDIO_CLIPS _ac, unsigned ch, bool loop);
  void StopReelSound(int reelNum, unsigned ch);
  void StopSound(AUDIO_SOURCES ch);
  // Plays the clip after `waitTimer` seconds of game time.
  void TimeSetSoundPlay(AUDIO_CLIPS ac, bool loop, float waitTimer);
  void SetReelMoveState(int reelNumber, bool _reelState);
  bool PlaySoundSource(AUDIO_SOURCES source) const;
  // Music ducking: 0 silences the music channels, 1 restores them.
  void BGMVolumeChange(float vol);
  void JingleVolumeChange(float vol);
  // For controls wired in the scene: 1 cancel, 2 and 3 the medal sounds,
  // anything else the OK sound.
  void PlayButtonSound(int num);

  // The channel of reel `reelNum` (0..4) and per-reel channel `ch` (0..3);
  // R1_SOUND_1 with a log line when either is out of range.
  static AUDIO_SOURCES ReelNumToChannelConvert(int reelNum, unsigned ch);

 private:
  void SetAndPlay(AUDIO_CLIPS clip, AUDIO_SOURCES channel, bool loop);
  platform::AudioSource* Channel(AUDIO_SOURCES channel) const;
};

void RegisterSoundManager(platform::ComponentRegistry& registry);

}  // namespace tomira
