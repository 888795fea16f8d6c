#include "maths/series_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "maths/machine_odds.hpp"
#include "maths/series_player.hpp"
#include "outcome/lottery_pay.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace tomira::maths {
namespace {

struct Sample {
  double mean = 0.0;
  double error = 0.0;  // standard error of the mean
};

template <typename Draw>
Sample Measure(int n, Draw draw) {
  double sum = 0.0, sum2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const double x = draw();
    sum += x;
    sum2 += x * x;
  }
  const double mean = sum / n;
  return {mean, std::sqrt((sum2 / n - mean * mean) / n)};
}

TEST(RouletteFigures, FirstShotAndCycles) {
  const RouletteFigures r = ComputeRoulette();
  double weight = 0.0, weighted = 0.0;
  for (int s = 0; s < kSlots; ++s) {
    weight += Odds().slotWeight[s];
    weighted += Odds().slotWeight[s] * CommonConstant::freeSpinBonusTable[s];
  }
  EXPECT_NEAR(r.Expected(1), weighted / weight, 1e-9);
  EXPECT_DOUBLE_EQ(r.cycleSum, 3800.0);
  EXPECT_NEAR(r.Expected(15), r.cycleSum, 1e-9);
  EXPECT_NEAR(r.Expected(16), r.cycleSum + r.Expected(1), 1e-9);
  EXPECT_NEAR(r.Expected(33), 2 * r.cycleSum + r.Expected(3), 1e-9);
  EXPECT_EQ(r.Expected(0), 0.0);
}

// The shots of the pay lottery, drawn again on picked slots, against the
// exact sums after each number of shots (past a cycle too).
TEST(RouletteFigures, MatchesThePayLotterysShots) {
  const RouletteFigures r = ComputeRoulette();
  platform::MemorySettingsStore store;
  SaveManager save(store);
  LotteryPay pay(save, LotteryPay::Lot(std::uint64_t{99}));
  for (int shots : {1, 3, 7, 14, 17}) {
    const Sample s = Measure(20000, [&] {
      save.DeleteFreeSpinBonusState();
      save.DeleteFreeSpinBonusPay();
      for (int i = 0; i < shots; ++i) pay.LotteryFreeSpinRouletteOnce(i);
      return save.LoadCurrentFreeSpinBonusPay();
    });
    EXPECT_NEAR(s.mean, r.Expected(shots), 4.0 * s.error + 1e-9) << shots << " shots";
  }
}

TEST(SeriesFigures, LengthWithRetriggers) {
  const SpinFigures free = EnumerateSpins(SpinKind::Free);
  const SeriesFigures s = ComputeSeries(free, ComputeRoulette(), 1);
  ASSERT_GT(s.retrigger, 0.0);
  EXPECT_NEAR(s.spins, 7.0 / (1.0 - 5.0 * s.retrigger), 1e-9);
  // Every spin's own pays, spin by spin.
  EXPECT_NEAR(s.linePay + s.bonusPay, s.spins * free.Pay(), 1e-6);
}

// Series played through the pay lottery and the money rules, against the
// exact expected series pay (line bet 1.0, so medals are line bets).
TEST(SeriesFigures, MatchesPlayedSeries) {
  const SpinFigures free = EnumerateSpins(SpinKind::Free);
  const RouletteFigures roulette = ComputeRoulette();
  for (int shots : {1, 5}) {
    SeriesPlayer player(11, std::uint64_t{7} + static_cast<std::uint64_t>(shots), 0.0);
    const Sample s = Measure(20000, [&] { return player.PlaySeries(shots).seriesWin; });
    EXPECT_NEAR(s.mean, ComputeSeries(free, roulette, shots).Pay(), 4.0 * s.error) << shots << " shots";
  }
}

TEST(MachineFigures, ReturnAddsUpAndJackpotRounding) {
  const MachineFigures m = ComputeMachine();
  EXPECT_NEAR(m.TotalReturn(1.0), m.BaseReturn() + m.SeriesReturn() + m.JackpotReturn(1.0), 1e-15);
  // At 0.07 a jackpot rounds up to a whole medal, so it is worth more.
  EXPECT_GT(m.jackpot.Credited(0.07), m.jackpot.Credited(1.0));
  EXPECT_NEAR(m.jackpot.Credited(1.0), m.jackpot.base, 1e-9);
  double share = 0.0;
  for (int b = 5; b <= kMaxBonusCells; ++b) share += m.base.bonusCells[b];
  EXPECT_NEAR(share, m.base.trigger, 1e-15);
}

}  // namespace
}  // namespace tomira::maths
