#include "maths/par_sheet.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tomira::maths {
namespace {

const MachineFigures& Machine() {
  static const MachineFigures m = ComputeMachine();
  return m;
}

TEST(ParSheet, ReturnRangesNarrowWithSpinsAndWidenWithConfidence) {
  const auto ranges = ReturnRanges(0.96, 12.0);
  ASSERT_EQ(ranges.size(), 8u);  // 10^4 .. 10^7 spins, 90 % and 95 %
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const ReturnRange& r = ranges[i];
    EXPECT_NEAR((r.low + r.high) / 2.0, 0.96, 1e-12);
    const double z = r.confidence == 0.90 ? 1.6449 : 1.9600;
    EXPECT_NEAR(r.high - r.low, 2.0 * z * 12.0 / std::sqrt(static_cast<double>(r.spins)), 1e-4);
  }
  EXPECT_EQ(ranges.front().spins, 10000);
  EXPECT_EQ(ranges.back().spins, 10000000);
}

TEST(ParSheet, SplitAtEveryBetAddsUpToTheReturn) {
  const auto split = SplitByBet(Machine());
  ASSERT_EQ(split.size(), CommonConstant::bettingTable.size());
  for (const BetSplit& b : split) {
    EXPECT_NEAR(b.Total(), Machine().TotalReturn(b.lineBet), 1e-15) << b.lineBet;
    EXPECT_EQ(b.base, split.front().base);
    EXPECT_EQ(b.freeSpins, split.front().freeSpins);
  }
  // Only where line bet x jackpot base is not whole does rounding up add to the jackpot.
  EXPECT_GT(split[4].jackpot, split[11].jackpot);
  EXPECT_DOUBLE_EQ(split[0].jackpot, split[11].jackpot);
}

TEST(ParSheet, LineWinFrequenciesCoverTheLineReturn) {
  double share = 0.0;
  for (const LineWinFrequency& f : LineWinFrequencies(Machine().base)) {
    EXPECT_GE(f.length, 3);
    EXPECT_LE(f.length, 5);
    EXPECT_LE(f.withWild, f.linesPerSpin);
    share += f.returnShare;
  }
  EXPECT_NEAR(share, Machine().base.linePay / CommonConstant::LINE_NUM, 1e-12);
}

// The largest pay of a paid spin, found once by evaluating all 22^5 stops:
// five reels on cell 3 (lines of sevens and wilds).
TEST(ParSheet, TopAwards) {
  const auto top = TopAwards(Machine());
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].lineBets, 5250.0);
  EXPECT_GT(top[0].odds, 0.0);
  EXPECT_LT(top[0].odds, 1e-6);
  EXPECT_EQ(top[1].lineBets, 250000.0);
  EXPECT_NEAR(top[1].odds, Machine().base.trigger * 8.0 / 65536.0, 1e-18);
}

}  // namespace
}  // namespace tomira::maths
