/*
 * Builds and drives the desktop program: window, settings, resources, sound, services and engine
 * are put together once, then run frame by frame. Open makes them in dependency order, since later
 * objects keep plain pointers to earlier ones. StepFrame then gathers the events, measures the
 * frame's time, steps the engine and paces, in that order, because the pacing decision reads the
 * frame time just measured. A positive fixed delta time replaces the measured clock and skips the
 * waiting, so scripted runs do not depend on the machine's speed.
 */
#include "platform/sdl/sdl_app.hpp"

#include <cmath>

#include "platform/engine/register.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/sqlite_settings_store.hpp"

namespace tomira::platform::sdl {

std::unique_ptr<SdlApp> SdlApp::Open(SdlAppConfig config, std::string& error) {
  std::unique_ptr<SdlApp> app(new SdlApp());
  app->config_ = std::move(config);
  const SdlAppConfig& c = app->config_;
  app->window_ = SdlWindow::Open(c.window, error);
  if (!app->window_) return nullptr;
  Log("app: drawing with the " + app->window_->RendererName() + " renderer" + (app->window_->VsyncOn() ? ", vsync on" : ""));

  app->settings_ = std::make_unique<SqliteSettingsStore>(c.settingsPath.empty() ? DefaultSettingsPath() : c.settingsPath);
  // The layered provider gets plain pointers, so appResources_ keeps the folder's provider alive
  // beside it; frontResources stays the caller's and has to outlive the app.
  if (c.frontResources != nullptr) {
    app->appResources_ = std::make_unique<DirectoryResources>(c.assets);
    auto layered = std::make_unique<LayeredResources>();
    layered->Add(c.frontResources);
    layered->Add(app->appResources_.get());
    app->resources_ = std::move(layered);
  } else {
    app->resources_ = std::make_unique<DirectoryResources>(c.assets);
  }

  app->mixer_ = std::make_unique<audio::Mixer>(c.sampleRate);
  if (c.openAudioDevice) {
    std::string audioError;
    app->device_ = SdlAudioDevice::Open(*app->mixer_, audioError);
    if (!app->device_) Log("app: " + audioError + "; continuing without sound");
  }
  if (!app->device_) app->offline_ = std::make_unique<audio::HeadlessOutput>(*app->mixer_, c.keepMixedAudio);

  // The app lives on the heap, so this pointer stays good after Open hands the unique_ptr over.
  // The callbacks look up their member when they run: engine_ is still null here, so no toast may
  // be raised before the engine is made below.
  SdlApp* self = app.get();
  app->services_ = std::make_unique<SdlPlatformServices>(SdlServicesConfig{
      app->window_->DataFolderPath(), c.appVersion,
      [self](const std::string& path) { self->window_->Renderer().RequestCapture(path); },
      [self](const std::string& message) { self->engine_->ShowToast(message); }});
  EngineConfig engineConfig{&app->window_->Renderer(), app->settings_.get(), app->resources_.get()};
  engineConfig.services = app->services_.get();
  engineConfig.text = &app->window_->Text();
  app->engine_ = std::make_unique<Engine>(engineConfig);
  app->engine_->AddFrameHook([self](World&) { self->services_->OnFrame(); });
  World& world = app->engine_->GetWorld();
  RegisterEngineComponents(world.Registry());
  if (c.registerComponents) c.registerComponents(world.Registry());
  app->sound_ = &SoundService::Install(world, *app->mixer_, app->resources_.get());
  if (app->offline_) {
    // Without a device the frame's own time drives the mix.
    audio::HeadlessOutput* out = app->offline_.get();
    app->engine_->AddFrameHook([out](World& w) { out->Advance(w.Clock().UnscaledDeltaTime()); });
  }
  app->pacer_ = std::make_unique<FramePacer>(0);
  if (!c.firstScene.empty()) world.LoadScene(c.firstScene);
  return app;
}

SdlApp::~SdlApp() {
  // Quit notifications before the world goes, as on a normal close.
  if (engine_ && !engine_->GetWorld().IsQuitting()) engine_->Quit();
}

bool SdlApp::Running() { return !engine_->QuitRequested() && !engine_->GetWorld().IsQuitting(); }

// The first call has no earlier reading, so it reports one nominal frame, such as 1/60 s without a
// target, and leaves realTime_ at zero. Later calls take real time from start_ rather than summing
// the deltas, which keeps rounding from piling up.
double SdlApp::NextDeltaTime() {
  if (config_.fixedDeltaTime > 0.0) {
    realTime_ += config_.fixedDeltaTime;
    return config_.fixedDeltaTime;
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  if (start_ == 0) {
    start_ = now;
    last_ = now;
    const int target = engine_->GetWorld().Clock().TargetFrameRate();
    return 1.0 / (target > 0 ? target : 60);
  }
  const double dt = static_cast<double>(now - last_) / frequency;
  last_ = now;
  lastDeltaTime_ = dt;
  realTime_ = static_cast<double>(now - start_) / frequency;
  return dt;
}

void SdlApp::Pace() {
  if (config_.fixedDeltaTime > 0.0) return;
  const int target = engine_->GetWorld().Clock().TargetFrameRate();
  const int refresh = window_->RefreshRate();
  // Some drivers report vsync and do not wait: after a run of frames far
  // shorter than the display's, the clock takes over.
  if (vsyncHolds_ && window_->VsyncOn()) {
    const double displayFrame = 1.0 / (refresh > 0 ? refresh : 60);
    // At 60 Hz a display frame is about 16.7 ms, so a frame under 8.3 ms counts as short; one
    // longer frame sets the count back to zero.
    shortFrames_ = lastDeltaTime_ < 0.5 * displayFrame ? shortFrames_ + 1 : 0;
    if (shortFrames_ >= 10) {
      vsyncHolds_ = false;
      Log("app: vsync does not hold the frame rate; pacing with the clock");
    }
  }
  const bool vsync = vsyncHolds_ && window_->VsyncOn();
  // Vsync already holds the loop to the display; wait only when the game
  // wants fewer frames than that, or when there is no vsync at all.
  int rate = target;
  // At 60 Hz a target of 59 or more leaves the waiting to vsync, while 30 is paced by the clock.
  if (vsync && (target <= 0 || (refresh > 0 && target >= refresh - 1))) rate = 0;
  if (!vsync && rate <= 0) rate = refresh > 0 ? refresh : 60;  // never spin
  pacer_->SetTarget(rate);
  if (rate > 0) pacer_->Wait();
}

void SdlApp::StepFrame(std::vector<input::InputEvent> extra) {
  events_.clear();
  window_->PollEvents(events_);
  for (auto& e : extra) events_.push_back(std::move(e));
  for (const auto& e : events_) {
    if (const auto* focus = std::get_if<input::FocusEvent>(&e); focus != nullptr && device_) device_->Pause(focus->paused);
  }
  FrameInput in;
  in.unscaledDeltaTime = NextDeltaTime();
  in.realTime = realTime_;
  in.events = std::move(events_);
  engine_->Step(in);
  // Takes the vector back so that its storage can serve the next frame, which clears it first.
  events_ = std::move(in.events);
  ++frames_;
  Pace();
}

void SdlApp::Run(int frames) {
  while (Running() && (frames <= 0 || frames_ < frames)) StepFrame();
}

}  // namespace tomira::platform::sdl
