// Throughput of the pay lottery: one ActRollStartLot per iteration on the
// in-memory store (normal spins, with the free-spin series they start).
#include <benchmark/benchmark.h>

#include <vector>

#include "outcome/lottery_pay.hpp"
#include "outcome/random.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace {

void BM_ActRollStartLot(benchmark::State& state) {
  tomira::platform::MemorySettingsStore store;
  tomira::SaveManager save(store);
  tomira::LotteryPay pay(save, tomira::LotteryPay::Lot(std::uint64_t{20261223}));
  for (auto _ : state) {
    pay.ActRollStartLot();
    benchmark::DoNotOptimize(pay.State().payCount);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ActRollStartLot);

// The simulator's spin: the same draws and pays without the line records.
void BM_ActRollStartLotWithoutRecords(benchmark::State& state) {
  tomira::platform::MemorySettingsStore store;
  tomira::SaveManager save(store);
  tomira::LotteryPay pay(save, tomira::LotteryPay::Lot(std::uint64_t{20261223}));
  pay.SetLineRecords(false);
  for (auto _ : state) {
    pay.ActRollStartLot();
    benchmark::DoNotOptimize(pay.State().payCount);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ActRollStartLotWithoutRecords);

void BM_LineEvaluation(benchmark::State& state) {
  tomira::LotteryPay::LotteryPayState scratch;
  tomira::LotteryPay::Window window{};
  int stop = 0;
  for (auto _ : state) {
    tomira::LotteryPay::FindMatch(scratch, {stop, (stop + 3) % 22, (stop + 7) % 22, (stop + 11) % 22, 4}, window);
    stop = (stop + 1) % 22;
    benchmark::DoNotOptimize(scratch.BonusCount);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineEvaluation);

// The same on drawn stops, whose line results a branch predictor cannot learn.
void BM_LineEvaluationDrawnStops(benchmark::State& state) {
  tomira::Xoshiro256 rng(7);
  std::vector<tomira::LotteryPay::Stops> stops(4096);
  for (auto& s : stops) {
    for (int& stop : s) stop = static_cast<int>(rng.Below(22));
  }
  tomira::LotteryPay::LotteryPayState scratch;
  tomira::LotteryPay::Window window{};
  std::size_t i = 0;
  for (auto _ : state) {
    tomira::LotteryPay::FindMatch(scratch, stops[i], window);
    i = (i + 1) % stops.size();
    benchmark::DoNotOptimize(scratch.BonusCount);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineEvaluationDrawnStops);

}  // namespace
