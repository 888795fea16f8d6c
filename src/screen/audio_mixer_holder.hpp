// AudioMixerHolder: applies the player's music and effects volumes to the
// mixers as the decibel parameters "BgmVolume" and "SeVolume".
#pragma once

#include "platform/scene/component.hpp"

namespace tomira::platform {
class ComponentRegistry;
}

namespace tomira {

class SaveManager;

// 0 or below: -80 dB; 1 or above: 0 dB; else 30 log10(v), within -80..0.
float VolumeToDecibel(float volume);

class AudioMixerHolder : public platform::Component {
 public:
  void Start() override;

  void SetBgmVolume(float volume);
  void SetSeVolume(float volume);
  // The saved volumes (1.0 when nothing is saved).
  void ApplySaved(const SaveManager& save);

 private:
  void SetParameter(const char* name, float volume);
};

void RegisterAudioMixerHolder(platform::ComponentRegistry& registry);

}  // namespace tomira
