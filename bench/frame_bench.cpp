// The per-frame cost of a slot-screen-sized scene: 500 images, 50 texts and
// 5 particle systems on a screen canvas, stepped through the engine on a
// renderer that draws nothing, with every heap allocation counted (the
// steady-state goal is none). Also the same scene with the images moving,
// so the world matrices are made again every frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/anim/particle_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/register.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/world.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/ui/graphic.hpp"

#include "counting_new.hpp"

using bench_alloc::allocations;

namespace tomira::platform {
namespace {

// Stands in for a real renderer so that only the engine's own work is measured. It keeps just the
// number of items, since copying the list would add allocations to the count.
class NullRenderer final : public gfx::Renderer {
 public:
  int DesignWidth() const override { return 1136; }
  int DesignHeight() const override { return 640; }
  gfx::TextureId CreateTexture(const gfx::Image&) override { return next_++; }
  void DestroyTexture(gfx::TextureId) override {}
  // The same size for every id, so the scene can use texture numbers that were never created.
  std::pair<int, int> TextureSize(gfx::TextureId) const override { return {32, 32}; }
  void Submit(const gfx::DrawList& frame) override { items_ = frame.items.size(); }
  std::size_t items_ = 0;

 private:
  gfx::TextureId next_ = 1;
};

class Mover : public Component {
 public:
  // A tiny step is enough: any change of position forces new matrices, and the images stay close
  // to where they were laid out.
  void Update() override { GetNode().transform.position.x += 0.01f; }
};

struct Scene {
  explicit Scene(bool moving) {
    engine.emplace(EngineConfig{&renderer, &settings, &files});
    World& w = engine->GetWorld();
    RegisterEngineComponents(w.Registry());
    Node& canvas = w.CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    // 10 groups of 50 images and 5 texts make up the 500 images and 50 texts.
    for (int g = 0; g < 10; ++g) {
      Node& group = canvas.CreateChild("Group" + std::to_string(g));
      group.transform.position = {static_cast<float>(g) * 100 - 500, 0, 0};
      for (int i = 0; i < 50; ++i) {
        Node& n = group.CreateChild("Image" + std::to_string(i));
        n.transform.size = {32, 32};
        n.transform.position = {0, static_cast<float>(i) * 12 - 300, 0};
        // Ids run 1, 2, 3, 4 and start again, so image 5 gets 1 + 5 % 4 = 2 and neighbours never
        // share a texture.
        n.AddComponent<Image>().sprite.texture = 1 + static_cast<gfx::TextureId>(i % 4);
        if (moving) n.AddComponent<Mover>();
      }
      for (int t = 0; t < 5; ++t) {
        Node& n = group.CreateChild("Text" + std::to_string(t));
        n.transform.size = {90, 30};
        n.AddComponent<Text>().text = "Medals 12,345.67 TEO";
      }
    }
    for (int p = 0; p < 5; ++p) {
      Node& n = canvas.CreateChild("Sparks" + std::to_string(p));
      auto& system = n.AddComponent<ParticleSystem>();
      // At 60 particles a second, each living one second, about 60 are alive at once. That is
      // under the limit of 80, so the cap does not shape the steady count.
      system.rateOverTime = 60.0f;
      system.startLifetime = 1.0f;
      system.maxParticles = 80;
      system.loop = true;
    }
  }
  // Advances the scene by one frame of the default length, with real time kept as the running sum
  // of those lengths, so results do not depend on the wall clock.
  void Step() {
    FrameInput in;
    time += in.unscaledDeltaTime;
    in.realTime = time;
    engine->Step(in);
  }
  NullRenderer renderer;
  MemorySettingsStore settings;
  DirectoryResources files{"."};
  // Built in the constructor body, because it takes pointers to the renderer, settings and files.
  // It is declared after them so that it is destroyed before them.
  std::optional<Engine> engine;
  double time = 0.0;
};

void BM_SlotSceneFrame(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  for (int i = 0; i < 180; ++i) scene.Step();  // particles up to their steady count
  // Read after the warm-up, so building the scene and filling the particle systems are not charged
  // to the measured frames.
  const long before = allocations.load();
  for (auto _ : state) scene.Step();
  // The total is divided by the number of frames, with at least 1 as the divisor to avoid dividing
  // by zero. For example, 50 allocations over 100 frames gives 0.5.
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["items"] = static_cast<double>(scene.renderer.items_);
}
// Argument 0 runs the still scene and 1 the one with a Mover on every image; the difference is the
// cost of moving.
BENCHMARK(BM_SlotSceneFrame)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tomira::platform
