/*
 * Loads and caches clips and lends out mixer sources for a world, which keeps the service in its
 * singleton slot. A decoded clip is shared through clips_. A source id sits in lent_ while in use
 * and in free_ after its release, tagged with its group index in both, so it is handed out again
 * only for that group. Install must run before clips or sources are asked for, since it sets
 * mixer_.
 */
#include "platform/sound/sound_service.hpp"

#include <algorithm>

#include "platform/audio/audio_clip.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace tomira::platform {

SoundService& SoundService::Install(World& world, audio::Mixer& mixer, const ResourceProvider* resources) {
  Node& node = world.CreateNode("Sound (service)");
  SoundService& service = node.AddComponent<SoundService>();
  service.mixer_ = &mixer;
  service.resources_ = resources;
  world.KeepAcrossScenes(node);
  world.SetSingletonInstance(typeid(SoundService), &service);
  return service;
}

SoundService* SoundService::Find(World& world) {
  return static_cast<SoundService*>(world.SingletonInstance(typeid(SoundService)));
}

void SoundService::OnDestroy() {
  // The mixer outlives the world, so sources still lent out have to be silenced here.
  for (const auto& [id, group] : lent_) mixer_->Stop(id);
  // If another service has taken the slot since, it stays registered.
  if (SoundService::Find(GetWorld()) == this) GetWorld().SetSingletonInstance(typeid(SoundService), nullptr);
}

std::shared_ptr<const audio::AudioClip> SoundService::Clip(std::string_view path) {
  if (const auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::shared_ptr<const audio::AudioClip> clip;
  std::string error;
  const std::optional<Bytes> bytes =
      resources_ != nullptr && IsSafeResourcePath(path) ? resources_->Read(path) : std::nullopt;
  if (!bytes) {
    Log("sound: no sound file " + std::string(path));
  } else if (auto decoded = audio::DecodeClip(*bytes, mixer_->SampleRate(), error)) {
    clip = std::make_shared<const audio::AudioClip>(std::move(*decoded));
  } else {
    Log("sound: " + std::string(path) + ": " + error);
  }
  // A null clip is stored too: a bad path is read and logged once, and later calls return null
  // straight from the map.
  clips_.emplace(std::string(path), clip);
  return clip;
}

void SoundService::PutClip(std::string path, audio::AudioClip clip) {
  // Replaces whatever the path held, even the null of a failed load. Holders of the old clip keep
  // it alive through their shared_ptr.
  clips_[std::move(path)] = std::make_shared<const audio::AudioClip>(std::move(clip));
}

audio::SourceId SoundService::AcquireSource(std::string_view group) {
  const int index = mixer_->GroupIndex(group);
  if (index < 0) {
    Log("sound: no mixer group \"" + std::string(group) + "\"");
    return audio::kNoSource;
  }
  audio::SourceId id = audio::kNoSource;
  const auto it = std::find_if(free_.begin(), free_.end(), [index](const auto& f) { return f.first == index; });
  if (it != free_.end()) {
    id = it->second;
    free_.erase(it);
  } else {
    id = mixer_->CreateSource(index);
  }
  if (id == audio::kNoSource) {
    Log("sound: every audio source is in use");
    return id;
  }
  lent_[id] = index;
  return id;
}

void SoundService::ReleaseSource(audio::SourceId id) {
  const auto it = lent_.find(id);
  // An id that is not lent is ignored, so a second release cannot put the same source into free_
  // twice.
  if (it == lent_.end()) return;
  mixer_->Stop(id);
  free_.emplace_back(it->second, id);
  lent_.erase(it);
}

}  // namespace tomira::platform
