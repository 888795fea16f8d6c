/*
 * Runs the audio device against SDL drivers chosen through environment variables, once with one
 * that records to a file and once with a name that does not exist. Each test sets the driver
 * before Open and clears it afterwards, so later tests in the process are not affected.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/audio/synth.hpp"
#include "platform/sdl/sdl_audio_device.hpp"

namespace tomira::platform::sdl {
namespace {

// SDL's "disk" driver writes what the callback produced to a file, so the
// real device path (callback, format, mixer) runs without sound hardware.
TEST(SdlAudioDevice, FeedsTheMixerThroughTheCallback) {
  const auto path = std::filesystem::temp_directory_path() / ("tomira_disk_audio_" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  audio::Mixer mixer(48000);
  const audio::SourceId s = mixer.CreateSource(0);
  // Five seconds of sine, looped, so the source cannot run dry however fast the driver pulls data.
  mixer.SetClip(s, std::make_shared<const audio::AudioClip>(audio::SineClip(440.0f, 5.0, 0.5f, 48000)));
  mixer.SetLoop(s, true);
  mixer.Play(s);
  std::string error;
  {
    // The inner scope destroys the device before the file is read, so the callback is no longer
    // writing to it.
    auto device = SdlAudioDevice::Open(mixer, error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->DriverName(), "disk");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ::unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(path, std::ios::binary);
  std::vector<float> samples((std::filesystem::file_size(path)) / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  std::filesystem::remove(path);
  ASSERT_GT(samples.size(), 4096u);
  float peak = 0.0f;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  // A 440 Hz wave has about 109 samples per cycle at 48000 Hz, so some sample lands very near the
  // 0.5 amplitude. A wrong sample format or gain would move the peak.
  EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST(SdlAudioDevice, NoDeviceIsAnErrorNotACrash) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audio::Mixer mixer(48000);
  std::string error;
  EXPECT_FALSE(SdlAudioDevice::Open(mixer, error));
  EXPECT_FALSE(error.empty());
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tomira::platform::sdl
