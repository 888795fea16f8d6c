#include "maths/series_player.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "outcome/lottery_manager.hpp"
#include "outcome/random.hpp"
#include "outcome/scripted_draws.hpp"

namespace tomira::maths {
namespace {

using VRN006_LotData::TableData::LOT_TABLE_LIST;

constexpr int kBetIndex = 4;  // line bet 0.07

// A trigger with 6 bonus cells (2 shots), a series of 12 free spins with a
// retrigger, and a MINI jackpot: every medal of it, in the order the game
// pays it. Unforced draws give outcome 0 (stop 0 pays an any-bar five, 50).
TEST(SeriesPlayer, PaysATriggeredSeriesInGameOrder) {
  ScriptedDraws d;
  for (LOT_TABLE_LIST t : {LOT_TABLE_LIST::L_D_10_1, LOT_TABLE_LIST::L_D_10_2, LOT_TABLE_LIST::L_D_10_3}) d.Push(t, 19);
  // Free spins 1 to 3 (each spin draws its stops twice: first and restart).
  for (std::uint32_t s : {19u, 0u, 19u, 0u, 19u}) d.Push(LOT_TABLE_LIST::L_D_11_1, s);
  for (std::uint32_t s : {17u, 0u, 19u, 0u, 17u}) d.Push(LOT_TABLE_LIST::L_D_11_2, s);
  for (std::uint32_t s : {0u, 0u, 17u}) d.Push(LOT_TABLE_LIST::L_D_11_3, s);
  // Trigger shots 1000 + 500, then the retrigger's shot 750.
  for (std::uint32_t slot : {0u, 3u, 10u}) d.Push(LOT_TABLE_LIST::L_D_12_1, slot);
  d.Push(LOT_TABLE_LIST::L_D_13_1, 1);

  SeriesPlayer player(kBetIndex, LotteryPay::Lot(d.Source()), 100.0);
  const RoundResult r = player.PlayRound();
  ASSERT_TRUE(r.played);
  EXPECT_TRUE(r.series);
  EXPECT_DOUBLE_EQ(r.bet, 2.1);
  EXPECT_DOUBLE_EQ(r.spinWin, 52.5);  // 750 line bets
  EXPECT_EQ(r.freeSpins, 12);
  // 3 cells x 1500, then 500 + 5 x 1500, then 3 x 2250, then 9 x 50.
  EXPECT_DOUBLE_EQ(r.seriesWin, 1379.0);
  EXPECT_EQ(r.jackpotType, 1);
  EXPECT_DOUBLE_EQ(r.jackpot, 176.0);  // 0.07 x 2500 is just above 175
  EXPECT_DOUBLE_EQ(player.Balance(), 100.0 - 2.1 + 52.5 + 176.0 + 1379.0);
  // The series leaves no prize sum or picks behind.
  EXPECT_EQ(player.Save().LoadCurrentFreeSpinBonusPay(), 0.0);
  for (int slot = 0; slot < 15; ++slot) EXPECT_FALSE(player.Save().LoadFreeSpinBonusState(slot));
}

TEST(SeriesPlayer, NormalSpinDebitsAndCredits) {
  ScriptedDraws d;  // all stops 0: an any-bar five on the middle line
  SeriesPlayer player(11, LotteryPay::Lot(d.Source()), 30.0);
  const RoundResult r = player.PlayRound();
  ASSERT_TRUE(r.played);
  EXPECT_FALSE(r.series);
  EXPECT_DOUBLE_EQ(r.spinWin, 50.0);
  EXPECT_DOUBLE_EQ(player.Balance(), 50.0);
}

// A spin the balance cannot pay draws nothing and changes nothing.
TEST(SeriesPlayer, RefusedSpinLeavesNoTrace) {
  ScriptedDraws d;
  d.Push(LOT_TABLE_LIST::L_D_10_1, 19);
  SeriesPlayer player(11, LotteryPay::Lot(d.Source()), 29.99);
  const LotteryPay::LotteryPayState before = player.Pay().GetPayState();
  const RoundResult r = player.PlayRound();
  EXPECT_FALSE(r.played);
  EXPECT_EQ(r.Win(), 0.0);
  EXPECT_DOUBLE_EQ(player.Balance(), 29.99);
  EXPECT_EQ(player.Pay().GetPayState(), before);
  EXPECT_EQ(d.Pending(), 1u);
}

}  // namespace
}  // namespace tomira::maths

namespace tomira::maths {
namespace {

// The simulator's money flow must stay the game's: play the same pay-lottery
// draws through the lottery manager, as the slot screen calls it, and
// compare the balance after every round.
TEST(SeriesPlayer, MovesTheSameMedalsAsTheLotteryManager) {
  for (const int betIndex : {0, 4, 11}) {
    constexpr std::uint64_t seed = 424242;
    constexpr double start = 1.0e6;
    SeriesPlayer player(betIndex, seed, start);

    platform::MemorySettingsStore store;
    SaveManager save(store);
    save.SavePlayBetNum(betIndex);
    save.SaveHaveMedalNum(start);
    NoMoneyPanel panel;
    LotteryManager manager(save, panel, LotteryManager::Lot(seed), LotteryManager::Lot(std::uint64_t{1}));

    auto spin = [&] {
      manager.RollStartLot();
      ASSERT_TRUE(manager.CheckHaveMoney());
      manager.SpinedLotInfoUpdate();
      manager.SpinFinishedTextUpdate();
      if (manager.payStateBuff.addFreeSpinCount) {
        for (int shot = 0; shot < manager.payStateBuff.PaySelectCount; ++shot) manager.LotBonusPay(shot);
      }
    };

    int series = 0;
    for (int round = 0; round < 4000; ++round) {
      player.PlayRound();
      spin();
      if (manager.payStateBuff.beginFreeSpin) {
        ++series;
        while (manager.payStateBuff.totalFreeSpins > 0) spin();
        manager.LotJackPot();
      }
      ASSERT_NEAR(manager.GetHaveMoney(), player.Balance(), 1e-6) << "bet index " << betIndex << " round " << round;
    }
    EXPECT_GT(series, 5) << "the run should cover free-spin series";
  }
}

// A player that keeps no balance plays every round exactly as one with
// medals enough for all of them.
TEST(SeriesPlayer, UnlimitedBalancePlaysTheSameRounds) {
  SeriesPlayer kept(4, std::uint64_t{12}, 1e9), unlimited(4, std::uint64_t{12}, 0.0);
  unlimited.SetUnlimitedBalance();
  int series = 0;
  for (int i = 0; i < 5000; ++i) {
    const RoundResult a = kept.PlayRound(), b = unlimited.PlayRound();
    ASSERT_TRUE(b.played);
    ASSERT_EQ(a.bet, b.bet);
    ASSERT_EQ(a.spinWin, b.spinWin);
    ASSERT_EQ(a.seriesWin, b.seriesWin);
    ASSERT_EQ(a.jackpot, b.jackpot);
    ASSERT_EQ(a.freeSpins, b.freeSpins);
    series += a.series;
  }
  EXPECT_GT(series, 5);
  EXPECT_EQ(unlimited.Balance(), 0.0);
}

// The simulator's rounding must give what std::round gives, to the bit:
// ties, the last fractions below a half, negative values, zeros, values
// past 2^52, infinities.
TEST(SeriesPlayer, RoundingMatchesTheLibraryToTheBit) {
  const double below = std::nextafter(0.5, 0.0);
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> xs{0.0,  -0.0, 0.5,   -0.5,  1.5,        -1.5,       2.5,    -2.5,   below,  -below,
                         0.25, -0.3, 1e-300, 99.995 * 100.0, 4503599627370495.5, -4503599627370495.5,
                         4503599627370496.0, 4503599627370497.0, 1e300, -1e300, inf, -inf};
  Xoshiro256 rng(3);
  for (int i = 0; i < 100000; ++i) {
    const double x = static_cast<double>(rng.Below(1u << 30)) / 1024.0 - 524288.0;
    xs.push_back(x);
    xs.push_back(x + static_cast<double>(rng.Below(1000)) * 1e-4);
    xs.push_back(std::bit_cast<double>(rng.Next() & 0x7FEFFFFFFFFFFFFFull));
  }
  for (const double x : xs) {
    ASSERT_EQ(std::bit_cast<std::uint64_t>(RoundHalfAway(x)), std::bit_cast<std::uint64_t>(std::round(x))) << x;
  }
}

}  // namespace
}  // namespace tomira::maths
