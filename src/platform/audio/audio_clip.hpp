// Decoded sound: stereo float samples at the mixer's rate. Decoders for WAV
// (PCM 8/16/24/32-bit and float) and Ogg Vorbis, and a WAV writer for
// listening to what the mixer rendered.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tomira::platform::audio {

struct AudioClip {
  int sampleRate = 48000;
  std::vector<float> samples;  // interleaved left, right
  std::size_t Frames() const { return samples.size() / 2; }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// The longest clip a decoder accepts: a bad or hostile file must not decode
// into gigabytes (ten minutes of stereo at 48 kHz are 230 MB of samples).
inline constexpr int kMaxClipSeconds = 600;
// The most channels a decoder accepts (only the first two are played).
inline constexpr int kMaxClipChannels = 16;

// Decodes a WAV file held in memory and resamples it to `sampleRate`.
// Nothing and `error` set when the data is not a WAV the decoder knows.
std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, int sampleRate, std::string& error);

// Decodes WAV or Ogg Vorbis bytes (chosen by their first bytes), as read
// from a file or an asset bundle.
std::optional<AudioClip> DecodeClip(std::span<const std::uint8_t> bytes, int sampleRate, std::string& error);

// Reads a .wav or .ogg file (chosen by its first bytes).
std::optional<AudioClip> LoadClipFile(const std::string& path, int sampleRate, std::string& error);

// Interleaved frames of `channels` channels at `fromRate` to stereo at `toRate`.
AudioClip ToStereoAtRate(const std::vector<float>& interleaved, int channels, int fromRate, int toRate);

// Writes interleaved stereo float samples as a 16-bit PCM WAV file.
bool WriteWavFile(const std::string& path, std::span<const float> stereo, int sampleRate, std::string& error);

}  // namespace tomira::platform::audio
