// Sound decoding (WAV and Ogg Vorbis, chosen by the first bytes): any bytes
// give a clip of finite stereo samples or a reason.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.hpp"
#include "platform/audio/audio_clip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto clip = tomira::platform::audio::DecodeClip(std::span<const std::uint8_t>(data, size), 48000, error);
  if (!clip) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(clip->sampleRate == 48000);
  FUZZ_CHECK(clip->samples.size() % 2 == 0);
  for (const float s : clip->samples) FUZZ_CHECK(std::isfinite(s));
  return 0;
}
