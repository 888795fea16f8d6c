// The money flow on a disk store, killed at random instants: a child process
// plays spins, shots and series through the lottery manager, one commit per
// frame as the game does, keeping a ledger of its own in the same frames.
// After every SIGKILL the store reopens with the balance equal to the ledger,
// no spin half paid, and the next child resumes from the saved sequence.
//
// TOMIRA_KILL_LOOP_KILLS sets the number of kills (default 40).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "platform/settings/tests/scratch_dir.hpp"

namespace tomira::testing {
namespace {

using Seq = SaveManager::GAME_SAVE_SEQUENCE;
using Stops = std::array<int, REEL_NUM>;

constexpr int kBetIndex = 11;  // one medal a line: every amount is whole cents
constexpr Stops kSixBonus{19, 19, 19, 0, 0};
// The test's own keys: the ledger and the series so far, in cents, and a
// frame counter that shows play moving on.
constexpr std::string_view kLedger = "test_ledger_cents";
constexpr std::string_view kSeries = "test_series_cents";
constexpr std::string_view kFrames = "test_frames";

class NoPanel final : public MoneyPanel {
 public:
  void PayTextUpdate(double) override {}
  void HaveMoneyTextUpdate(double) override {}
  void BetTextUpdate(double) override {}
  void TotalBetTextUpdate(double) override {}
};

long long Cents(double medals) { return std::llround(medals * 100.0); }

long long ReadCents(const platform::SettingsStore& store, std::string_view key) {
  return std::stoll(store.GetString(key).value_or("0"));
}

int KillsWanted() {
  const char* text = std::getenv("TOMIRA_KILL_LOOP_KILLS");
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : 40;
}

// One frame of play, chosen from the saved sequence alone, as a restored
// game would go on; then the frame's commit.
void PlayFrame(platform::SettingsStore& store, SaveManager& save, LotteryManager& manager, Xoshiro256& rng) {
  const double lineBet = CommonConstant::bettingTable[kBetIndex];
  long long ledger = ReadCents(store, kLedger);
  long long series = ReadCents(store, kSeries);
  Seq seq = save.LoadGameSequence();

  auto randomStops = [&rng] {
    Stops stops{};
    for (int& s : stops) s = static_cast<int>(rng.Below(GameDefine::REEL_ZGR_NUM));
    return stops;
  };
  auto jackpot = [&] {
    ASSERT_TRUE(manager.LotJackPot());
    const int type = manager.payStateBuff.FreeSpinChanceGame;
    ledger += Cents(std::ceil(lineBet * CommonConstant::JACK_POT_BASES[static_cast<std::size_t>(type)])) + series;
    series = 0;
    seq = Seq::SEQUENCE_9;
  };

  switch (seq) {
    case Seq::SEQUENCE_2:
    case Seq::SEQUENCE_7:
      seq = Seq::SEQUENCE_3;  // the award is shown; the shooting game comes next
      break;
    case Seq::SEQUENCE_3:
    case Seq::SEQUENCE_4: {
      const int count = save.LoadShatekiGameRemainNum() + 1;
      ASSERT_GE(manager.LotBonusPay(count), 0);
      const bool last = count >= save.LoadShatekiGameDefNum();
      save.SaveShatekiGameRemainNum(last ? 0 : count);
      seq = last ? Seq::SEQUENCE_5 : Seq::SEQUENCE_4;
      break;
    }
    case Seq::SEQUENCE_5:
    case Seq::SEQUENCE_6:
      if (save.LoadFreeSpinGameNum() == 0) {
        jackpot();
        break;
      }
      manager.usedebug = true;
      manager.dstoppos = rng.Below(20) == 0 ? kSixBonus : randomStops();
      ASSERT_TRUE(manager.RollStartLot());
      ASSERT_EQ(manager.payStateBuff.spinState, SPIN_STATE::FREE_SPIN);
      manager.SpinedLotInfoUpdate();
      manager.SpinFinishedTextUpdate();
      series += Cents(manager.payStateBuff.payCount * lineBet);
      seq = manager.payStateBuff.addFreeSpinCount      ? Seq::SEQUENCE_7
            : manager.payStateBuff.totalFreeSpins == 0 ? Seq::SEQUENCE_8
                                                       : Seq::SEQUENCE_6;
      break;
    case Seq::SEQUENCE_8:
      jackpot();
      break;
    default:  // SEQUENCE_1 and SEQUENCE_9: normal play
      manager.usedebug = true;
      manager.dstoppos = rng.Below(8) == 0 ? kSixBonus : randomStops();
      if (!manager.RollStartLot() || !manager.CheckHaveMoney()) {
        manager.DeleteLotData();
        manager.AddMoney(1000.0);  // the time bonus keeps the table going
        ledger += Cents(1000.0);
        break;
      }
      manager.SpinedLotInfoUpdate();
      manager.SpinFinishedTextUpdate();
      ledger += Cents(manager.payStateBuff.payCount * lineBet) - Cents(lineBet * CommonConstant::LINE_NUM);
      seq = manager.payStateBuff.beginFreeSpin ? Seq::SEQUENCE_2 : Seq::SEQUENCE_1;
      break;
  }
  save.SaveGameSequence(seq);
  store.SetString(kLedger, std::to_string(ledger));
  store.SetString(kSeries, std::to_string(series));
  store.SetInt(kFrames, store.GetInt(kFrames).value_or(0) + 1);
  ASSERT_TRUE(store.Commit());
}

[[noreturn]] void PlayUntilKilled(const std::filesystem::path& file, std::uint64_t seed, int ready) {
  platform::SetLogSink([](std::string_view) {});  // the lotteries' chatter, thousands of frames of it
  platform::SqliteSettingsStore store(file);
  SaveManager save(store);
  NoPanel panel;
  LotteryManager manager(save, panel, LotteryManager::Lot(seed * 2 + 1), LotteryManager::Lot(seed * 2 + 2));
  Xoshiro256 rng(seed);
  manager.FreeSpinRestart();
  PlayFrame(store, save, manager, rng);
  const char signal = 'r';
  if (write(ready, &signal, 1) != 1) _exit(3);
  for (;;) {
    PlayFrame(store, save, manager, rng);
    if (::testing::Test::HasFailure()) _exit(4);
  }
}

// What a reopened store must show after any kill.
void ExpectConsistent(const std::filesystem::path& file, int kill) {
  SCOPED_TRACE("after kill " + std::to_string(kill));
  platform::SqliteSettingsStore store(file);
  ASSERT_FALSE(store.IsInMemory());
  SaveManager save(store);
  const long long ledger = ReadCents(store, kLedger);
  EXPECT_EQ(SaveManager::FormatAmount(save.LoadHaveMedalNum()), SaveManager::FormatAmount(ledger / 100.0));
  EXPECT_EQ(save.LoadUseMedalCount(), 0.0) << "a spin was left half paid";
  EXPECT_EQ(Cents(save.LoadFreeSpinDuringGetMedalSum()), ReadCents(store, kSeries));
  const Seq seq = save.LoadGameSequence();
  if (seq == Seq::SEQUENCE_1 || seq == Seq::SEQUENCE_9) {
    EXPECT_EQ(save.LoadFreeSpinGameNum(), 0);
    EXPECT_EQ(ReadCents(store, kSeries), 0);
  }
}

TEST(LotteryManagerKillLoop, EveryKillLeavesTheBalanceEqualToTheLedger) {
  platform::testing::ScratchDir dir;
  const std::filesystem::path file = dir.File("settings.db");
  {
    platform::SqliteSettingsStore store(file);
    SaveManager save(store);
    save.SavePlayBetNum(kBetIndex);
    save.SaveHaveMedalNum(1000.0);
    store.SetString(kLedger, std::to_string(Cents(1000.0)));
    ASSERT_TRUE(store.Commit());
  }
  const int kills = KillsWanted();
  Xoshiro256 timing(12345);
  int seriesSeen = 0;
  for (int round = 1; round <= kills; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      PlayUntilKilled(file, static_cast<std::uint64_t>(round), ready[1]);
    }
    close(ready[1]);
    char signal = 0;
    const bool started = read(ready[0], &signal, 1) == 1;
    close(ready[0]);
    if (started) usleep(timing.Below(15000));  // a random instant within ~15 ms of play
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the player stopped by itself (status " << status << ")";
    ExpectConsistent(file, round);
    if (::testing::Test::HasFailure()) return;
    platform::SqliteSettingsStore store(file);
    SaveManager save(store);
    if (save.LoadGameSequence() != Seq::SEQUENCE_1 && save.LoadGameSequence() != Seq::SEQUENCE_9) ++seriesSeen;
  }
  platform::SqliteSettingsStore store(file);
  const int frames = store.GetInt(kFrames).value_or(0);
  EXPECT_GT(frames, kills) << "play must move on between kills";
  std::cout << kills << " kills, " << frames << " frames played, " << seriesSeen
            << " kills inside a series or its shooting game\n";
}

}  // namespace
}  // namespace tomira::testing
