// Our own float mixer. Audio sources (clip, loop, volume, play state) are
// routed to mixer groups whose volumes are exposed decibel parameters
// ("BgmVolume", "SeVolume"). The main thread owns the sources; the audio
// thread renders. Changes cross over as queued commands (taken under a
// lock held only to swap two vectors) and atomics, never a lock held
// across mixing. Gain changes are ramped over a block, so they do not click.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/limiter.hpp"

namespace tomira::platform::audio {

struct MixerGroupConfig {
  std::string name;             // "SE"
  std::string volumeParameter;  // "SeVolume"
};

// The game's two groups: effects and music.
std::vector<MixerGroupConfig> DefaultMixerGroups();

// Decibels to a linear gain; -80 dB and below is silence.
float DecibelsToGain(float decibels);

using SourceId = int;
inline constexpr SourceId kNoSource = -1;

class Mixer {
 public:
  static constexpr int kMaxSources = 256;
  static constexpr int kMaxGroups = 8;

  explicit Mixer(int sampleRate = 48000, std::vector<MixerGroupConfig> groups = DefaultMixerGroups());
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int SampleRate() const { return sampleRate_; }

  // --- main thread ---
  int GroupIndex(std::string_view name) const;  // -1 when unknown
  std::size_t GroupCount() const { return groups_.size(); }
  // Exposed parameters in decibels; false for an unknown name.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;

  // A new source on a group; kNoSource when all are taken or the group is unknown.
  SourceId CreateSource(int group);
  void SetClip(SourceId id, std::shared_ptr<const AudioClip> clip);
  void SetLoop(SourceId id, bool loop);
  void SetVolume(SourceId id, float volume);  // linear 0..1
  float Volume(SourceId id) const;
  bool Loop(SourceId id) const;
  const AudioClip* Clip(SourceId id) const;
  void Play(SourceId id);   // from the start of the clip
  void Stop(SourceId id);
  void Pause(SourceId id);
  void UnPause(SourceId id);
  // Playing: started, not paused, not stopped, and (unless looping) not yet at the clip's end.
  bool IsPlaying(SourceId id) const;

  // Loudest sample since the last call: of a source after its own volume
  // (before its group's), of a group after the group's volume.
  float TakeSourcePeak(SourceId id);
  float TakeGroupPeak(int group);

  // --- audio thread (or the test, headless) ---
  // Mixes `frames` stereo frames into `out` (interleaved), replacing its contents.
  // The master limiter delays the mix by LatencyFrames().
  void Render(float* out, int frames);
  int LatencyFrames() const { return limiter_.LatencyFrames(); }

 private:
  enum class Op : std::uint8_t { Play, Stop, Pause, UnPause, SetClip };
  struct Command {
    Op op;
    SourceId source;
    std::uint32_t generation;
    const AudioClip* clip;
  };
  struct SourceState {  // main thread
    int group = -1;
    std::shared_ptr<const AudioClip> clip;
    bool playing = false;
    bool paused = false;
    std::uint32_t generation = 0;
  };
  struct Voice {  // audio thread
    const AudioClip* clip = nullptr;
    std::size_t position = 0;
    bool playing = false;
    bool paused = false;
    std::uint32_t generation = 0;
    float gain = 0.0f;
    int group = 0;
  };
  struct Shared {  // both threads
    std::atomic<float> volume{1.0f};
    std::atomic<bool> loop{false};
    std::atomic<int> group{0};
    std::atomic<std::uint32_t> finished{0};  // generation that ran to its end
    std::atomic<float> peak{0.0f};
  };
  struct Group {
    MixerGroupConfig config;
    std::atomic<float> decibels{0.0f};
    std::atomic<float> peak{0.0f};
    float gain = 1.0f;  // audio thread: gain applied in the last block
  };

  bool Valid(SourceId id) const { return id >= 0 && id < sourceCount_; }
  void Push(const Command& c);
  void ApplyCommands();
  void RenderChunk(float* out, int frames);

  int sampleRate_;
  std::vector<std::unique_ptr<Group>> groups_;
  std::array<SourceState, kMaxSources> sources_{};
  std::array<Shared, kMaxSources> shared_{};
  std::array<Voice, kMaxSources> voices_{};
  int sourceCount_ = 0;
  std::atomic<int> liveSources_{0};
  std::unordered_set<std::shared_ptr<const AudioClip>> clips_;  // kept alive while the audio thread may read them

  std::mutex commandMutex_;
  std::vector<Command> pending_;
  std::vector<Command> taken_;  // audio thread
  std::vector<float> bus_;      // audio thread: one stereo block per group
  Limiter limiter_;             // audio thread
};

}  // namespace tomira::platform::audio
