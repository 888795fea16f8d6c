/*
 * Checks that sound bytes decode to clips of the expected length and level: WAV data built by
 * hand, a WAV written and read back, and Ogg Vorbis made by sox. Wav builds the byte strings for
 * the decoder tests, and TempPath names the files of the tests that go through the disk. Results
 * are compared as interleaved stereo floats at 48 kHz. Damaged input has to give an empty result
 * together with a message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/synth.hpp"

namespace tomira::platform::audio {
namespace {

// The process id keeps test processes that run at the same time from overwriting or removing each
// other's files.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tomira_audio_" + std::to_string(::getpid()) + "_" + name);
}

// A minimal WAV: header fields given, then `data` as its data chunk.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data,
                              std::uint32_t dataSizeField = 0xFFFFFFFF) {
  // WAV fields are little-endian, so the low byte goes first. For 48 kHz 16-bit stereo the byte
  // rate is 48000 * 2 * 16 / 8 = 192000 and a frame takes 2 * 16 / 8 = 4 bytes. The 36 in the RIFF
  // size counts what lies between that field and the data: 4 for WAVE, 24 for the format chunk, 8
  // for the data chunk's header.
  std::vector<std::uint8_t> out;
  const auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  const auto put16 = [&](std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  put32(36 + static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(static_cast<std::uint32_t>(format));
  put16(static_cast<std::uint32_t>(channels));
  put32(static_cast<std::uint32_t>(rate));
  put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(static_cast<std::uint32_t>(channels * bits / 8));
  put16(static_cast<std::uint32_t>(bits));
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  // The default 0xFFFFFFFF stands for the true size. Another value is written as given, so a test
  // can claim more data than follows.
  put32(dataSizeField == 0xFFFFFFFF ? static_cast<std::uint32_t>(data.size()) : dataSizeField);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(WavDecode, RoundTripThroughTheWriter) {
  const AudioClip sine = SineClip(440.0f, 0.25, 0.5f, 48000);
  const auto path = TempPath("roundtrip.wav");
  std::string error;
  ASSERT_TRUE(WriteWavFile(path.string(), sine.samples, 48000, error)) << error;
  const auto clip = LoadClipFile(path.string(), 48000, error);
  std::filesystem::remove(path);
  ASSERT_TRUE(clip) << error;
  ASSERT_EQ(clip->Frames(), sine.Frames());
  // The step of 97 is odd, so the checked samples alternate between left and right. The tolerance
  // is two steps on a 16-bit scale, 2 / 32768.
  for (std::size_t i = 0; i < sine.samples.size(); i += 97) EXPECT_NEAR(clip->samples[i], sine.samples[i], 1.0 / 16384);
}

TEST(WavDecode, EncodingsAndRates) {
  std::string scratch;
  // 8-bit mono at 24 kHz: 0x80 is silence, 0xC0 is +0.5.
  const auto eight = DecodeWav(Wav(1, 1, 24000, 8, std::vector<std::uint8_t>(2400, 0xC0)), 48000, scratch);
  // At one byte per frame, 2400 bytes last 0.1 s at 24 kHz, which is about 4800 frames at 48 kHz.
  // Samples 100 and 101 are the two sides of frame 50.
  ASSERT_TRUE(eight);
  EXPECT_NEAR(static_cast<double>(eight->Frames()), 4800.0, 2.0);
  EXPECT_FLOAT_EQ(eight->samples[100], 0.5f);
  EXPECT_FLOAT_EQ(eight->samples[101], 0.5f);  // mono goes to both sides

  // 24-bit stereo: left -0.5, right +0.25.
  std::vector<std::uint8_t> frames;
  // With the low byte first, 0xC00000 is -4194304, and over 8388608 that is -0.5; 0x200000 is
  // 2097152, which gives 0.25.
  for (int i = 0; i < 10; ++i) frames.insert(frames.end(), {0x00, 0x00, 0xC0, 0x00, 0x00, 0x20});
  std::string error;
  const auto deep = DecodeWav(Wav(1, 2, 48000, 24, frames), 48000, error);
  ASSERT_TRUE(deep) << error;
  ASSERT_EQ(deep->Frames(), 10u);
  EXPECT_FLOAT_EQ(deep->samples[0], -0.5f);
  EXPECT_FLOAT_EQ(deep->samples[1], 0.25f);
}

TEST(WavDecode, DamagedFilesGiveErrorsNotCrashes) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool decodes;
  };
  const std::vector<std::uint8_t> pcm(400, 0);
  // An empty WAV is 44 bytes long; cutting it to 36 removes the data chunk's header and leaves a
  // complete format chunk.
  std::vector<std::uint8_t> noData = Wav(1, 2, 48000, 16, {});
  noData.resize(36);
  // The format chunk declares 4 bytes, enough for the format tag and channel count but not for the
  // rate or sample size.
  std::vector<std::uint8_t> shortFmt = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 4, 0, 0, 0, 1, 0, 2, 0};
  const Case cases[] = {
      {"empty", {}, false},
      {"not riff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
      {"no data chunk", noData, false},
      {"format chunk too short", shortFmt, false},
      {"12-bit samples", Wav(1, 2, 48000, 12, pcm), false},
      {"compressed format", Wav(2, 2, 48000, 16, pcm), false},
      {"no channels", Wav(1, 0, 48000, 16, pcm), false},
      {"absurd rate", Wav(1, 2, 7, 16, pcm), false},
      // At 1 kHz a small file is long, and resampled to 48 kHz it grows 48 times.
      {"longer than ten minutes", Wav(1, 1, 1000, 8, std::vector<std::uint8_t>(601000, 0x80)), false},
      {"ten minutes exactly", Wav(1, 1, 1000, 8, std::vector<std::uint8_t>(600000, 0x80)), true},
      {"data chunk longer than the file", Wav(1, 2, 48000, 16, pcm, 1u << 30), true},
      {"odd byte count", Wav(1, 2, 48000, 16, std::vector<std::uint8_t>(7, 0)), true},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message from an earlier one cannot satisfy the check for
    // a non-empty error below.
    std::string error;
    const auto clip = DecodeWav(c.bytes, 48000, error);
    EXPECT_EQ(clip.has_value(), c.decodes) << c.what << ": " << error;
    if (!c.decodes) {
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
}

TEST(ClipFiles, MissingFileAndOggVorbis) {
  std::string error;
  EXPECT_FALSE(LoadClipFile("/nonexistent/sound.ogg", 48000, error));
  EXPECT_NE(error.find("/nonexistent/sound.ogg"), std::string::npos);

  // The missing-file checks above have already run by now; the skip drops just the part that needs
  // sox to make its input.
  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  const auto path = TempPath("tone.ogg");
  const std::string cmd = "sox -n -r 44100 -c 2 " + path.string() + " synth 0.5 sine 440 vol 0.5 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const auto clip = LoadClipFile(path.string(), 48000, error);
  std::filesystem::remove(path);
  ASSERT_TRUE(clip) << error;
  EXPECT_NEAR(clip->Seconds(), 0.5, 0.01);
  float peak = 0.0f;
  for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
  // Vorbis is lossy, so the peak is allowed to miss 0.5 by a tenth of its value.
  EXPECT_NEAR(peak, 0.5f, 0.05f);

  // The same data from memory, as an asset bundle hands it over.
  const std::string cmd2 = "sox -n -r 22050 -c 1 " + path.string() + " synth 0.25 sine 880 vol 0.25 2>/dev/null";
  ASSERT_EQ(std::system(cmd2.c_str()), 0);
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  const auto fromMemory = DecodeClip(bytes, 48000, error);
  ASSERT_TRUE(fromMemory) << error;
  EXPECT_NEAR(fromMemory->Seconds(), 0.25, 0.01);
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 3));
  // The first page of an Ogg Vorbis stream is longer than 40 bytes, so this prefix lacks even a
  // complete identification header and must fail.
  EXPECT_FALSE(DecodeClip(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40), 48000, error));
  DecodeClip(cut, 48000, error);  // a cut-off stream may decode partly or fail, but never crashes

  const auto broken = TempPath("broken.ogg");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(broken, std::ios::binary) << "OggS and then nothing useful";
  EXPECT_FALSE(LoadClipFile(broken.string(), 48000, error));
  std::filesystem::remove(broken);
}

}  // namespace
}  // namespace tomira::platform::audio
