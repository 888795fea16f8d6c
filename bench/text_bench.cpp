// Text on every frame: the layout cache's hit path (and the quads built into
// a kept vector) with heap allocations counted, a cache miss for scale, and
// a screen's worth of texts churning through a cache smaller than they are
// with a few hot ones drawn every frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/text/text_system.hpp"

#include "counting_new.hpp"

using bench_alloc::allocations;

namespace tomira::platform::text {
namespace {

gfx::TextCommand Command(std::string text) {
  gfx::TextCommand c;
  c.text = std::move(text);
  c.fontSize = 28.0f;
  c.box = {0, 0, 600, 80};
  return c;
}

void PerCall(benchmark::State& state, long before) {
  state.counters["allocs_per_call"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_CachedLayout(benchmark::State& state) {
  TextSystem text;
  if (!text.HasFont()) return state.SkipWithError("no font");
  const gfx::TextCommand c = Command("所持メダル 12,345.67 TEO  WIN 500");
  text.Layout(c);
  const long before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(&text.Layout(c));
  PerCall(state, before);
}
BENCHMARK(BM_CachedLayout);

void BM_CachedQuadsIntoKeptVector(benchmark::State& state) {
  TextSystem text;
  if (!text.HasFont()) return state.SkipWithError("no font");
  gfx::TextCommand c = Command("所持メダル 12,345.67 TEO  WIN 500");
  c.style.outlineWidth = 2.0f;
  c.style.outlineColor = {0, 0, 0, 1};
  std::vector<TextQuad> quads;
  text.BuildQuads(c, 1.0f, quads);
  const long before = allocations.load();
  for (auto _ : state) {
    text.BuildQuads(c, 1.0f, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  PerCall(state, before);
}
BENCHMARK(BM_CachedQuadsIntoKeptVector);

void BM_LayoutMiss(benchmark::State& state) {
  TextSettings settings;
  settings.layoutCacheSize = 4;
  TextSystem text(settings);
  if (!text.HasFont()) return state.SkipWithError("no font");
  std::vector<gfx::TextCommand> texts;
  for (int i = 0; i < 16; ++i) texts.push_back(Command("WIN " + std::to_string(1000 + i * 37) + " TEO"));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(&text.Layout(texts[i++ % texts.size()]));
}
BENCHMARK(BM_LayoutMiss);

// 8 texts drawn every frame while a count-up makes a new text each frame,
// in the default cache of 512: the hot ones are never laid out again.
void BM_HotTextsWithACountUp(benchmark::State& state) {
  TextSystem text;
  if (!text.HasFont()) return state.SkipWithError("no font");
  std::vector<gfx::TextCommand> hot;
  for (int i = 0; i < 8; ++i) hot.push_back(Command("LINE " + std::to_string(i)));
  gfx::TextCommand counting = Command("0");
  int n = 0;
  const std::size_t madeBefore = text.LayoutsMade();
  for (auto _ : state) {
    for (const gfx::TextCommand& c : hot) benchmark::DoNotOptimize(&text.Layout(c));
    counting.text = std::to_string(n++);
    benchmark::DoNotOptimize(&text.Layout(counting));
  }
  state.counters["hot_relaid_per_frame"] =
      static_cast<double>(text.LayoutsMade() - madeBefore - hot.size() - static_cast<std::size_t>(n)) / static_cast<double>(std::max(1, n));
}
BENCHMARK(BM_HotTextsWithACountUp);

}  // namespace
}  // namespace tomira::platform::text
