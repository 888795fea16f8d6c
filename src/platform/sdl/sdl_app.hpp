// The desktop backend loop: the engine driven by a real window. SdlApp owns
// the window (its SdlRenderer is the engine's renderer), the settings store
// on disk, a resource provider over the app's asset folder, the audio mixer
// with its SoundService, and the sound device (or, when none opens, the
// same mixer rendered silently on the main thread so sounds still end on
// time). Each frame it polls SDL into FrameInput (unscaled frame time and
// real time from the monotonic clock), steps the engine, and paces to the
// clock's target frame rate unless vsync already does.
//
//   auto app = SdlApp::Open(config, error);
//   if (app) app->Run();
//
// The loop ends on a quit event, Engine::Quit, or when the world starts
// quitting (World::NotifyQuit, from game code).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/headless_output.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/resource/resources.hpp"
#include "platform/sdl/platform_services.hpp"
#include "platform/sdl/sdl_audio_device.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/sound/sound_service.hpp"

namespace tomira::platform::sdl {

struct SdlAppConfig {
  WindowConfig window;
  std::filesystem::path assets = "assets";  // the app's resources: pictures, sounds, scenes/
  const ResourceProvider* frontResources = nullptr;  // read before the assets folder (mounted bundles)
  std::string firstScene;                   // loaded at Open when not empty
  // The game's own components, registered after the engine's.
  std::function<void(ComponentRegistry&)> registerComponents;
  std::filesystem::path settingsPath;  // empty: DefaultSettingsPath()
  bool openAudioDevice = true;         // false: mix on the main thread, silently
  bool keepMixedAudio = false;         // keep what the main thread mixes (for a WAV)
  int sampleRate = 48000;
  std::string appVersion;  // PlatformServices::AppVersion
  // Positive: every frame lasts exactly this long in both frame and real
  // time, and nothing waits (scripted runs and captures).
  double fixedDeltaTime = 0.0;
};

class SdlApp {
 public:
  // Null with `error` set when no window opens; everything else falls back
  // (no sound device: silent; no settings file: in memory) with a log line.
  static std::unique_ptr<SdlApp> Open(SdlAppConfig config, std::string& error);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  Engine& GetEngine() { return *engine_; }
  World& GetWorld() { return engine_->GetWorld(); }
  SdlWindow& Window() { return *window_; }
  audio::Mixer& Mixer() { return *mixer_; }
  SoundService& Sound() { return *sound_; }
  SdlPlatformServices& Services() { return *services_; }
  bool HasAudioDevice() const { return device_ != nullptr; }
  // The main-thread mix when there is no device (null otherwise).
  audio::HeadlessOutput* MixedAudio() { return offline_.get(); }
  int FramesRun() const { return frames_; }

  // False once a quit was asked for.
  bool Running();
  // One frame: the window's events, then `extra` (scripted input), the
  // engine's Step, the audio and the wait for the next frame.
  void StepFrame(std::vector<input::InputEvent> extra = {});
  // Frames until quit, or at most `frames` frames when positive.
  void Run(int frames = 0);

 private:
  SdlApp() = default;
  double NextDeltaTime();
  void Pace();

  SdlAppConfig config_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<ResourceProvider> appResources_;  // the assets folder, behind frontResources
  std::unique_ptr<ResourceProvider> resources_;
  std::unique_ptr<audio::Mixer> mixer_;            // outlives the engine and the device
  std::unique_ptr<audio::HeadlessOutput> offline_;
  std::unique_ptr<SdlAudioDevice> device_;
  std::unique_ptr<SdlPlatformServices> services_;
  std::unique_ptr<Engine> engine_;
  SoundService* sound_ = nullptr;
  std::unique_ptr<FramePacer> pacer_;
  std::vector<input::InputEvent> events_;
  Uint64 start_ = 0, last_ = 0;
  double realTime_ = 0.0;
  double lastDeltaTime_ = 0.0;
  bool vsyncHolds_ = true;
  int shortFrames_ = 0;
  int frames_ = 0;
};

}  // namespace tomira::platform::sdl
