// The engine: one World plus the frame loop that a front end (the SDL
// program, or the headless runner in tests) drives one Step per frame.
//
//   Engine engine(EngineConfig{&renderer, &settings, &resources});
//   RegisterEngineComponents(engine.GetWorld().Registry());
//   engine.GetWorld().LoadScene("boot");
//   while (!engine.QuitRequested()) {
//     engine.Step(FrameInput{dt, now, events});   // draws through renderer
//   }
//
// One Step, in order:
//  1. clock: frame time = unscaled time x time scale (clamped to 1/3 s)
//  2. input events: focus -> OnApplicationPause, quit -> OnApplicationQuit
//     (once), pointers/back/keys -> World::Input()
//  3. Start of components that became active since the last frame
//  4. UI pointer events (button clicks, drags, sliders)
//  5. FixedUpdate (per fixed step), then Tick (per 1/60 s of real time,
//     for subscribers), 6. Update,
//  7. frame tasks (see task/task_scheduler.hpp), 8. Animate (animators,
//     tweens, particles), 9. LateUpdate
// 10. the frame's DrawList is built and submitted to the renderer
// 11. end-of-frame tasks
// 12. destruction of what was destroyed, delayed destroys, scene change
// 13. settings-store commit point (SettingsStore::Commit); a failed commit
//     keeps its writes for the next frame and SavingFails() turns true
// 14. a World::RequestQuit from this frame becomes Quit() (OnApplicationQuit,
//     then one more commit); a headless runner just records it
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/draw_list.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/input/input_events.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/platform_services.hpp"
#include "platform/view/view.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/ui/event_system.hpp"

namespace tomira::platform {

struct FrameInput {
  double unscaledDeltaTime = 1.0 / 60.0;  // seconds since the previous frame
  double realTime = 0.0;                  // monotonic seconds of the backend
  std::vector<input::InputEvent> events;  // this frame's input, in order
};

struct EngineConfig {
  gfx::Renderer* renderer = nullptr;          // required
  SettingsStore* settings = nullptr;          // committed at each frame end
  const ResourceProvider* resources = nullptr;  // pictures and scene files
  std::string sceneFolder = "scenes/";        // scene "x" is sceneFolder + "x.json"
  PlatformServices* services = nullptr;       // World::Services(); none: nothing offered
  text::TextMeasurer* text = nullptr;         // World::TextMeasure()
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& GetWorld() { return *world_; }
  PictureCache& Pictures() { return *pictures_; }

  // Runs one frame and returns what it drew.
  const gfx::DrawList& Step(const FrameInput& input);
  const gfx::DrawList& LastFrame() const { return frame_; }

  // A quit event arrived, Quit() was called or game code asked for it
  // (World::RequestQuit); the front end should stop.
  bool QuitRequested() const { return quitRequested_; }
  void Quit();

  // The settings store holds writes it could not save (disk full, I/O
  // error); screens that move money start nothing and say so meanwhile.
  bool SavingFails() const { return config_.settings != nullptr && config_.settings->SavingFails(); }

  // Called at the start of every frame, after the clock (audio, downloads).
  void AddFrameHook(std::function<void(World&)> hook) { hooks_.push_back(std::move(hook)); }

  // A short message drawn over everything at the bottom of the screen for
  // `seconds` of real time (the desktop's answer to a phone's toast).
  void ShowToast(std::string text, double seconds = 2.5);
  const std::string& Toast() const { return toast_; }

 private:
  bool LoadSceneFromResources(World& world, const std::string& name);
  void DrawToast();

  EngineConfig config_;
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<World> world_;
  EventSystem events_;
  gfx::DrawList frame_;
  RenderScratch renderScratch_;  // the frame's gathering, reused
  std::vector<std::function<void(World&)>> hooks_;
  bool quitRequested_ = false;
  std::string toast_;
  double toastUntil_ = 0.0;
};

}  // namespace tomira::platform
