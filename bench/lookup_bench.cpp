// Path look-ups through many same-named siblings, at growing sizes: the time
// per object in the tree should stay flat (each object looked at once).
//  - FindThroughSameNames: "a/b/c" under w objects named "a", each with w
//    named "b", and "c" only under the very last "b" (w*w + w objects).
//  - FindThroughSameNamesDeep: "a" twice on each of d levels (2^(d+1) objects),
//    "x" only under the last leaf.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/headless/headless_runner.hpp"

namespace tomira::platform {
namespace {

void BM_FindThroughSameNames(benchmark::State& state) {
  HeadlessRunner run;
  World& world = run.GetWorld();
  Node& top = world.CreateNode("Top");
  const int wide = static_cast<int>(state.range(0));
  Node* last = nullptr;
  for (int i = 0; i < wide; ++i) {
    Node& a = top.CreateChild("a");
    for (int j = 0; j < wide; ++j) last = &a.CreateChild("b");
  }
  last->CreateChild("c");
  for (auto _ : state) benchmark::DoNotOptimize(top.FindChild("a/b/c"));
  state.SetItemsProcessed(state.iterations() * (wide * wide + wide));
}
BENCHMARK(BM_FindThroughSameNames)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_FindThroughSameNamesDeep(benchmark::State& state) {
  HeadlessRunner run;
  World& world = run.GetWorld();
  Node& top = world.CreateNode("Top");
  const int levels = static_cast<int>(state.range(0));
  std::vector<Node*> level{&top};
  std::string path;
  for (int l = 0; l < levels; ++l) {
    std::vector<Node*> next;
    for (Node* n : level) {
      next.push_back(&n->CreateChild("a"));
      next.push_back(&n->CreateChild("a"));
    }
    level = std::move(next);
    path += "a/";
  }
  level.back()->CreateChild("x");
  path += "x";
  for (auto _ : state) benchmark::DoNotOptimize(top.FindChild(path));
  state.SetItemsProcessed(state.iterations() * ((std::int64_t{2} << levels) - 2));
}
BENCHMARK(BM_FindThroughSameNamesDeep)->Arg(10)->Arg(13)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tomira::platform
