// Frame cost of the demo scene at the design resolution: the software
// renderer (no display needed), the window's default renderer when a
// display is there (run under xvfb-run), and the parts on their own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "demo_components.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/synth.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/register.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/software_canvas.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/text/text_layout.hpp"

#ifndef TOMIRA_DEMO_ASSETS
// Used when the build does not define the folder. It is a relative path, so the program must then
// be started from the folder that contains app.
#define TOMIRA_DEMO_ASSETS "app/demo/assets"
#endif

namespace {

using namespace tomira;

// The engine running the demo scene on a renderer, with fireworks kept going.
struct DemoEngine {
  // The order matters: component types are registered and the sound service is installed before
  // LoadScene, because loading creates components from the registered types.
  explicit DemoEngine(platform::gfx::Renderer& renderer) : files(TOMIRA_DEMO_ASSETS) {
    engine.emplace(platform::EngineConfig{&renderer, &settings, &files});
    platform::World& world = engine->GetWorld();
    platform::RegisterEngineComponents(world.Registry());
    demo::RegisterDemoComponents(world.Registry());
    demo::PrepareDemoSound(platform::SoundService::Install(world, mixer, &files), "festival_loop.ogg");
    world.LoadScene("demo");
  }
  // Advances a simulated clock by the default frame time of FrameInput, not by the wall clock. The
  // demo therefore plays the same frames however slowly they are drawn.
  const platform::gfx::DrawList& Step(std::vector<platform::input::InputEvent> events = {}) {
    platform::FrameInput in;
    time += in.unscaledDeltaTime;
    in.realTime = time;
    in.events = std::move(events);
    return engine->Step(in);
  }
  const platform::gfx::DrawList& StepWithFireworks() {
    std::vector<platform::input::InputEvent> events;
    // Taps on steps 0, 30, 60 and so on. The counter is already incremented when x is worked out,
    // so the first tap lands at 200 + 1 = 201, the next at 231, and after 771 it returns to 201.
    // Began and Ended go into the same step, which makes a complete tap.
    if (frame++ % 30 == 0) {
      const float x = 200.0f + static_cast<float>(frame % 600);
      events.emplace_back(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, x, 600.0f});
      events.emplace_back(platform::input::PointerEvent{0, platform::input::PointerPhase::Ended, x, 600.0f});
    }
    return Step(std::move(events));
  }
  platform::DirectoryResources files;
  platform::MemorySettingsStore settings;
  platform::audio::Mixer mixer;
  // Kept after files, settings and mixer: members are destroyed in reverse order, so the engine
  // goes before the objects it was given pointers to.
  std::optional<platform::Engine> engine;
  double time = 0.0;
  int frame = 0;
};

void BM_DemoFrameSoftware(benchmark::State& state) {
  platform::text::TextSystem text;
  std::string error;
  auto canvas = platform::sdl::SoftwareCanvas::Create(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), text, {}, error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Declared after the canvas, so the engine is gone before the renderer it draws on.
  DemoEngine demo(canvas->Renderer());
  for (auto _ : state) demo.StepWithFireworks();
  // kIsRate divides the iterations by the elapsed time, which UseRealTime makes wall time: 300
  // frames in 5 seconds show as 60.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoFrameSoftware)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->UseRealTime();

// Where a software frame's time goes: only the camera clears plus the
// items whose scene path starts with one prefix.
void BM_SoftwareSubmitPart(benchmark::State& state, const char* prefix) {
  platform::text::TextSystem text;
  std::string error;
  auto canvas = platform::sdl::SoftwareCanvas::Create(1080, 1920, text, {}, error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  DemoEngine demo(canvas->Renderer());
  std::vector<platform::input::InputEvent> taps;
  // Three taps in a single step, spread across the width, for the three bursts of the fireworks
  // case.
  for (float x : {250.0f, 540.0f, 830.0f}) {
    taps.emplace_back(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, x, 600.0f});
    taps.emplace_back(platform::input::PointerEvent{0, platform::input::PointerPhase::Ended, x, 600.0f});
  }
  demo.Step(std::move(taps));
  // Twelve more steps without input let the bursts open before the frame is taken.
  for (int i = 0; i < 12; ++i) demo.Step();
  platform::gfx::DrawList part;
  // Items are copied in their original order, so what remains is still drawn back to front as in
  // the full frame.
  for (const auto& item : demo.engine->LastFrame().items)
    if (std::holds_alternative<platform::gfx::ClearCommand>(item.command) || platform::SourcePath(demo.engine->GetWorld(), item).starts_with(prefix)) part.items.push_back(item);
  for (auto _ : state) canvas->Renderer().Submit(part);
}
// The prefix "-" is meant to match no scene path, which leaves the clears. This is the base cost
// to subtract from the cases below.
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, clears_only, "-")->Unit(benchmark::kMillisecond);
// The prefix is compared as plain text, not by path segment, so it also takes in objects whose
// names merely begin with Title.
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, titles, "Canvas/Title")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, story_text, "Canvas/Story")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, lantern, "Canvas/Lantern")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, drums, "Reels")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, fireworks_3_bursts, "Canvas/Fireworks")->Unit(benchmark::kMillisecond);

void BM_DemoFrameWindow(benchmark::State& state) {
  // Without a display the case is reported as skipped and the other benchmarks still run.
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  platform::sdl::WindowConfig config;
  config.windowWidth = 1080;
  config.windowHeight = 1920;
  // With vsync on, each frame would wait for the screen and the rate would show the refresh rate
  // instead of the drawing cost.
  config.vsync = false;
  std::string error;
  auto window = platform::sdl::SdlWindow::Open(config, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The default renderer depends on the machine, so its name is put beside the figures.
  state.SetLabel(window->RendererName());
  DemoEngine demo(window->Renderer());
  std::vector<platform::input::InputEvent> events;
  for (auto _ : state) {
    events.clear();
    // Polling keeps the window responsive. The events are dropped, so real input cannot disturb
    // the scripted taps.
    window->PollEvents(events);
    demo.StepWithFireworks();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoFrameWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole engine frame without drawing pixels: updates, particles, drum
// projection and the DrawList, on a renderer that keeps nothing.
void BM_DemoEngineFrame(benchmark::State& state) {
  platform::text::TextSystem text;
  std::string error;
  // This canvas has 64 pixels against 2073600 at 1080 by 1920, so pixel filling hardly weighs on
  // the result.
  auto canvas = platform::sdl::SoftwareCanvas::Create(8, 8, text, {}, error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  DemoEngine demo(canvas->Renderer());
  for (auto _ : state) benchmark::DoNotOptimize(demo.StepWithFireworks().items.size());
}
BENCHMARK(BM_DemoEngineFrame)->Unit(benchmark::kMicrosecond);

// Shaping and breaking the story paragraph without the layout cache.
void BM_TextLayoutUncached(benchmark::State& state) {
  std::string error;
  auto font = platform::text::Font::Open(platform::text::DefaultFontPaths().front(), 0, error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::gfx::TextCommand c;
  // Mixes Japanese, Latin letters and a sprite tag, so one paragraph exercises several paths of
  // the layout.
  c.text = "提灯の灯りの下、リールが回る。「いらっしゃい！」とトミラが手を振った。<sprite=0> Tap anywhere to launch fireworks!";
  c.rich = true;
  c.fontSize = 44;
  // At size 44 a width of 900 holds about 20 full-width characters, so the paragraph has to break
  // into several lines.
  c.box = {90, 1480, 900, 300};
  for (auto _ : state) benchmark::DoNotOptimize(platform::text::LayoutText(*font, c).glyphs.size());
}
BENCHMARK(BM_TextLayoutUncached)->Unit(benchmark::kMicrosecond);

// The audio callback's work: 33 sources (the game's channel count) playing.
void BM_MixerRender(benchmark::State& state) {
  platform::audio::Mixer mixer(48000);
  // All the sources share this one clip, and its rate equals the mixer's.
  const auto clip = std::make_shared<const platform::audio::AudioClip>(platform::audio::SineClip(440.0f, 2.0, 0.02f, 48000));
  for (int i = 0; i < 33; ++i) {
    const auto s = mixer.CreateSource(i % 2);
    mixer.SetClip(s, clip);
    // Looping keeps all 33 sources sounding however many blocks are rendered; otherwise later
    // iterations would mix finished clips.
    mixer.SetLoop(s, true);
    mixer.Play(s);
  }
  // Two floats per sample frame, for left and right.
  std::vector<float> block(1024 * 2);
  for (auto _ : state) {
    // 1024 frames at 48000 per second last about 21.3 ms, the time within which a block must be
    // ready for live playback.
    mixer.Render(block.data(), 1024);
    benchmark::DoNotOptimize(block.data());
  }
  // Items are sample frames, so items per second divided by 48000 tells how many times faster than
  // real time the mixer runs.
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixerRender)->Unit(benchmark::kMicrosecond);

}  // namespace
