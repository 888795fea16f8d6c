/*
 * Plays the clip at a fixed index on one shared audio source, which Start looks up on the
 * component's own node when the scene sets none. Calls arrive through the registered method names.
 */
#include "screen/notices/tomira_taiko_sound.hpp"

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/sound/audio_source.hpp"

namespace tomira {

void TomiraTaikoSound::Start() {
  if (audioSource.Get() == nullptr) audioSource = GetNode().GetComponent<platform::AudioSource>();
  if (audioSource.Get() == nullptr) platform::Log("TomiraTaikoSound: no audio source on " + GetNode().Path());
}

void TomiraTaikoSound::PlayClip(std::size_t index) {
  platform::AudioSource* source = audioSource.Get();
  // A short clip list is allowed: with one entry, index 1 fails the size test and the echo stays
  // silent.
  if (source == nullptr || index >= clip.size() || clip[index].empty()) return;
  source->loop = false;
  source->PlayClip(clip[index]);
}

void RegisterTomiraTaikoSound(platform::ComponentRegistry& registry) {
  registry.Register<TomiraTaikoSound>("TomiraTaikoSound")
      .Field("audioSource", &TomiraTaikoSound::audioSource)
      .Field("clip", &TomiraTaikoSound::clip)
      .Method("TaikoSoundPlay", &TomiraTaikoSound::TaikoSoundPlay)
      .Method("TaikoSoundPlayEcho", &TomiraTaikoSound::TaikoSoundPlayEcho);
}

}  // namespace tomira
