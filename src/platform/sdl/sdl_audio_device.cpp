/*
 * Opens the default sound output and lets SDL pull audio from the mixer through Callback, on SDL's
 * own thread. The mixer is held by reference and must outlive the device.
 */
#include "platform/sdl/sdl_audio_device.hpp"

namespace tomira::platform::sdl {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(audio::Mixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice(mixer));
  SDL_AudioSpec want{};
  want.freq = mixer.SampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  // The buffer is counted in stereo frames: at 48000 Hz, 1024 of them last about 21 ms.
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = d.get();
  SDL_AudioSpec have{};
  // The final 0 allows no format changes, so Callback can rely on getting stereo floats.
  d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (d->device_ == 0) {
    error = std::string("cannot open an audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; the callback starts only now.
  SDL_PauseAudioDevice(d->device_, 0);
  return d;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing comes first because the callback uses this object.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pause(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

std::string SdlAudioDevice::DriverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "none";
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // Eight bytes make one stereo frame, so 8192 bytes ask for 1024 frames.
  device->mixer_.Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
}

}  // namespace tomira::platform::sdl
