// An SDL audio device feeding the mixer from its callback (stereo float at
// the mixer's rate; SDL converts if the hardware wants something else).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/mixer.hpp"

namespace tomira::platform::sdl {

class SdlAudioDevice {
 public:
  // Null with `error` set when no device opens; the caller goes on silent.
  static std::unique_ptr<SdlAudioDevice> Open(audio::Mixer& mixer, std::string& error);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void Pause(bool paused);
  std::string DriverName() const;

 private:
  explicit SdlAudioDevice(audio::Mixer& mixer) : mixer_(mixer) {}
  static void Callback(void* self, Uint8* stream, int bytes);

  audio::Mixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace tomira::platform::sdl
