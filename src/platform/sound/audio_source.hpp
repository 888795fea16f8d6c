// AudioSource: a sound player on a scene object. Scene files set the clip
// (a resource path), loop, volume, the mixer group ("SE" effects, "BGM"
// music) and whether it plays when the object starts; code and button
// bindings call Play, Stop, Pause and UnPause; disabling it stops it.
// Without a SoundService in the world it stays silent (one log line) and
// reports not playing.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/mixer.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {

class SoundService;

class AudioSource final : public Component {
 public:
  std::string clip;           // resource path, "sounds/chime.wav"
  bool loop = false;
  float volume = 1.0f;        // linear 0..1, before the group's volume
  std::string group = "SE";
  bool playOnAwake = false;   // plays at Start

  AudioSource() = default;
  AudioSource(const AudioSource& other)
      : Component(other), clip(other.clip), loop(other.loop), volume(other.volume), group(other.group), playOnAwake(other.playOnAwake) {}

  // From the start of `clip` (loaded now if it changed).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `path` from the start (sets `clip`).
  void PlayClip(std::string_view path);
  // Sets `volume` and applies it at once, also to a sound already playing.
  void SetVolume(float value);
  bool IsPlaying() const;
  // The clip the source holds now (null when none loaded).
  const audio::AudioClip* LoadedClip() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;  // a disabled source falls silent
  void OnDestroy() override;

 private:
  bool Ready();  // the source exists and carries this component's settings

  SoundService* service_ = nullptr;
  audio::Mixer* mixer_ = nullptr;
  audio::SourceId id_ = audio::kNoSource;
  std::string loadedClip_;
  std::string sourceGroup_;
  bool warned_ = false;
};

}  // namespace tomira::platform
