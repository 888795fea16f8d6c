#include "maths/simulator.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "maths/series_figures.hpp"

namespace tomira::maths {
namespace {

// A fixed seed makes these checks repeatable, so they use 99.9% intervals
// (3.29 standard errors): at 95% one seed in twenty would fail by chance.
constexpr double kZ = 3.29;

void ExpectFrequencyCovers(long long k, long long n, double exact, const char* what) {
  const double p = static_cast<double>(k) / static_cast<double>(n);
  const double half = kZ * std::sqrt(p * (1.0 - p) / static_cast<double>(n));
  EXPECT_NEAR(p, exact, half) << what;
}

// The exact figures must fall inside the simulator's confidence intervals.
TEST(Simulator, AgreesWithTheExactFigures) {
  const MachineFigures exact = ComputeMachine();
  SimOptions o;
  o.rounds = 300000;
  o.seed = 2024;
  o.threads = 4;
  o.betIndex = 11;
  const SimResult r = Simulate(o);
  ASSERT_EQ(r.totals.rounds, o.rounds);
  EXPECT_NEAR(r.Return(), exact.TotalReturn(1.0), r.ReturnHalfWidth() / 1.96 * kZ);
  ExpectFrequencyCovers(r.totals.hits, r.totals.rounds, exact.base.hit, "hit frequency");
  ExpectFrequencyCovers(r.totals.series, r.totals.rounds, exact.base.trigger, "free-spin frequency");
  const double spinsPerSeries = static_cast<double>(r.totals.freeSpins) / static_cast<double>(r.totals.series);
  EXPECT_NEAR(spinsPerSeries, exact.series.spins, 0.25);
}

// A seed gives the same figures on every run, whatever the thread count.
TEST(Simulator, SameSeedSameFigures) {
  SimOptions o;
  o.rounds = 20000;
  o.seed = 5;
  o.threads = 1;
  const SimResult one = Simulate(o);
  o.threads = 3;
  const SimResult three = Simulate(o);
  EXPECT_EQ(one.totals.win, three.totals.win);
  EXPECT_EQ(one.totals.hits, three.totals.hits);
  EXPECT_EQ(one.totals.histogram, three.totals.histogram);
  EXPECT_EQ(one.curveReturn, three.curveReturn);
  o.seed = 6;
  EXPECT_NE(Simulate(o).totals.win, one.totals.win);
}

// The figures of one seed, pinned: a change to the pay lottery, the draw or
// the money rules that moves a single outcome moves them.
TEST(Simulator, PinnedFiguresOfASeed) {
  SimOptions o;
  o.rounds = 20000;
  o.seed = 11;
  o.threads = 3;
  const SimResult r = Simulate(o);
  EXPECT_EQ(r.totals.win, 576465.0);
  EXPECT_EQ(r.totals.hits, 7275);
  EXPECT_EQ(r.totals.freeSpins, 694);
  EXPECT_EQ(r.totals.series, 87);
  EXPECT_EQ(r.totals.jackpots, (std::array<long long, 4>{82, 4, 1, 0}));
  EXPECT_EQ(r.totals.biggest, 51565.0);
}

TEST(Simulator, CountsAddUp) {
  SimOptions o;
  o.rounds = 1000;
  o.seed = 3;
  o.threads = 2;
  long long lastDone = -1;
  const SimResult r = Simulate(o, [&](long long done, long long total) {
    EXPECT_EQ(total, 1000);
    EXPECT_GE(done, lastDone);
    lastDone = done;
  });
  EXPECT_EQ(lastDone, 1000);
  long long banded = 0;
  for (long long c : r.totals.histogram) banded += c;
  EXPECT_EQ(banded, 1000);
  EXPECT_DOUBLE_EQ(r.totals.bet, 1000 * 30.0);
  ASSERT_FALSE(r.curveRounds.empty());
  EXPECT_EQ(r.curveRounds.back(), 1000);
  EXPECT_DOUBLE_EQ(r.curveReturn.back(), r.Return());
}

}  // namespace
}  // namespace tomira::maths
