// The save cost of one normal spin: what the lottery manager writes when a
// spin is drawn and settled, then the frame's commit point.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/settings/memory_settings_store.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "save/save_manager.hpp"

namespace {

using tomira::SaveManager;

constexpr double kLineBets[] = {0.01, 0.02, 0.03, 0.05, 0.07, 0.1, 0.2, 0.3, 0.5, 0.7, 0.8, 1.0, 2.0, 3.0, 4.0};

// One normal spin: the saved draw, the 15 roulette picks cleared, the bet
// debited and the win credited, the game sequence, then Commit().
void SaveOneSpin(SaveManager& save, int spin) {
  for (int reel = 0; reel < 5; ++reel) save.SaveReelPosition(reel, (spin + reel * 3) % 22);
  save.SaveFreeSpinGameNum(0);
  save.SaveSpinType(0);
  save.SaveFreeSpinBegin(false);
  save.SaveFreeSpinAdd(false);
  save.SaveShatekiGameDefNum(0);
  save.SaveBnsNum(spin % 3);
  const double pay = (spin % 4 == 0) ? 10.0 : 0.0;
  save.SaveGetPayCount(pay);
  save.SaveFreeSpinDuringGetPaySum(0.0);
  save.DeleteFreeSpinBonusState();

  const double lineBet = kLineBets[save.LoadPlayBetNum()];
  save.SaveFreeSpinDuringGetMedalSum(0.0);
  save.SaveGetMedalCount(pay * lineBet);
  save.SaveUseMedalCount(lineBet * 30);
  save.SaveHaveMedalNum(save.LoadHaveMedalNum());
  save.SaveGameSequence(SaveManager::GAME_SAVE_SEQUENCE::SEQUENCE_1);

  double balance = save.LoadHaveMedalNum() - save.LoadUseMedalCount();
  save.SaveUseMedalCount(0.0);
  balance += save.LoadGetMedalCount();
  save.SaveHaveMedalNum(balance);
  save.Store().Commit();
}

// A store that looks like one in use: settings, identity and collection flags.
void FillLikeAPlayedGame(SaveManager& save) {
  save.SavePlayBetNum(11);
  save.SaveHaveMedalNum(5000.0);
  save.SaveLanguageType(0);
  save.SaveBgmVolume(0.8f);
  save.SaveSeVolume(0.6f);
  save.SaveGetDateTimeNow("2026-12-23T10:00:00");
  (void)save.LoadLoginDeviceID();
  for (int i = 0; i < 40; ++i) save.SaveTomiraCollectionShowedIllust(i, i % 2 == 0);
  save.Store().Commit();
}

void RunSpins(benchmark::State& state, tomira::platform::SettingsStore& store) {
  SaveManager save(store);
  FillLikeAPlayedGame(save);
  int spin = 0;
  for (auto _ : state) {
    SaveOneSpin(save, spin++);
  }
  benchmark::DoNotOptimize(save.LoadHaveMedalNum());
  state.SetItemsProcessed(state.iterations());
}

void BM_SpinSaves_Sqlite(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tomira-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    tomira::platform::SqliteSettingsStore store(dir / "settings.db");
    if (store.IsInMemory()) state.SkipWithError("the settings file could not be opened");
    RunSpins(state, store);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SpinSaves_Sqlite);

// SQLite's own in-memory database: the statement cost without any file.
void BM_SpinSaves_SqliteInMemory(benchmark::State& state) {
  tomira::platform::SqliteSettingsStore store("");
  RunSpins(state, store);
}
BENCHMARK(BM_SpinSaves_SqliteInMemory);

void BM_SpinSaves_Memory(benchmark::State& state) {
  tomira::platform::MemorySettingsStore store;
  RunSpins(state, store);
}
BENCHMARK(BM_SpinSaves_Memory);

}  // namespace
