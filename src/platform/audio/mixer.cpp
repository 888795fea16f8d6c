/*
 * Mixes the playing sources into one bus per group, sums the buses into stereo output and runs the
 * result through the limiter. The control methods keep their own SourceState and queue commands,
 * while Render applies those commands to the voices that only it touches, so the two sides can run
 * on different threads. Volume, loop, finished and peak values cross directly as atomics. A
 * generation number per source ties commands and finished reports to the play they belong to.
 */
#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tomira::platform::audio {
namespace {

// Frames mixed at a time, and so the length of a volume ramp: about 10.7 ms at 48 kHz.
constexpr int kChunk = 512;
constexpr float kSilenceDb = -80.0f;

// Raises the slot without losing a larger value or a reset made meanwhile. A failed exchange
// reloads seen, and the loop ends once value is no longer above it.
void RaiseTo(std::atomic<float>& slot, float value) {
  float seen = slot.load(std::memory_order_relaxed);
  while (value > seen && !slot.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}

}  // namespace

std::vector<MixerGroupConfig> DefaultMixerGroups() { return {{"SE", "SeVolume"}, {"BGM", "BgmVolume"}}; }

float DecibelsToGain(float decibels) {
  // -80 dB and below is true silence. Above that, -6 dB gives about 0.5, and the cap of 20 dB
  // gives 10.
  if (!(decibels > kSilenceDb)) return 0.0f;  // also catches NaN
  return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

Mixer::Mixer(int sampleRate, std::vector<MixerGroupConfig> groups) : sampleRate_(sampleRate), limiter_(sampleRate) {
  if (groups.size() > kMaxGroups) groups.resize(kMaxGroups);
  for (MixerGroupConfig& g : groups) {
    auto group = std::make_unique<Group>();
    group->config = std::move(g);
    groups_.push_back(std::move(group));
  }
  // Both lists get room because ApplyCommands swaps them; up to 256 queued commands then need no
  // allocation on either side.
  pending_.reserve(256);
  taken_.reserve(256);
  bus_.assign(std::max<std::size_t>(1, groups_.size()) * kChunk * 2, 0.0f);
}

Mixer::~Mixer() = default;

int Mixer::GroupIndex(std::string_view name) const {
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i]->config.name == name) return static_cast<int>(i);
  return -1;
}

bool Mixer::SetFloat(std::string_view parameter, float decibels) {
  for (auto& g : groups_) {
    if (g->config.volumeParameter != parameter) continue;
    g->decibels.store(std::isnan(decibels) ? kSilenceDb : decibels, std::memory_order_relaxed);
    return true;
  }
  return false;
}

bool Mixer::GetFloat(std::string_view parameter, float& decibels) const {
  for (const auto& g : groups_) {
    if (g->config.volumeParameter != parameter) continue;
    decibels = g->decibels.load(std::memory_order_relaxed);
    return true;
  }
  return false;
}

SourceId Mixer::CreateSource(int group) {
  // The -1 that GroupIndex returns for an unknown name ends up here as kNoSource.
  if (group < 0 || group >= static_cast<int>(groups_.size()) || sourceCount_ >= kMaxSources) return kNoSource;
  const SourceId id = sourceCount_++;
  sources_[id].group = group;
  shared_[id].group.store(group, std::memory_order_relaxed);
  // Published last with release, which pairs with the acquire in RenderChunk: a source that is
  // counted there already has its group set.
  liveSources_.store(sourceCount_, std::memory_order_release);
  return id;
}

void Mixer::Push(const Command& c) {
  std::lock_guard lock(commandMutex_);
  pending_.push_back(c);
}

void Mixer::SetClip(SourceId id, std::shared_ptr<const AudioClip> clip) {
  if (!Valid(id)) return;
  SourceState& s = sources_[id];
  // The command carries only a raw pointer, so clips_ keeps a reference too; a voice may still be
  // reading the old clip after s.clip has been replaced.
  if (clip) clips_.insert(clip);
  s.clip = std::move(clip);
  s.playing = false;
  ++s.generation;
  Push({Op::SetClip, id, s.generation, s.clip.get()});
}

void Mixer::SetLoop(SourceId id, bool loop) {
  if (Valid(id)) shared_[id].loop.store(loop, std::memory_order_relaxed);
}

void Mixer::SetVolume(SourceId id, float volume) {
  if (Valid(id)) shared_[id].volume.store(std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

float Mixer::Volume(SourceId id) const { return Valid(id) ? shared_[id].volume.load(std::memory_order_relaxed) : 0.0f; }
bool Mixer::Loop(SourceId id) const { return Valid(id) && shared_[id].loop.load(std::memory_order_relaxed); }
const AudioClip* Mixer::Clip(SourceId id) const { return Valid(id) ? sources_[id].clip.get() : nullptr; }

void Mixer::Play(SourceId id) {
  if (!Valid(id)) return;
  SourceState& s = sources_[id];
  // A new number per play keeps a late finished report from ending the new one. If play 5 ran out,
  // finished holds 5, and play 6 still counts as playing.
  ++s.generation;
  s.playing = s.clip != nullptr && s.clip->Frames() > 0;
  s.paused = false;
  Push({Op::Play, id, s.generation, nullptr});
}

void Mixer::Stop(SourceId id) {
  if (!Valid(id)) return;
  SourceState& s = sources_[id];
  s.playing = false;
  s.paused = false;
  Push({Op::Stop, id, s.generation, nullptr});
}

void Mixer::Pause(SourceId id) {
  // IsPlaying also rules out a source that is already paused or has run to its end.
  if (!Valid(id) || !IsPlaying(id)) return;
  sources_[id].paused = true;
  Push({Op::Pause, id, sources_[id].generation, nullptr});
}

void Mixer::UnPause(SourceId id) {
  if (!Valid(id) || !sources_[id].paused) return;
  sources_[id].paused = false;
  Push({Op::UnPause, id, sources_[id].generation, nullptr});
}

// Render never changes s.playing; it reports the end of a clip through finished, which counts only
// if it names the current generation.
bool Mixer::IsPlaying(SourceId id) const {
  if (!Valid(id)) return false;
  const SourceState& s = sources_[id];
  return s.playing && !s.paused && shared_[id].finished.load(std::memory_order_acquire) != s.generation;
}

// Reading also resets the peak, so each call covers the time since the previous one.
float Mixer::TakeSourcePeak(SourceId id) {
  return Valid(id) ? shared_[id].peak.exchange(0.0f, std::memory_order_relaxed) : 0.0f;
}

float Mixer::TakeGroupPeak(int group) {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return 0.0f;
  return groups_[static_cast<std::size_t>(group)]->peak.exchange(0.0f, std::memory_order_relaxed);
}

void Mixer::ApplyCommands() {
  {
    std::lock_guard lock(commandMutex_);
    // Only the swap happens under the lock, so callers of Push never wait while commands are
    // applied.
    taken_.swap(pending_);
  }
  for (const Command& c : taken_) {
    Voice& v = voices_[c.source];
    switch (c.op) {
      case Op::SetClip:
        v.clip = c.clip;
        v.playing = false;
        v.generation = c.generation;
        break;
      case Op::Play:
        v.position = 0;
        v.generation = c.generation;
        v.playing = v.clip != nullptr && v.clip->Frames() > 0;
        v.paused = false;
        v.gain = 0.0f;  // ramp in from silence: a restart never clicks
        break;
      case Op::Stop:
        v.playing = false;
        v.paused = false;
        break;
      case Op::Pause:
        // A pause acts only on the play it was issued for.
        if (v.generation == c.generation) v.paused = true;
        break;
      case Op::UnPause:
        if (v.generation == c.generation) v.paused = false;
        break;
    }
  }
  taken_.clear();
}

// Commands take effect once per call, before the first chunk. The buses hold kChunk frames, so
// 1200 frames are mixed as 512, 512 and 176.
void Mixer::Render(float* out, int frames) {
  ApplyCommands();
  for (int done = 0; done < frames;) {
    const int n = std::min(kChunk, frames - done);
    RenderChunk(out + static_cast<std::ptrdiff_t>(done) * 2, n);
    done += n;
  }
}

void Mixer::RenderChunk(float* out, int frames) {
  const std::size_t groupCount = groups_.size();
  std::fill(bus_.begin(), bus_.begin() + static_cast<std::ptrdiff_t>(groupCount * kChunk * 2), 0.0f);
  const int count = liveSources_.load(std::memory_order_acquire);
  for (int id = 0; id < count; ++id) {
    Voice& v = voices_[id];
    Shared& sh = shared_[id];
    if (!v.playing || v.paused || v.clip == nullptr) continue;
    const int group = sh.group.load(std::memory_order_relaxed);
    // Each group owns a fixed slice of bus_; group 1 starts at float 1024.
    float* bus = bus_.data() + static_cast<std::size_t>(group) * kChunk * 2;
    const float target = sh.volume.load(std::memory_order_relaxed);
    const bool loop = sh.loop.load(std::memory_order_relaxed);
    const float* samples = v.clip->samples.data();
    const std::size_t length = v.clip->Frames();
    // Spreads a volume change over the whole chunk so it does not click; from 0 to 1 over 512
    // frames each frame adds 1/512.
    const float step = (target - v.gain) / static_cast<float>(frames);
    float gain = v.gain;
    float peak = 0.0f;
    for (int f = 0; f < frames; ++f) {
      // Tested before reading, so a clip that ends exactly with a chunk reports finished in the
      // next one. Voices play only clips with frames, so wrapping to 0 is always a valid position.
      if (v.position >= length) {
        if (!loop) {
          v.playing = false;
          sh.finished.store(v.generation, std::memory_order_release);
          break;
        }
        v.position = 0;
      }
      gain += step;
      const float l = samples[v.position * 2] * gain;
      const float r = samples[v.position * 2 + 1] * gain;
      bus[f * 2] += l;
      bus[f * 2 + 1] += r;
      peak = std::max({peak, std::fabs(l), std::fabs(r)});
      ++v.position;
    }
    // Set to the target itself, so rounding in the ramp does not build up from chunk to chunk.
    v.gain = target;
    RaiseTo(sh.peak, peak);
  }
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  for (std::size_t g = 0; g < groupCount; ++g) {
    Group& group = *groups_[g];
    // Group volume is read once per chunk and ramped in the same way as a source's.
    const float target = DecibelsToGain(group.decibels.load(std::memory_order_relaxed));
    const float step = (target - group.gain) / static_cast<float>(frames);
    float gain = group.gain;
    const float* bus = bus_.data() + g * kChunk * 2;
    float peak = 0.0f;
    for (int f = 0; f < frames * 2; f += 2) {
      gain += step;
      const float l = bus[f] * gain;
      const float r = bus[f + 1] * gain;
      out[f] += l;
      out[f + 1] += r;
      peak = std::max({peak, std::fabs(l), std::fabs(r)});
    }
    group.gain = target;
    RaiseTo(group.peak, peak);
  }
  // The limiter keeps its delay and gain between calls, so chunks have to reach it in playing
  // order.
  limiter_.Process(out, frames);
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);  // last safety only
}

}  // namespace tomira::platform::audio
