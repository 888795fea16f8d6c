/*
 * Owns the picture cache and the world and runs one frame per Step: clock, hooks, input, component
 * phases, drawing, then end-of-frame work and the settings commit. Input is applied before starts
 * and updates, so a frame's logic sees that same frame's events. The pointers in EngineConfig are
 * kept but not deleted here, so what they point to has to outlive the engine.
 */
#include "platform/engine/engine.hpp"

#include <string>

#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {

// The renderer is dereferenced at once and must not be null. The picture cache is made before the
// world because the world is given a pointer to it.
Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  pictures_ = std::make_unique<PictureCache>(*config_.renderer, config_.resources);
  world_ = std::make_unique<World>();
  world_->SetPictures(pictures_.get());
  world_->SetResources(config_.resources);
  world_->SetSettings(config_.settings);
  world_->SetServices(config_.services);
  world_->SetTextMeasure(config_.text);
  world_->SetScreenSize(config_.renderer->DesignWidth(), config_.renderer->DesignHeight());
  // Capturing this is sound because the engine owns the world and cannot be copied or moved.
  world_->SetSceneLoader([this](World& w, const std::string& name) { return LoadSceneFromResources(w, name); });
}

Engine::~Engine() {
  world_.reset();  // components may still use pictures while they end
  pictures_.reset();
}

bool Engine::LoadSceneFromResources(World& world, const std::string& name) {
  const std::string path = config_.sceneFolder + name + ".json";
  // Having no resource provider is treated like a missing file: it is logged and the load returns
  // false.
  std::optional<Bytes> bytes = config_.resources != nullptr ? config_.resources->Read(path) : std::nullopt;
  if (!bytes) {
    Log("Scene not found: " + name + " (" + path + ")");
    return false;
  }
  const SceneLoadReport report =
      LoadSceneText(world, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name);
  return report.loaded;
}

// A new toast replaces the text and deadline of the one before. Shown at 10 s for 2.5 s, it is
// cleared by the first frame drawn after 12.5 s.
void Engine::ShowToast(std::string text, double seconds) {
  toast_ = std::move(text);
  toastUntil_ = world_->Clock().RealtimeSinceStartup() + seconds;
}

void Engine::DrawToast() {
  if (toast_.empty()) return;
  if (world_->Clock().RealtimeSinceStartup() > toastUntil_) {
    toast_.clear();
    return;
  }
  const auto w = static_cast<float>(world_->ScreenWidth()), h = static_cast<float>(world_->ScreenHeight());
  // On a screen 1000 units high the box runs from 820 to 900, and the text below is 28 units.
  const gfx::Rect box{w * 0.1f, h * 0.82f, w * 0.8f, h * 0.08f};
  gfx::TrianglesCommand back;
  const gfx::Color shade{0.0f, 0.0f, 0.0f, 0.7f};
  const float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
  for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}}) {
    back.vertices.push_back(gfx::Vertex{x, y, 0.0f, 0.0f, shade});
  }
  frame_.items.push_back(gfx::DrawItem{std::move(back), 0});
  gfx::TextCommand text;
  text.text = toast_;
  text.fontSize = box.h * 0.35f;
  text.box = box;
  text.halign = gfx::HAlign::Center;
  text.valign = gfx::VAlign::Middle;
  frame_.items.push_back(gfx::DrawItem{std::move(text), 0});
}

void Engine::Quit() {
  // The test keeps OnApplicationQuit to one call when Quit is reached more than once.
  if (!world_->IsQuitting()) world_->NotifyQuit();
  quitRequested_ = true;
}

// The result refers to frame_, which the next Step clears, so a caller that needs it longer must
// copy it.
const gfx::DrawList& Engine::Step(const FrameInput& input) {
  World& world = *world_;
  world.BeginFrame(input.unscaledDeltaTime, input.realTime);
  for (const auto& hook : hooks_) hook(world);

  for (const input::InputEvent& event : input.events) {
    if (const auto* p = std::get_if<input::PointerEvent>(&event)) {
      world.Input().Apply(*p);
    } else if (std::holds_alternative<input::BackKeyEvent>(event)) {
      world.Input().PressBack();
    } else if (const auto* k = std::get_if<input::KeyEvent>(&event)) {
      // Releases and the repeats of a held key are dropped, so holding a key counts as one press.
      if (k->pressed && !k->repeat) world.Input().PressKey(k->keyCode);
    } else if (const auto* f = std::get_if<input::FocusEvent>(&event)) {
      world.NotifyPause(f->paused);
    } else if (std::holds_alternative<input::QuitEvent>(event)) {
      Quit();
    }
  }

  // Starts run before the UI events, so a new button has started by the time a click can reach it.
  world.RunStarts();
  events_.Process(world, input.events);
  world.RunFixedUpdates();
  world.RunTicks();
  world.RunUpdates();
  world.RunTasks();
  world.RunAnimate();
  world.RunLateUpdates();

  frame_.Clear();
  RenderWorld(world, frame_, renderScratch_);
  // Appended after the world's items so that it is drawn over them.
  DrawToast();
  config_.renderer->Submit(frame_);

  world.RunEndOfFrame();
  world.FinishFrame();
  // Placed after end-of-frame tasks and FinishFrame so that what they write is saved in this frame
  // too.
  if (config_.settings != nullptr) config_.settings->Commit();
  // A quit event has already set quitRequested_, and its writes went out with the commit above;
  // this branch serves requests made by game code.
  if (world.QuitAsked() && !quitRequested_) {
    Quit();
    // What OnApplicationQuit wrote is saved before the front end stops.
    if (config_.settings != nullptr) config_.settings->Commit();
  }
  return frame_;
}

}  // namespace tomira::platform
