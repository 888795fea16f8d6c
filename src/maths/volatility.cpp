/*
 * Computes the standard deviation of one paid round's return, with a 95% half-width, by mixing
 * exact figures with simulation. Worker threads play free-spin series for each triggering
 * bonus-cell count to estimate the mean square of the series win, the one term taken from play.
 * After the join, those sums are weighted by the trigger odds and combined with the exact
 * base-game, series and jackpot moments.
 */
#include "maths/volatility.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "maths/series_player.hpp"

namespace tomira::maths {
namespace {

constexpr int kBlocksPerTrigger = 16;
constexpr int kUnitBetIndex = 11;  // line bet 1.0: medals equal line bets

struct Moments {
  double sum2 = 0.0;  // sum of F^2
  double sum4 = 0.0;  // sum of F^4
  long long n = 0;
};

}  // namespace

VolatilityFigures ComputeVolatility(const MachineFigures& m, long long seriesPerTrigger, std::uint64_t seed,
                                    int threads) {
  const int first = 5;
  const int kinds = kMaxBonusCells - first + 1;
  std::vector<Moments> blocks(static_cast<std::size_t>(kinds * kBlocksPerTrigger));
  std::atomic<int> next{0};
  auto work = [&] {
    // Each job number is handed out once, so a block has one writer and needs no lock. Job 37 is 7
    // cells, part 5.
    for (int job = next++; job < static_cast<int>(blocks.size()); job = next++) {
      const int cells = first + job / kBlocksPerTrigger;
      const int part = job % kBlocksPerTrigger;
      // Differences of running quotas lose nothing to rounding: 100 series give parts of 6, 6, 6,
      // 7 and so on, adding up to 100.
      const long long count = seriesPerTrigger * (part + 1) / kBlocksPerTrigger - seriesPerTrigger * part / kBlocksPerTrigger;
      // Seeded by job, not by thread, so the thread count does not change the result.
      SeriesPlayer player(kUnitBetIndex, seed * 1000003u + static_cast<std::uint64_t>(job) * 7919u + 1u, 0.0);
      Moments& mo = blocks[static_cast<std::size_t>(job)];
      for (long long i = 0; i < count; ++i) {
        const double f = player.PlaySeries(LotteryPay::bonusCountArray[static_cast<std::size_t>(cells)]).seriesWin;
        mo.sum2 += f * f;
        mo.sum4 += f * f * f * f;
        ++mo.n;
      }
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too.
  for (int i = 1; i < std::max(1, threads); ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  // W = base pay + [trigger] (F + J), in line bets; F and J are independent
  // of each other and, given the trigger's bonus cells, of the base pay.
  const double j1 = m.jackpot.Credited(1.0);
  const double j2 = m.jackpot.base2;
  double ew2 = m.base.payMoment2;
  double estimateVar = 0.0;
  VolatilityFigures v;
  for (int k = 0; k < kinds; ++k) {
    const int cells = first + k;
    const double p = m.base.bonusCells[cells];
    if (p == 0.0) continue;
    Moments mo;
    for (int part = 0; part < kBlocksPerTrigger; ++part) {
      const Moments& b = blocks[static_cast<std::size_t>(k * kBlocksPerTrigger + part)];
      mo.sum2 += b.sum2;
      mo.sum4 += b.sum4;
      mo.n += b.n;
    }
    v.seriesPlayed += mo.n;
    const double n = static_cast<double>(mo.n);
    const double f1 = m.seriesByCells[cells].Pay();
    const double f2 = mo.sum2 / n;
    // payWithCells is already weighted by p; dividing gives the mean given this cell count.
    const double spinPay = m.base.payWithCells[cells] / p;
    // Expands (S + F + J)^2 without S^2, which payMoment2 already holds.
    ew2 += p * (2.0 * spinPay * (f1 + j1) + f2 + 2.0 * f1 * j1 + j2);
    const double varF2 = std::max(0.0, mo.sum4 / n - f2 * f2);
    estimateVar += p * p * varF2 / n;
  }
  const double mean = m.TotalReturn(1.0) * CommonConstant::LINE_NUM;
  const double variance = ew2 - mean * mean;
  const double lines2 = static_cast<double>(CommonConstant::LINE_NUM) * CommonConstant::LINE_NUM;
  // Dividing by lines squared turns line bets into total bets.
  v.stdDev = std::sqrt(std::max(0.0, variance / lines2));
  // The only estimated term enters the variance linearly.
  v.halfWidth = v.stdDev > 0.0 ? 1.96 * std::sqrt(estimateVar) / lines2 / (2.0 * v.stdDev) : 0.0;
  return v;
}

}  // namespace tomira::maths
