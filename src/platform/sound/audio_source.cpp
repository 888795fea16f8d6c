/*
 * Plays a component's clip through one mixer source borrowed from the world's SoundService. The
 * source is taken on the first play, so a component that never plays holds none, and it is kept
 * across stops until the component is destroyed or its group changes. Playing goes through Ready,
 * which brings the source in line with the public fields; the other controls do nothing while no
 * source is held.
 */
#include "platform/sound/audio_source.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/sound_service.hpp"

namespace tomira::platform {

void AudioSource::Awake() {
  service_ = SoundService::Find(GetWorld());
  if (service_ != nullptr) mixer_ = &service_->Mixer();
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (id_ == audio::kNoSource) return;
  // The service may already be gone when the whole world is torn down.
  if (SoundService* service = SoundService::Find(GetWorld())) {
    service->ReleaseSource(id_);
  } else {
    // The mixer outlives the world, so the pointer kept since Awake still works here.
    mixer_->Stop(id_);
  }
  id_ = audio::kNoSource;
}

bool AudioSource::Ready() {
  if (service_ == nullptr) {
    if (!warned_) Log("sound: " + GetNode().Path() + ": no sound service, staying silent");
    warned_ = true;
    return false;
  }
  // A source is lent for one group, so a change from "SE" to "BGM" needs another source.
  if (id_ != audio::kNoSource && sourceGroup_ != group) {
    service_->ReleaseSource(id_);
    id_ = audio::kNoSource;
  }
  if (id_ == audio::kNoSource) {
    id_ = service_->AcquireSource(group);
    sourceGroup_ = group;
    loadedClip_.clear();
    if (id_ == audio::kNoSource) return false;
  }
  // An unchanged clip is not looked up again, but a source left without one asks the service on
  // each play.
  if (loadedClip_ != clip || mixer_->Clip(id_) == nullptr) {
    mixer_->SetClip(id_, clip.empty() ? nullptr : service_->Clip(clip));
    loadedClip_ = clip;
  }
  mixer_->SetLoop(id_, loop);
  // Only the value sent is clamped: a `volume` of 1.5 plays at 1.0 and the field keeps 1.5.
  mixer_->SetVolume(id_, std::clamp(volume, 0.0f, 1.0f));
  return true;
}

void AudioSource::Play() {
  if (!Ready()) return;
  if (mixer_->Clip(id_) == nullptr) return;  // the service logged why
  mixer_->Play(id_);
}

void AudioSource::PlayClip(std::string_view path) {
  clip = std::string(path);
  Play();
}

void AudioSource::SetVolume(float value) {
  volume = value;
  if (id_ != audio::kNoSource) mixer_->SetVolume(id_, std::clamp(volume, 0.0f, 1.0f));
}

void AudioSource::Stop() {
  if (id_ != audio::kNoSource) mixer_->Stop(id_);
}

void AudioSource::Pause() {
  if (id_ != audio::kNoSource) mixer_->Pause(id_);
}

void AudioSource::UnPause() {
  if (id_ != audio::kNoSource) mixer_->UnPause(id_);
}

bool AudioSource::IsPlaying() const { return id_ != audio::kNoSource && mixer_->IsPlaying(id_); }

const audio::AudioClip* AudioSource::LoadedClip() const { return id_ != audio::kNoSource ? mixer_->Clip(id_) : nullptr; }

}  // namespace tomira::platform
