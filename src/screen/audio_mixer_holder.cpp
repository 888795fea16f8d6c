/*
 * Turns linear volumes into decibels and writes them to the sound service's mixer. Both setters,
 * and ApplySaved through them, end in SetParameter, which looks the service up on each call. A
 * volume set while there is no service is logged and dropped, so it has to be applied again later.
 */
#include "screen/audio_mixer_holder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/sound_service.hpp"
#include "save/save_manager.hpp"

namespace tomira {

float VolumeToDecibel(float volume) {
  if (!(volume > 0.0f)) return -80.0f;  // also NaN
  if (volume >= 1.0f) return 0.0f;
  // A volume of 0.5 gives about -9 dB and 0.1 gives -30 dB; 0.001 would give -90 dB, so the clamp
  // holds it at -80.
  return std::clamp(30.0f * std::log10(volume), -80.0f, 0.0f);
}

void AudioMixerHolder::Start() {
  // The scene's sources all play through the one mixer of the sound
  // service; a world without one has nothing to set.
  if (platform::SoundService::Find(GetWorld()) == nullptr) platform::Log("AudioMixerHolder: no sound service, volumes not applied");
}

void AudioMixerHolder::SetBgmVolume(float volume) { SetParameter("BgmVolume", volume); }

void AudioMixerHolder::SetSeVolume(float volume) { SetParameter("SeVolume", volume); }

void AudioMixerHolder::ApplySaved(const SaveManager& save) {
  SetBgmVolume(save.LoadBgmVolume());
  SetSeVolume(save.LoadSeVolume());
}

void AudioMixerHolder::SetParameter(const char* name, float volume) {
  platform::SoundService* service = platform::SoundService::Find(GetWorld());
  if (service == nullptr) {
    platform::Log("Audio mixer null");
    return;
  }
  service->Mixer().SetFloat(name, VolumeToDecibel(volume));
}

void RegisterAudioMixerHolder(platform::ComponentRegistry& registry) {
  registry.Register<AudioMixerHolder>("AudioMixerHolder")
      .Method("SetBgmVolume", &AudioMixerHolder::SetBgmVolume)
      .Method("SetSeVolume", &AudioMixerHolder::SetSeVolume);
}

}  // namespace tomira
