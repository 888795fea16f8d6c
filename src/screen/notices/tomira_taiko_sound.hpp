// TomiraTaikoSound: the drum's beats, called by events of the drum's
// animation (on the drum's object).
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

namespace tomira::platform {
class AudioSource;
class ComponentRegistry;
}  // namespace tomira::platform

namespace tomira {

class TomiraTaikoSound : public platform::Component {
 public:
  platform::Ref<platform::AudioSource> audioSource;  // this object's when not set
  std::vector<std::string> clip;                     // 0 the beat, 1 its echo

  void Start() override;
  void TaikoSoundPlay() { PlayClip(0); }
  void TaikoSoundPlayEcho() { PlayClip(1); }

 private:
  void PlayClip(std::size_t index);
};

void RegisterTomiraTaikoSound(platform::ComponentRegistry& registry);

}  // namespace tomira
