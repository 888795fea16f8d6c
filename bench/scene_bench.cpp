// Scene files and scene removal at growing sizes: the time per object
// should stay flat (linear work), however deep or wide the scene is.
//  - LoadChain: one chain of objects, each the only child of the one above
//    (deeper than the loader builds: the rest is cut).
//  - LoadForest: many chains of 50 levels, so every object is built.
//  - LoadMissingReferences: many objects whose reference names nothing.
//  - ClearRoots: a scene of many root objects (one component each) removed.
//  - DestroyRootsOneByOne: the same roots destroyed one call at a time,
//    outside a frame (each call frees at once), inside a batch, and inside a
//    frame (as game code does; freed at the frame end).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"

namespace tomira::platform {
namespace {

class Marker : public Component {};

void Quiet() { SetLogSink([](std::string_view) {}); }

std::string Chain(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "Level", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

std::string Forest(int objects) {
  constexpr int kDepth = 50;
  std::string one;
  for (int i = 0; i < kDepth; ++i) one += R"({"name": "Level", "position": [1, 2, 3], "children": [)";
  for (int i = 0; i < kDepth; ++i) one += "]}";
  std::string text = R"({"objects": [)";
  for (int c = 0; c < objects / kDepth; ++c) text += (c == 0 ? "" : ",") + one;
  return text + "]}";
}

void RunLoad(benchmark::State& state, const std::string& text) {
  Quiet();
  HeadlessRunner run;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadSceneText(run.GetWorld(), text, "bench").loaded);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LoadChain(benchmark::State& state) { RunLoad(state, Chain(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_LoadChain)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LoadForest(benchmark::State& state) { RunLoad(state, Forest(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_LoadForest)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

// Every object's button names a target that is not there: each failing
// look-up searches the whole scene, so this one grows with objects x objects.
std::string MissingReferences(int objects) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < objects; ++i) {
    text += (i == 0 ? "" : ",");
    text += R"({"name": "B", "components": [{"type": "Button", "fields": {"targetGraphic": "Nowhere"}}]})";
  }
  return text + "]}";
}

void BM_LoadMissingReferences(benchmark::State& state) {
  RunLoad(state, MissingReferences(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LoadMissingReferences)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void MakeRoots(World& world, int count) {
  for (int i = 0; i < count; ++i) world.CreateNode("Root").AddComponent<Marker>();
}

void BM_ClearRoots(benchmark::State& state) {
  Quiet();
  HeadlessRunner run;
  World& world = run.GetWorld();
  for (auto _ : state) {
    state.PauseTiming();
    MakeRoots(world, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    world.ClearScene();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClearRoots)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

enum class Around { kNothing, kBatch, kFrame };

void DestroyOneByOne(benchmark::State& state, Around around) {
  Quiet();
  HeadlessRunner run;
  World& world = run.GetWorld();
  std::vector<Node*> roots;
  for (auto _ : state) {
    state.PauseTiming();
    MakeRoots(world, static_cast<int>(state.range(0)));
    roots.clear();
    for (const auto& root : world.Roots()) roots.push_back(root.get());
    state.ResumeTiming();
    if (around == Around::kBatch) world.BeginBatch();
    if (around == Around::kFrame) world.BeginFrame(1.0 / 60.0, 1.0);
    for (Node* root : roots) world.Destroy(*root);
    if (around == Around::kBatch) world.EndBatch();
    if (around == Around::kFrame) world.FinishFrame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DestroyRootsOneByOne(benchmark::State& state) { DestroyOneByOne(state, Around::kNothing); }
BENCHMARK(BM_DestroyRootsOneByOne)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_DestroyRootsInABatch(benchmark::State& state) { DestroyOneByOne(state, Around::kBatch); }
BENCHMARK(BM_DestroyRootsInABatch)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_DestroyRootsInAFrame(benchmark::State& state) { DestroyOneByOne(state, Around::kFrame); }
BENCHMARK(BM_DestroyRootsInAFrame)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tomira::platform
