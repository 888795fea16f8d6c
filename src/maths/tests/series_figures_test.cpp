#include "maths/series_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "maths/machine_odds.hpp"
#include "maths/volatility.hpp"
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
  const SeriesFigures s = ComputeSeries(free, RouletteMoments(), 1);
  ASSERT_GT(s.retrigger, 0.0);
  EXPECT_NEAR(s.spins, 7.0 / (1.0 - 5.0 * s.retrigger), 1e-9);
  // Every spin's own pays, spin by spin.
  EXPECT_NEAR(s.linePay + s.bonusPay, s.spins * free.Pay(), 1e-6);
}

// Series played through the pay lottery and the money rules, against the
// exact mean and second moment of the series pay (line bet 1.0, so medals
// are line bets).
TEST(SeriesFigures, MatchesPlayedSeries) {
  const SpinFigures free = EnumerateSpins(SpinKind::Free);
  const RouletteMoments roulette;
  for (int shots : {1, 5}) {
    const SeriesFigures exact = ComputeSeries(free, roulette, shots);
    SeriesPlayer player(11, std::uint64_t{7} + static_cast<std::uint64_t>(shots), 0.0);
    std::vector<double> pays(20000);
    for (double& pay : pays) pay = player.PlaySeries(shots).seriesWin;
    std::size_t i = 0;
    const Sample mean = Measure(static_cast<int>(pays.size()), [&] { return pays[i++]; });
    i = 0;
    const Sample square = Measure(static_cast<int>(pays.size()), [&] {
      const double pay = pays[i++];
      return pay * pay;
    });
    EXPECT_NEAR(mean.mean, exact.Pay(), 4.0 * mean.error) << shots << " shots";
    EXPECT_NEAR(square.mean, exact.pay2, 4.0 * square.error) << shots << " shots";
  }
}

// Each retrigger adds 5 spins: a series of 7 + 5r spins had r retriggers.
TEST(SeriesFigures, LengthAndShotsOdds) {
  const SpinFigures free = EnumerateSpins(SpinKind::Free);
  const SeriesFigures s = ComputeSeries(free, RouletteMoments(), 2);
  const double q = s.retrigger;
  ASSERT_GE(s.lengthOdds.size(), 13u);
  EXPECT_NEAR(s.lengthOdds[7], std::pow(1.0 - q, 7), 1e-15);
  EXPECT_NEAR(s.lengthOdds[12], 7.0 * q * std::pow(1.0 - q, 11), 1e-15);
  double total = 0.0, spins = 0.0;
  for (std::size_t n = 0; n < s.lengthOdds.size(); ++n) {
    if ((n + 3) % 5 != 0) {
      EXPECT_EQ(s.lengthOdds[n], 0.0) << n;
    }
    total += s.lengthOdds[n];
    spins += static_cast<double>(n) * s.lengthOdds[n];
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
  EXPECT_NEAR(spins, s.spins, 1e-9);
  double shotsTotal = 0.0, shots = 0.0;
  for (std::size_t n = 0; n < s.shotsOdds.size(); ++n) {
    shotsTotal += s.shotsOdds[n];
    shots += static_cast<double>(n) * s.shotsOdds[n];
  }
  EXPECT_EQ(s.shotsOdds[0] + s.shotsOdds[1], 0.0);  // the trigger's own 2 shots come first
  EXPECT_NEAR(s.shotsOdds[2], s.lengthOdds[7], 1e-15);  // no retrigger, no more shots
  EXPECT_NEAR(shotsTotal, 1.0, 1e-12);
  EXPECT_NEAR(shots, s.shots, 1e-9);
}

TEST(RouletteMoments, ExactCases) {
  const RouletteMoments r;
  const RouletteFigures sums = ComputeRoulette();
  for (long long n : {0, 1, 7, 14, 15, 16, 40}) EXPECT_NEAR(r.Mean(n), sums.Expected(n), 1e-9) << n;
  EXPECT_NEAR(r.Joint(15, 15), 3800.0 * 3800.0, 1e-6);  // a whole cycle takes every slot once
  EXPECT_NEAR(r.Joint(15, 30), 3800.0 * 7600.0, 1e-6);
  EXPECT_EQ(r.Joint(0, 9), 0.0);
  EXPECT_EQ(r.Joint(3, 8), r.Joint(8, 3));
  // One shot: the mean square of the prize table under the slot weights.
  double weight = 0.0, square = 0.0;
  for (int s = 0; s < kSlots; ++s) {
    const double prize = CommonConstant::freeSpinBonusTable[s];
    weight += Odds().slotWeight[s];
    square += Odds().slotWeight[s] * prize * prize;
  }
  EXPECT_NEAR(r.Joint(1, 1), square / weight, 1e-9);
}

// The pay lottery's shots, products of the prize sums after n and after n'
// shots, against the exact joint moments (across a cycle's end too).
TEST(RouletteMoments, MatchThePayLotterysShots) {
  const RouletteMoments r;
  platform::MemorySettingsStore store;
  SaveManager save(store);
  LotteryPay pay(save, LotteryPay::Lot(std::uint64_t{31}));
  struct Pair {
    int first, second;
  };
  for (const Pair p : {Pair{2, 2}, Pair{3, 8}, Pair{13, 17}}) {
    const Sample s = Measure(20000, [&] {
      save.DeleteFreeSpinBonusState();
      save.DeleteFreeSpinBonusPay();
      double first = 0.0;
      for (int i = 0; i < p.second; ++i) {
        pay.LotteryFreeSpinRouletteOnce(i);
        if (i + 1 == p.first) first = save.LoadCurrentFreeSpinBonusPay();
      }
      return first * save.LoadCurrentFreeSpinBonusPay();
    });
    EXPECT_NEAR(s.mean, r.Joint(p.first, p.second), 4.0 * s.error) << p.first << ", " << p.second;
  }
}

// The exact volatility against the one whose series second moments come
// from played series, within that estimate's interval.
TEST(MachineFigures, VolatilityAgreesWithPlayedSeries) {
  const MachineFigures m = ComputeMachine();
  const VolatilityFigures played = ComputeVolatility(m, 20000, 5, 4);
  ASSERT_GT(played.halfWidth, 0.0);
  EXPECT_NEAR(m.WinStdDev(1.0), played.stdDev, played.halfWidth / 1.96 * 3.29);
  EXPECT_GT(m.WinStdDev(1.0), 1.0);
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
