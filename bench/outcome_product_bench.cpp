// The presentation lottery alone, and one whole RollStartLot (pay lottery,
// saves, presentation lottery) followed by the frame's commit point, on the
// SQLite store and on the memory store. The debug log goes to a null sink,
// so terminal output is not measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "outcome/lottery_manager.hpp"
#include "outcome/lottery_product.hpp"
#include "outcome/random.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "save/save_manager.hpp"

namespace {

using tomira::LotteryManager;
using tomira::LotteryPay;
using tomira::LotteryProduct;
using tomira::SaveManager;
using tomira::SPIN_STATE;

struct QuietLog {
  QuietLog() { tomira::platform::SetLogSink([](std::string_view) {}); }
  ~QuietLog() { tomira::platform::SetLogSink({}); }
};

// Pay results of windows drawn uniformly, as the presentation lottery gets them.
std::vector<LotteryPay::LotteryPayState> Windows(SPIN_STATE spin, int count) {
  tomira::Xoshiro256 rng(99);
  std::vector<LotteryPay::LotteryPayState> out;
  for (int i = 0; i < count; ++i) {
    LotteryPay::Stops stops{};
    for (int& c : stops) c = static_cast<int>(rng.Below(22));
    out.push_back(LotteryPay::EvaluateAt(stops, spin));
  }
  return out;
}

void ProductLottery(benchmark::State& state, SPIN_STATE spin) {
  QuietLog quiet;
  tomira::platform::MemorySettingsStore store;
  SaveManager save(store);
  save.SavePlayBetNum(11);
  LotteryProduct product(save, LotteryProduct::Lot(std::uint64_t{7}));
  const auto windows = Windows(spin, 1024);
  std::size_t i = 0;
  for (auto _ : state) {
    product.SetPayResult(windows[i++ & 1023]);
    product.ActRollStartLot();
    benchmark::DoNotOptimize(product.GetPayState());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ProductLottery_Normal(benchmark::State& state) { ProductLottery(state, SPIN_STATE::NORMAL); }
void BM_ProductLottery_FreeSpin(benchmark::State& state) { ProductLottery(state, SPIN_STATE::FREE_SPIN); }
BENCHMARK(BM_ProductLottery_Normal);
BENCHMARK(BM_ProductLottery_FreeSpin);

// A spin as the driver starts it: both lotteries and the saves, then the
// frame's commit. The balance is topped up now and then outside the timing.
void RollStartLots(benchmark::State& state, tomira::platform::SettingsStore& store) {
  QuietLog quiet;
  SaveManager save(store);
  save.SavePlayBetNum(11);
  save.SaveHaveMedalNum(1.0e9);
  store.Commit();
  tomira::NoMoneyPanel panel;
  LotteryManager manager(save, panel, LotteryManager::Lot(std::uint64_t{1}), LotteryManager::Lot(std::uint64_t{2}));
  for (auto _ : state) {
    manager.RollStartLot();
    store.Commit();
  }
  benchmark::DoNotOptimize(manager.productStateBuff);
  state.SetItemsProcessed(state.iterations());
}

void BM_RollStartLot_Sqlite(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tomira-product-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    tomira::platform::SqliteSettingsStore store(dir / "settings.db");
    if (store.IsInMemory()) state.SkipWithError("the settings file could not be opened");
    RollStartLots(state, store);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RollStartLot_Sqlite);

void BM_RollStartLot_Memory(benchmark::State& state) {
  tomira::platform::MemorySettingsStore store;
  RollStartLots(state, store);
}
BENCHMARK(BM_RollStartLot_Memory);

}  // namespace
