// The demo frame on the GPU renderer against SDL's renderer, off screen
// (SDL's offscreen video driver; Mesa's llvmpipe where there is no GPU):
// wall time per frame, draw calls per frame, and the CPU time of our own
// part of the GPU path (the engine's frame and the batching) on its own.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

#include "demo_components.hpp"
#include "demo_layout.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/register.hpp"
#include "platform/scene/world.hpp"
#include "platform/sdl/gl/batcher.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/settings/memory_settings_store.hpp"

#include "counting_new.hpp"

using bench_alloc::allocations;

namespace {

using namespace tomira;

// Keeps nothing of the frame (the headless renderer's copy would be counted).
class NullRenderer final : public platform::gfx::Renderer {
 public:
  int DesignWidth() const override { return demo::layout::kDesignWidth; }
  int DesignHeight() const override { return demo::layout::kDesignHeight; }
  platform::gfx::TextureId CreateTexture(const platform::gfx::Image& image) override {
    sizes_.push_back({image.width, image.height});
    return static_cast<platform::gfx::TextureId>(sizes_.size());
  }
  void DestroyTexture(platform::gfx::TextureId) override {}
  std::pair<int, int> TextureSize(platform::gfx::TextureId id) const override {
    return id >= 1 && id <= sizes_.size() ? sizes_[id - 1] : std::pair{0, 0};
  }
  void Submit(const platform::gfx::DrawList&) override {}

 private:
  std::vector<std::pair<int, int>> sizes_;
};

struct Demo {
  explicit Demo(platform::gfx::Renderer& renderer) : files(TOMIRA_DEMO_ASSETS) {
    engine.emplace(platform::EngineConfig{&renderer, &settings, &files});
    platform::World& world = engine->GetWorld();
    platform::RegisterEngineComponents(world.Registry());
    demo::RegisterDemoComponents(world.Registry());
    demo::PrepareDemoSound(platform::SoundService::Install(world, mixer, &files), "festival_loop.ogg");
    world.LoadScene("demo");
  }
  // A frame with fireworks kept going: a tap every half second.
  const platform::gfx::DrawList& Step() {
    platform::FrameInput in;
    time += in.unscaledDeltaTime;
    in.realTime = time;
    if (frame++ % 30 == 0) {
      const float x = 100.0f + static_cast<float>((frame * 37) % 900);
      in.events.emplace_back(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, x, 100.0f});
      in.events.emplace_back(platform::input::PointerEvent{0, platform::input::PointerPhase::Ended, x, 100.0f});
    }
    return engine->Step(in);
  }
  platform::DirectoryResources files;
  platform::MemorySettingsStore settings;
  platform::audio::Mixer mixer;
  std::optional<platform::Engine> engine;
  double time = 0.0;
  int frame = 0;
};

std::unique_ptr<platform::sdl::SdlWindow> OffscreenWindow(bool gpu, int samples, std::string& error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::sdl::WindowConfig config;
  config.designWidth = demo::layout::kDesignWidth;
  config.designHeight = demo::layout::kDesignHeight;
  config.windowWidth = 1136;
  config.windowHeight = 640;
  config.vsync = false;
  config.hidden = true;
  config.gpu = gpu;
  config.samples = samples;
  return platform::sdl::SdlWindow::Open(config, error);
}

void BM_DemoFrame(benchmark::State& state, bool gpu, int samples) {
  std::string error;
  auto window = OffscreenWindow(gpu, samples, error);
  if (!window || (gpu && window->Gpu() == nullptr)) {
    state.SkipWithError(window ? "no GL context" : error.c_str());
    return;
  }
  state.SetLabel(window->RendererName());
  Demo demo(window->Renderer());
  for (int i = 0; i < 30; ++i) demo.Step();
  long calls = 0;
  for (auto _ : state) {
    demo.Step();
    calls += window->Renderer().LastDrawCalls();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (gpu) state.counters["draw_calls"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_DemoFrame, gpu_4x, true, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DemoFrame, gpu_no_msaa, true, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DemoFrame, sdl_renderer, false, 0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Our CPU work for one GPU frame, without the driver: the engine's frame
// (updates, particles, drums, the DrawList) on a renderer that keeps
// nothing, then the same list batched into the vertex stream.
void BM_DemoOurCpu(benchmark::State& state) {
  NullRenderer renderer;
  Demo demo(renderer);
  platform::text::TextSystem text;
  platform::sdl::gl::Batcher batcher;
  std::vector<platform::text::TextQuad> quads;
  for (int i = 0; i < 120; ++i) demo.Step();
  std::size_t runs = 0;
  const long before = allocations.load();
  long batching = 0;
  for (auto _ : state) {
    const platform::gfx::DrawList& list = demo.Step();
    const long batchStart = allocations.load();
    batcher.Begin();
    for (const platform::gfx::DrawItem& item : list.items) {
      if (const auto* t = std::get_if<platform::gfx::TrianglesCommand>(&item.command)) {
        batcher.AddTriangles(t->vertices, t->texture + 1, t->blend, t->clip, t->glow);
      } else if (const auto* c = std::get_if<platform::gfx::ClearCommand>(&item.command)) {
        batcher.AddClear(c->viewport, c->color);
      } else if (const auto* s = std::get_if<platform::gfx::TextCommand>(&item.command)) {
        text.BuildQuads(*s, 1.0f, quads);
        for (const auto& q : quads)
          batcher.AddQuad(q.dst, q.uv, q.color, q.sprite ? q.texture : 1000u + static_cast<std::uint32_t>(q.page),
                          platform::gfx::BlendMode::Alpha, s->clip, s->glow);
      }
    }
    runs += batcher.Runs().size();
    batching += allocations.load() - batchStart;
  }
  state.counters["runs"] = static_cast<double>(runs) / static_cast<double>(state.iterations());
  // The frame's allocations come from the fireworks the taps launch (new
  // objects); the batching's own should be none.
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / frames;
  state.counters["batching_allocs_per_frame"] = static_cast<double>(batching) / frames;
}
BENCHMARK(BM_DemoOurCpu)->Unit(benchmark::kMicrosecond);

}  // namespace
