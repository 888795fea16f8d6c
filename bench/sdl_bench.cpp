// Frame cost of the demo scene at the design resolution: the software
// renderer (no display needed), the window's default renderer when a
// display is there (run under xvfb-run), and the parts on their own.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "demo_scene.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/synth.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/software_canvas.hpp"
#include "platform/text/text_layout.hpp"

#ifndef TOMIRA_DEMO_ASSETS
#define TOMIRA_DEMO_ASSETS "app/demo/assets"
#endif

namespace {

using namespace tomira;

// One frame as the demo runs it, with fireworks kept going.
void StepFrame(demo::DemoScene& scene, platform::gfx::Renderer& renderer, platform::gfx::DrawList& list, int& frame) {
  if (frame % 30 == 0)
    scene.HandleInput(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, 200.0f + static_cast<float>(frame % 600), 600.0f});
  scene.Update(1.0 / 60.0);
  list.Clear();
  scene.Build(list);
  renderer.Submit(list);
  ++frame;
}

void BM_DemoFrameSoftware(benchmark::State& state) {
  platform::text::TextSystem text;
  std::string error;
  auto canvas = platform::sdl::SoftwareCanvas::Create(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), text, {}, error);
  if (!canvas) {
    state.SkipWithError(error.c_str());
    return;
  }
  demo::DemoScene scene(canvas->Renderer(), TOMIRA_DEMO_ASSETS "/lantern.png");
  platform::gfx::DrawList list;
  int frame = 0;
  for (auto _ : state) StepFrame(scene, canvas->Renderer(), list, frame);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoFrameSoftware)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->UseRealTime();

// Where a software frame's time goes: only the full-screen clear plus the
// items whose scene path starts with one prefix.
void BM_SoftwareSubmitPart(benchmark::State& state, const char* prefix) {
  platform::text::TextSystem text;
  std::string error;
  auto canvas = platform::sdl::SoftwareCanvas::Create(1080, 1920, text, {}, error);
  demo::DemoScene scene(canvas->Renderer(), TOMIRA_DEMO_ASSETS "/lantern.png");
  for (float x : {250.0f, 540.0f, 830.0f}) scene.HandleInput(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, x, 600.0f});
  scene.Update(0.2);
  platform::gfx::DrawList all, part;
  scene.Build(all);
  for (const auto& item : all.items)
    if (item.source == "Main Camera" || item.source.starts_with(prefix)) part.items.push_back(item);
  for (auto _ : state) canvas->Renderer().Submit(part);
}
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, clear_only, "Main Camera")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, titles, "Title")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, story_text, "Canvas")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, lantern, "Lantern")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, drums, "Reel Camera")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SoftwareSubmitPart, fireworks_270, "Fireworks")->Unit(benchmark::kMillisecond);

void BM_DemoFrameWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  platform::sdl::WindowConfig config;
  config.windowWidth = 1080;
  config.windowHeight = 1920;
  config.vsync = false;
  std::string error;
  auto window = platform::sdl::SdlWindow::Open(config, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(window->RendererName());
  demo::DemoScene scene(window->Renderer(), TOMIRA_DEMO_ASSETS "/lantern.png");
  platform::gfx::DrawList list;
  std::vector<platform::input::InputEvent> events;
  int frame = 0;
  for (auto _ : state) {
    events.clear();
    window->PollEvents(events);
    StepFrame(scene, window->Renderer(), list, frame);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoFrameWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the frame's DrawList alone (drum projection, sparks, commands).
void BM_DemoBuildDrawList(benchmark::State& state) {
  platform::text::TextSystem text;
  std::string error;
  auto canvas = platform::sdl::SoftwareCanvas::Create(108, 192, text, {}, error);
  demo::DemoScene scene(canvas->Renderer(), TOMIRA_DEMO_ASSETS "/lantern.png");
  scene.HandleInput(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, 300.0f, 600.0f});
  platform::gfx::DrawList list;
  for (auto _ : state) {
    scene.Update(0.0);
    list.Clear();
    scene.Build(list);
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_DemoBuildDrawList)->Unit(benchmark::kMicrosecond);

// Shaping and breaking the story paragraph without the layout cache.
void BM_TextLayoutUncached(benchmark::State& state) {
  std::string error;
  auto font = platform::text::Font::Open(platform::text::DefaultFontPaths().front(), 0, error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::gfx::TextCommand c;
  c.text = "提灯の灯りの下、リールが回る。「いらっしゃい！」とトミラが手を振った。<sprite=0> Tap anywhere to launch fireworks!";
  c.rich = true;
  c.fontSize = 44;
  c.box = {90, 1480, 900, 300};
  for (auto _ : state) benchmark::DoNotOptimize(platform::text::LayoutText(*font, c).glyphs.size());
}
BENCHMARK(BM_TextLayoutUncached)->Unit(benchmark::kMicrosecond);

// The audio callback's work: 33 sources (the game's channel count) playing.
void BM_MixerRender(benchmark::State& state) {
  platform::audio::Mixer mixer(48000);
  const auto clip = std::make_shared<const platform::audio::AudioClip>(platform::audio::SineClip(440.0f, 2.0, 0.02f, 48000));
  for (int i = 0; i < 33; ++i) {
    const auto s = mixer.CreateSource(i % 2);
    mixer.SetClip(s, clip);
    mixer.SetLoop(s, true);
    mixer.Play(s);
  }
  std::vector<float> block(1024 * 2);
  for (auto _ : state) {
    mixer.Render(block.data(), 1024);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixerRender)->Unit(benchmark::kMicrosecond);

}  // namespace
