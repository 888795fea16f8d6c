// The engine's sound service: the bridge between scene components and the
// audio mixer. The backend owns the mixer (and the device or the headless
// output that renders it) and installs one SoundService per World before
// scenes load; AudioSource components find it through the world.
//
// It loads clips by resource path (WAV or Ogg Vorbis, decoded once and
// shared), holds clips made in code under a path of their own, and lends
// out mixer sources, taking them back when a component goes away (the mixer
// has a fixed number of them).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {

class World;

class SoundService final : public Component {
 public:
  // Puts a service for `mixer` (which must outlive the world) on a kept
  // object "Sound (service)"; clips are read through `resources` (may be null).
  static SoundService& Install(World& world, audio::Mixer& mixer, const ResourceProvider* resources);
  // The world's service; null (no sound) when none was installed.
  static SoundService* Find(World& world);

  audio::Mixer& Mixer() { return *mixer_; }

  // The clip at `path`, decoded at the mixer's rate; null (and one log line
  // per path) when it is missing or not a sound file.
  std::shared_ptr<const audio::AudioClip> Clip(std::string_view path);
  // A clip made in code, found under `path` from now on.
  void PutClip(std::string path, audio::AudioClip clip);

  // A free source on the named group ("SE", "BGM"); kNoSource (and a log
  // line) when the group is unknown or every source is in use.
  audio::SourceId AcquireSource(std::string_view group);
  // Stops the source and makes it free for the next AcquireSource.
  void ReleaseSource(audio::SourceId id);

  void OnDestroy() override;

 private:
  audio::Mixer* mixer_ = nullptr;
  const ResourceProvider* resources_ = nullptr;
  std::map<std::string, std::shared_ptr<const audio::AudioClip>, std::less<>> clips_;  // null: failed to load
  std::vector<std::pair<int, audio::SourceId>> free_;  // (group, source)
  std::map<audio::SourceId, int> lent_;                // source -> group
};

}  // namespace tomira::platform
