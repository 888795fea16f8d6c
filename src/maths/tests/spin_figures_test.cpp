#include "maths/spin_figures.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "maths/machine_odds.hpp"

namespace tomira::maths {
namespace {

double Sum(const BonusCellArray& a) { return std::accumulate(a.begin(), a.end(), 0.0); }

double LineWinPay(const LineWins& w) {
  double sum = 0.0;
  for (const auto& bySymbol : w.same)
    for (const auto& byLength : bySymbol)
      for (const LineWinFigure& f : byLength) sum += f.pay;
  for (const auto& byGroup : w.mixed)
    for (const auto& byLength : byGroup)
      for (const LineWinFigure& f : byLength) sum += f.pay;
  return sum;
}

class SpinFiguresTest : public testing::TestWithParam<SpinKind> {};

// The full enumeration (own chain evaluation) and the line-by-line method
// (the pay lottery's evaluation) must give the same machine.
TEST_P(SpinFiguresTest, EnumerationAgreesWithLineByLine) {
  const SpinFigures all = EnumerateSpins(GetParam());
  const LineByLine lines = LineByLineFigures(GetParam());
  EXPECT_NEAR(all.linePay, lines.linePay, 1e-11 * lines.linePay);
  EXPECT_NEAR(all.bonusPay, lines.bonusPay, 1e-11 * lines.bonusPay);
  EXPECT_NEAR(all.trigger, lines.trigger, 1e-13);
  for (int b = 0; b <= kMaxBonusCells; ++b) EXPECT_NEAR(all.bonusCells[b], lines.bonusCells[b], 1e-13) << b;
}

TEST_P(SpinFiguresTest, FiguresAddUp) {
  const SpinFigures f = EnumerateSpins(GetParam());
  EXPECT_NEAR(Sum(f.bonusCells), 1.0, 1e-12);
  EXPECT_NEAR(Sum(f.payWithCells), f.Pay(), 1e-9);
  EXPECT_NEAR(LineWinPay(f.lineWins), f.linePay, 1e-9);
  EXPECT_GT(f.hit, 0.0);
  EXPECT_LT(f.hit, 1.0);
  EXPECT_GE(f.payMoment2, f.Pay() * f.Pay());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpinFiguresTest, testing::Values(SpinKind::Normal, SpinKind::Free),
                         [](const testing::TestParamInfo<SpinKind>& param) {
                           return param.param == SpinKind::Normal ? "Normal" : "Free";
                         });

// Ten bonus cells need every reel on cell 19, and no near miss leads there.
TEST(SpinFigures, TenBonusCellsIsEveryReelOnTheWholeSymbol) {
  for (SpinKind kind : {SpinKind::Normal, SpinKind::Free}) {
    const StopOdds& odds = kind == SpinKind::Normal ? Odds().normalStops : Odds().freeStops;
    double p = 1.0;
    for (int reel = 0; reel < REEL_NUM; ++reel) p *= odds[reel][19];
    EXPECT_NEAR(EnumerateSpins(kind).bonusCells[10], p, 1e-18);
  }
}

// Free spins have no revival or restart; normal spins do, and every near
// miss (4 cells, no pay) is either a revival tease or a restart attempt.
TEST(SpinFigures, NearMissesOnlyInNormalSpins) {
  const SpinFigures free = EnumerateSpins(SpinKind::Free);
  EXPECT_EQ(free.nearMiss.restart, 0.0);
  EXPECT_EQ(free.nearMiss.reviveTease[0] + free.nearMiss.reviveTease[1], 0.0);

  const SpinFigures normal = EnumerateSpins(SpinKind::Normal);
  const NearMissFigures& nm = normal.nearMiss;
  for (int r = 0; r < 2; ++r) EXPECT_NEAR(nm.reviveSuccess[r], nm.reviveTease[r] * Odds().revive[r], 1e-15);
  EXPECT_GT(nm.triggerByRevival, 0.0);
  EXPECT_GT(nm.triggerByRestart, 0.0);
  // A successful revival always reaches 5 cells.
  EXPECT_NEAR(nm.triggerByRevival, nm.reviveSuccess[0] + nm.reviveSuccess[1], 1e-15);
  EXPECT_LT(nm.triggerByRestart, nm.restart);
}

}  // namespace
}  // namespace tomira::maths
