// The headless runner: the engine with no window and no real clock. A test
// builds a scene (in code or from scene files), then steps frames with a
// chosen frame time and scripted input, and inspects the world and the
// recorded draw lists.
//
//   HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(1.0 / 60)});
//   run.LoadSceneText(R"({"objects": [...]})", "test");
//   run.Tap("Canvas/SpinButton");            // press and release, two frames
//   run.StepSeconds(1.5);
//   EXPECT_TRUE(run.DrewText("WIN"));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/headless_output.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/headless/headless_renderer.hpp"
#include "platform/services/recording_services.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/text/text_system.hpp"

namespace tomira::platform {

// Where each frame's unscaled frame time comes from.
class FrameTimes {
 public:
  static FrameTimes Fixed(double dt);
  // Cycles through the list.
  static FrameTimes List(std::vector<double> dts);
  // Uniform in [minDt, maxDt], reproducible from the seed.
  static FrameTimes Jitter(std::uint32_t seed, double minDt, double maxDt);
  double Next();

 private:
  std::vector<double> list_{1.0 / 60.0};
  std::size_t index_ = 0;
  bool jitter_ = false;
  double min_ = 0.0, max_ = 0.0;
  std::mt19937 rng_;
};

struct HeadlessConfig {
  int designWidth = 640;
  int designHeight = 1136;
  FrameTimes frameTimes = FrameTimes::Fixed(1.0 / 60.0);
  const ResourceProvider* resources = nullptr;
  SettingsStore* settings = nullptr;  // a MemorySettingsStore when null
  bool registerEngineComponents = true;
  bool keepHistory = false;  // keep every frame's draw list
  // Sound: a mixer rendered into Audio() as frames pass, behind the
  // world's SoundService, so tests can check what plays and how loud.
  bool mixAudio = false;
  int audioSampleRate = 48000;
  // The platform services' data folder ("" for none; captures then fail).
  std::string dataFolder = {};
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(HeadlessConfig config = {});

  Engine& GetEngine() { return *engine_; }
  World& GetWorld() { return engine_->GetWorld(); }
  HeadlessRenderer& Renderer() { return renderer_; }
  SettingsStore& Settings() { return *settings_; }
  // The world's platform services: set their answers, read what was asked.
  RecordingPlatformServices& Services() { return services_; }
  // Null when mixAudio is off.
  audio::Mixer* Mixer() { return mixer_.get(); }
  audio::HeadlessOutput* Audio() { return audioOut_.get(); }

  // Loads a scene now from text (false when it is not a scene at all).
  bool LoadSceneText(std::string_view json, const std::string& name = "test");

  // One frame with the next frame time and the queued input.
  const gfx::DrawList& Step();
  void StepFrames(int frames);
  // Steps until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds);
  // Steps until the condition holds (checked after each frame); false when
  // it did not within maxFrames.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 6000);
  // Runs `count` real-time ticks now, without a frame (no drawing, no
  // Update): for stepping tick-driven logic exactly.
  void StepTicks(int count) { GetWorld().StepTicks(count); }
  std::uint64_t Frames() const { return frames_; }
  double ElapsedTime() const { return realTime_; }

  // Input for the next Step.
  void Queue(input::InputEvent event) { pending_.push_back(std::move(event)); }
  void PressBack() { Queue(input::BackKeyEvent{}); }
  // Press in one frame, release in the next, at a screen point.
  void TapAt(Vec2 point, std::int64_t pointerId = 0);
  // As TapAt, at the centre of a UI object found by path; false (and a log
  // line) when it is missing, hidden or not on a screen canvas. The tap
  // lands on whatever is topmost there, as a finger would.
  bool Tap(std::string_view path);
  // Press at the object's centre, move by `delta` over `frames` frames,
  // release.
  bool Drag(std::string_view path, Vec2 delta, int frames = 5);

  const gfx::DrawList& LastFrame() const { return engine_->LastFrame(); }
  const std::vector<gfx::DrawList>& History() const { return history_; }
  // Whether the last frame drew a text containing `fragment`.
  bool DrewText(std::string_view fragment) const;
  // Items of the last frame drawn by the object at `path` (or below it).
  std::vector<const gfx::DrawItem*> DrawnBy(std::string_view path) const;

 private:
  HeadlessConfig config_;
  HeadlessRenderer renderer_;
  text::TextSystem text_;  // measures text for game code; fonts open on first use
  std::unique_ptr<MemorySettingsStore> ownSettings_;
  SettingsStore* settings_;
  RecordingPlatformServices services_;
  std::unique_ptr<audio::Mixer> mixer_;  // outlives the engine: sources stop on destroy
  std::unique_ptr<audio::HeadlessOutput> audioOut_;
  std::unique_ptr<Engine> engine_;
  std::vector<input::InputEvent> pending_;
  std::vector<gfx::DrawList> history_;
  std::uint64_t frames_ = 0;
  double realTime_ = 0.0;
};

}  // namespace tomira::platform
