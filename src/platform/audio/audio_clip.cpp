/*
 * Turns WAV or Ogg Vorbis bytes into stereo float clips at the rate the caller asks for, and
 * writes stereo floats back out as 16-bit WAV. DecodeClip picks the decoder from the first bytes.
 * Both decoders collect interleaved floats in the source's own channel count and rate, then pass
 * them to ToStereoAtRate, which picks the channels and resamples in one pass. A decoder that
 * refuses its input returns nothing and sets the error text, to which LoadClipFile adds the path.
 */
#include "platform/audio/audio_clip.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tomira::platform::audio {
namespace {

// Built byte by byte, so neither the alignment of p nor the host's byte order matters. The top
// byte is widened to unsigned first, because shifting 0x80 or more by 24 would overflow an int.
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Integer samples are divided by the size of their most negative value, so 16-bit -32768 gives
// exactly -1 and 32767 gives just under 1. A NaN or infinite float becomes silence instead of
// spreading through the mix. Widths other than 8, 16 and 24 are read as 32-bit, so the caller has
// to check them first.
float SampleAt(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, 4);
    return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
  }
  switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(Le16(p))) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign of the 24-bit value: 0xFFFFFF is 16777215, and less 16777216 that is -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(Le32(p))) / 2147483648.0f;
  }
}

// Reads Ogg data from memory for libvorbisfile.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;

  static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<MemoryReader*>(self);
    if (size == 0) return 0;
    // Hands out whole items only, as fread does; at the end of the bytes this is 0, which the
    // library takes as end of data.
    const std::size_t n = std::min(count, (r->bytes.size() - r->pos) / size);
    std::memcpy(out, r->bytes.data() + r->pos, n * size);
    r->pos += n * size;
    return n;
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(self);
    const auto size = static_cast<ogg_int64_t>(r->bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos) : size;
    const ogg_int64_t target = base + offset;
    // A target equal to the size is allowed, since the library seeks to the very end to learn the
    // length.
    if (target < 0 || target > size) return -1;
    r->pos = static_cast<std::size_t>(target);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<MemoryReader*>(self)->pos); }
};

std::optional<AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, int sampleRate, std::string& error) {
  MemoryReader reader{bytes};
  // There is no close callback because the bytes belong to the caller.
  const ov_callbacks callbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
  OggVorbis_File vf;
  // After a failed open the library has already cleaned up vf. Once it has succeeded, each way out
  // has to call ov_clear.
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0) {
    error = "not readable Ogg Vorbis data";
    return std::nullopt;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  const int channels = info ? info->channels : 0;
  const int rate = info ? static_cast<int>(info->rate) : 0;
  if (channels <= 0 || rate <= 0) {
    ov_clear(&vf);
    error = "Ogg Vorbis data without audio";
    return std::nullopt;
  }
  if (channels > kMaxClipChannels || rate > 384000) {
    ov_clear(&vf);
    error = "implausible Ogg Vorbis layout (" + std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz)";
    return std::nullopt;
  }
  // Vorbis packs silence into very few bytes, so the length is checked as it decodes.
  const std::size_t maxSamples = static_cast<std::size_t>(rate) * kMaxClipSeconds * static_cast<std::size_t>(channels);
  std::vector<float> interleaved;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long frames = ov_read_float(&vf, &pcm, 4096, &section);
    // A hole is a gap in the stream after which decoding can go on, so it is skipped; other
    // negative results give up on the clip.
    if (frames == OV_HOLE) continue;
    if (frames < 0) {
      ov_clear(&vf);
      error = "damaged Ogg Vorbis data";
      return std::nullopt;
    }
    if (frames == 0) break;
    // Checked before the block is added, so the vector never holds more than the limit: 57.6
    // million floats for 48 kHz stereo.
    if (interleaved.size() + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) > maxSamples) {
      ov_clear(&vf);
      error = "Ogg Vorbis clip longer than " + std::to_string(kMaxClipSeconds) + " seconds";
      return std::nullopt;
    }
    // The library returns one array per channel, so the samples are woven together here.
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < channels; ++c) interleaved.push_back(pcm[c][f]);
  }
  ov_clear(&vf);
  return ToStereoAtRate(interleaved, channels, rate, sampleRate);
}

}  // namespace

// Resamples by linear interpolation. Mono goes to both sides, and of more channels the first two
// are kept. Bad rates, bad channel counts or no frames give an empty clip that still carries
// toRate.
AudioClip ToStereoAtRate(const std::vector<float>& interleaved, int channels, int fromRate, int toRate) {
  AudioClip clip;
  clip.sampleRate = toRate;
  if (channels <= 0 || fromRate <= 0 || toRate <= 0) return clip;
  const std::size_t inFrames = interleaved.size() / static_cast<std::size_t>(channels);
  const auto at = [&](std::size_t frame, int side) {
    const std::size_t base = frame * static_cast<std::size_t>(channels);
    return interleaved[base + static_cast<std::size_t>(channels > 1 ? side : 0)];
  };
  // Has to come before inFrames - 1 below, which would wrap around for zero frames.
  if (inFrames == 0) return clip;
  const double step = static_cast<double>(fromRate) / toRate;
  // Counts the output frames whose source position does not pass the last input frame. Four frames
  // from 24000 to 48000 Hz give step 0.5 and floor(3 / 0.5) + 1 = 7 frames, at positions 0 to 3.
  const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames - 1) / step)) + 1;
  clip.samples.resize(outFrames * 2);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double src = static_cast<double>(i) * step;
    const auto i0 = static_cast<std::size_t>(src);
    // On the last input frame there is no next one, so it is blended with itself.
    const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
    const auto t = static_cast<float>(src - static_cast<double>(i0));
    for (int side = 0; side < 2; ++side) clip.samples[i * 2 + side] = at(i0, side) + (at(i1, side) - at(i0, side)) * t;
  }
  return clip;
}

// Walks the chunk list and remembers the format and the data, in whichever order they come; other
// chunks are skipped. Nothing is decoded until the layout has passed the checks after the loop.
std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, int sampleRate, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::span<const std::uint8_t> data;
  bool haveFormat = false, haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* head = bytes.data() + pos;
    const std::uint32_t size = Le32(head + 4);
    const std::size_t bodyStart = pos + 8;
    const std::size_t available = bytes.size() - bodyStart;
    const std::size_t bodySize = std::min<std::size_t>(size, available);  // a short last chunk is cut, not refused
    const std::uint8_t* body = bytes.data() + bodyStart;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      if (bodySize < 16) {
        error = "WAV format chunk too short";
        return std::nullopt;
      }
      format = Le16(body);
      channels = Le16(body + 2);
      rate = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
      // Reading the sub-format needs 26 bytes of body. A shorter chunk keeps 0xFFFE and is refused
      // below as unsupported.
      if (format == 0xFFFE && bodySize >= 26) format = Le16(body + 24);  // extensible: the sub-format
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      data = bytes.subspan(bodyStart, bodySize);
      haveData = true;
    }
    if (size > available) break;
    // Chunks are padded to an even length: a body of 5 bytes starting at 20 puts the next chunk at
    // 26.
    pos = bodyStart + size + (size & 1u);
  }
  if (!haveFormat || !haveData) {
    error = haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk";
    return std::nullopt;
  }
  const bool isFloat = format == 3;
  const bool bitsOk = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if ((format != 1 && format != 3) || !bitsOk) {
    error = "unsupported WAV encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
    return std::nullopt;
  }
  // A rate too big for int turns negative in the cast above and fails here too. At least one
  // channel also keeps frameBytes above zero for the division below.
  if (channels < 1 || channels > kMaxClipChannels || rate < 1000 || rate > 384000) {
    error = "implausible WAV layout (" + std::to_string(channels) + " channels, " + std::to_string(rate) + " Hz)";
    return std::nullopt;
  }
  const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
  const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(channels);
  const std::size_t frames = data.size() / frameBytes;
  // Checked before the float buffer is allocated. An incomplete last frame was already dropped by
  // the division.
  if (frames > static_cast<std::size_t>(rate) * kMaxClipSeconds) {
    error = "WAV clip longer than " + std::to_string(kMaxClipSeconds) + " seconds";
    return std::nullopt;
  }
  std::vector<float> interleaved(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < interleaved.size(); ++i) interleaved[i] = SampleAt(data.data() + i * bytesPerSample, bits, isFloat);
  return ToStereoAtRate(interleaved, channels, rate, sampleRate);
}

std::optional<AudioClip> DecodeClip(std::span<const std::uint8_t> bytes, int sampleRate, std::string& error) {
  // Data that is not Ogg goes to DecodeWav, whose error then describes it.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, sampleRate, error);
  return DecodeWav(bytes, sampleRate, error);
}

std::optional<AudioClip> LoadClipFile(const std::string& path, int sampleRate, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open sound file " + path;
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto clip = DecodeClip(bytes, sampleRate, error);
  if (!clip) error = path + ": " + error;
  return clip;
}

// Builds the whole file in memory and writes it in one go. The samples are expected in left and
// right pairs.
bool WriteWavFile(const std::string& path, std::span<const float> stereo, int sampleRate, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
  std::vector<std::uint8_t> out;
  const auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  const auto put16 = [&](std::uint16_t v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
  // data. One second at 48 kHz has 192000 data bytes and stores 192036.
  put32(36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(2);
  put32(static_cast<std::uint32_t>(sampleRate));
  // Bytes per second: two channels of two bytes make 4 per frame.
  put32(static_cast<std::uint32_t>(sampleRate) * 4);
  put16(4);
  put16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put32(dataBytes);
  for (float s : stereo) {
    // Clamped first because values beyond full scale would not fit 16 bits; 1 becomes 32767 and -1
    // becomes -32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(static_cast<std::uint16_t>(v));
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose comes first in the test so the file is closed even after a short write. It can fail
  // itself when buffered bytes do not reach the disk.
  if (std::fclose(f) != 0 || !ok) {
    error = "failed writing " + path;
    return false;
  }
  return true;
}

}  // namespace tomira::platform::audio
