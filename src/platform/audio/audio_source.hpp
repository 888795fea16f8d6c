// A handle to one audio source of a mixer, for components: clip, loop,
// volume and play state, as a small value that can be copied around.
#pragma once

#include <memory>

#include "platform/audio/mixer.hpp"

namespace tomira::platform::audio {

class AudioSource {
 public:
  AudioSource() = default;
  // A new source on the named group ("SE", "BGM"); an empty handle when the
  // group is unknown or the mixer has no sources left.
  static AudioSource Create(Mixer& mixer, std::string_view group);

  bool Valid() const { return mixer_ != nullptr && id_ != kNoSource; }
  SourceId Id() const { return id_; }

  void SetClip(std::shared_ptr<const AudioClip> clip) { if (Valid()) mixer_->SetClip(id_, std::move(clip)); }
  const AudioClip* Clip() const { return Valid() ? mixer_->Clip(id_) : nullptr; }
  void SetLoop(bool loop) { if (Valid()) mixer_->SetLoop(id_, loop); }
  bool Loop() const { return Valid() && mixer_->Loop(id_); }
  void SetVolume(float volume) { if (Valid()) mixer_->SetVolume(id_, volume); }
  float Volume() const { return Valid() ? mixer_->Volume(id_) : 0.0f; }
  void Play() { if (Valid()) mixer_->Play(id_); }
  void Stop() { if (Valid()) mixer_->Stop(id_); }
  void Pause() { if (Valid()) mixer_->Pause(id_); }
  void UnPause() { if (Valid()) mixer_->UnPause(id_); }
  bool IsPlaying() const { return Valid() && mixer_->IsPlaying(id_); }

 private:
  AudioSource(Mixer* mixer, SourceId id) : mixer_(mixer), id_(id) {}
  Mixer* mixer_ = nullptr;
  SourceId id_ = kNoSource;
};

inline AudioSource AudioSource::Create(Mixer& mixer, std::string_view group) {
  const SourceId id = mixer.CreateSource(mixer.GroupIndex(group));
  return id == kNoSource ? AudioSource{} : AudioSource{&mixer, id};
}

}  // namespace tomira::platform::audio
