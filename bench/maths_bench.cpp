// Speed of the slot maths: the exact enumerations of all 22^5 weighted stop
// combinations, the whole exact analysis, and the simulator per thread and
// on every core (items = spins played, free spins included).
#include <benchmark/benchmark.h>

#include <thread>

#include "maths/series_figures.hpp"
#include "maths/simulator.hpp"
#include "maths/spin_figures.hpp"

namespace {

using namespace tomira::maths;

void BM_EnumerateNormalSpins(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EnumerateSpins(SpinKind::Normal));
}
BENCHMARK(BM_EnumerateNormalSpins)->Unit(benchmark::kMillisecond);

void BM_EnumerateFreeSpins(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EnumerateSpins(SpinKind::Free));
}
BENCHMARK(BM_EnumerateFreeSpins)->Unit(benchmark::kMillisecond);

void BM_LineByLineNormalSpins(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LineByLineFigures(SpinKind::Normal));
}
BENCHMARK(BM_LineByLineNormalSpins)->Unit(benchmark::kMillisecond);

void BM_ComputeMachine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ComputeMachine());
}
BENCHMARK(BM_ComputeMachine)->Unit(benchmark::kMillisecond);

void BM_Simulate(benchmark::State& state) {
  SimOptions o;
  o.rounds = 1000000;
  o.threads = static_cast<int>(state.range(0));
  long long spins = 0;
  for (auto _ : state) {
    const SimResult r = Simulate(o);
    spins += r.totals.rounds + r.totals.freeSpins;
    ++o.seed;
  }
  state.SetItemsProcessed(spins);
  state.counters["threads"] = o.threads;
}
BENCHMARK(BM_Simulate)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
