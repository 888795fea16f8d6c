/*
 * Checks the weighted draw behind the lotteries against the tables it reads. The table tests
 * verify that the weights of a row add up to the total drawn from, which the draw tests depend on.
 * Those feed a Lot in three ways: a fixed number, outcomes queued in ScriptedDraws, or a seeded
 * generator. Two Lots with the same seed stay comparable only while they take the same generator
 * steps, which is how resolved rows and batches are held to the plain call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "outcome/lot.hpp"
#include "outcome/scripted_draws.hpp"
#include "platform/log/log.hpp"

namespace tomira {
namespace {

using VRN006_LotData::LotSys::DrawForOutcome;
using VRN006_LotData::LotSys::Lot;
using VRN006_LotData::TableData::LOT_TABLE_LIST;
using VRN006_LotData::TableData::LotDataTable;
using VRN006_LotData::TableData::LotNumTable;
using VRN006_LotData::TableData::kTableCount;

// Draws run from 1 up to the total, so a row that fell short would leave the highest draws without
// an outcome, and one that ran over would make its last outcomes too rare.
TEST(LotTables, EveryRowSumsToItsTotal) {
  for (std::size_t t = 0; t < kTableCount; ++t) {
    const auto& view = LotDataTable::DataResultTable[t];
    for (std::uint32_t row = 0; row < view.rows; ++row) {
      std::uint64_t sum = 0;
      for (std::uint32_t c = 0; c < view.cols; ++c) sum += view.Weight(row, c);
      EXPECT_EQ(sum, LotNumTable::DataLotTable[t])
          << ToString(static_cast<LOT_TABLE_LIST>(t)) << " row " << row;
    }
  }
}

// The sum test takes its row and column counts from the tables themselves, so a lost row could
// pass there. The sizes are written out by hand here to catch that.
TEST(LotTables, ShapesMatchTheCatalogue) {
  struct Shape {
    LOT_TABLE_LIST table;
    std::uint32_t rows, cols;
  };
  const Shape shapes[] = {
      {LOT_TABLE_LIST::L_D_10_1, 4, 62}, {LOT_TABLE_LIST::L_D_11_5, 4, 62}, {LOT_TABLE_LIST::L_D_12_1, 4, 17},
      {LOT_TABLE_LIST::L_D_13_1, 4, 7},  {LOT_TABLE_LIST::L_D_15_3, 4, 7},  {LOT_TABLE_LIST::L_D_16_2, 4, 7},
      {LOT_TABLE_LIST::L_D_50_1, 64, 19}, {LOT_TABLE_LIST::L_D_50_1_2, 60, 19}, {LOT_TABLE_LIST::L_D_50_2, 20, 8},
      {LOT_TABLE_LIST::L_D_50_3, 8, 10}, {LOT_TABLE_LIST::L_D_60_1, 64, 8}, {LOT_TABLE_LIST::L_D_63_1, 64, 9},
      {LOT_TABLE_LIST::L_D_70_1, 12, 9}, {LOT_TABLE_LIST::L_D_70_2, 8, 9}, {LOT_TABLE_LIST::L_D_71_1, 28, 7},
      {LOT_TABLE_LIST::L_D_75_1, 26, 4}, {LOT_TABLE_LIST::L_D_76_1, 28, 4}, {LOT_TABLE_LIST::L_D_80_1, 64, 4},
      {LOT_TABLE_LIST::L_D_90_1, 64, 4},
  };
  for (const Shape& s : shapes) {
    const auto& view = LotDataTable::DataResultTable[static_cast<std::size_t>(s.table)];
    EXPECT_EQ(view.rows, s.rows) << ToString(s.table);
    EXPECT_EQ(view.cols, s.cols) << ToString(s.table);
  }
}

// A Lot whose every draw is the given r.
Lot FixedDraw(std::uint32_t r) {
  // The source ignores its arguments, so the same number comes back whichever table and row is
  // drawn.
  return Lot([r](LOT_TABLE_LIST, std::uint32_t, std::uint32_t) { return r; });
}

TEST(Lot, DrawOnARangeBoundaryBelongsToTheLowerOutcome) {
  struct Case {
    LOT_TABLE_LIST table;
    std::uint32_t r;
    std::uint32_t outcome;
  };
  // Draws count from 1 and a range includes its upper end: in L_D_10_1 the draws 1 to 20 give
  // outcome 0 and 21 gives outcome 1. In L_D_13_1 outcome 2 owns 65473 to 65528, which is 56
  // draws, and outcome 3 owns 65529 to 65536, which is 8.
  const Case cases[] = {
      {LOT_TABLE_LIST::L_D_10_1, 1, 0},     {LOT_TABLE_LIST::L_D_10_1, 20, 0},
      {LOT_TABLE_LIST::L_D_10_1, 21, 1},    {LOT_TABLE_LIST::L_D_10_1, 256, 21},
      {LOT_TABLE_LIST::L_D_13_1, 65528, 2}, {LOT_TABLE_LIST::L_D_13_1, 65529, 3},
      {LOT_TABLE_LIST::L_D_13_1, 65536, 3}, {LOT_TABLE_LIST::L_D_13_1, 65472, 1},
      {LOT_TABLE_LIST::L_D_13_1, 65473, 2},
  };
  for (const Case& c : cases) {
    Lot lot = FixedDraw(c.r);
    EXPECT_EQ(lot.LotData(c.table, 0), c.outcome) << ToString(c.table) << " r=" << c.r;
  }
}

TEST(Lot, OutOfRangeArgumentsGiveOutcomeZeroWithAMessage) {
  Lot lot(1234u);
  {
    platform::ScopedLogCapture log;
    // L_D_10_1 has rows 0 to 3, so 4 is the first row past the end.
    EXPECT_EQ(lot.LotData(LOT_TABLE_LIST::L_D_10_1, 4), 0u);
    EXPECT_TRUE(log.Contains("指定した次元がテーブルの長さを超えています。"));
  }
  {
    platform::ScopedLogCapture log;
    EXPECT_EQ(lot.LotData(static_cast<LOT_TABLE_LIST>(32), 0), 0u);
    EXPECT_TRUE(log.Contains("指定したテーブルが範囲外を指定しています。"));
  }
}

TEST(Lot, ForcedOutcomesComeOutInOrderThenFallBackToZero) {
  ScriptedDraws draws;
  draws.Push(LOT_TABLE_LIST::L_D_10_3, 19);
  draws.Push(LOT_TABLE_LIST::L_D_10_3, 5);
  Lot lot(draws.Source());
  EXPECT_EQ(lot.LotData(LOT_TABLE_LIST::L_D_10_3, 0), 19u);
  EXPECT_EQ(lot.LotData(LOT_TABLE_LIST::L_D_10_3, 0), 5u);
  // No seed was given to fall back on, so the empty queue answers with outcome 0.
  EXPECT_EQ(lot.LotData(LOT_TABLE_LIST::L_D_10_3, 0), 0u);
  EXPECT_EQ(draws.Pending(), 0u);
}

TEST(Lot, SameSeedSameDraws) {
  Lot a(42u), b(42u);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a.LotData(LOT_TABLE_LIST::L_D_12_1, 0), b.LotData(LOT_TABLE_LIST::L_D_12_1, 0));
  }
}

// A resolved row draws what LotData(table, row) draws, from the same
// generator step, on every row of every table (looked-up and walked ones),
// with forced draws, and for rows that do not exist.
TEST(Lot, ResolvedRowsDrawWhatTheirTableDraws) {
  Lot a(9u), b(9u);
  for (std::size_t t = 0; t < kTableCount; ++t) {
    const auto table = static_cast<LOT_TABLE_LIST>(t);
    for (std::uint32_t row = 0; row < LotDataTable::DataResultTable[t].rows; ++row) {
      const Lot::ResolvedRow resolved = Lot::Resolve(table, row);
      for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(a.LotData(resolved), b.LotData(table, row)) << ToString(table) << " row " << row;
      }
    }
  }
  {
    platform::ScopedLogCapture log;
    EXPECT_EQ(a.LotData(Lot::Resolve(LOT_TABLE_LIST::L_D_10_1, 99)), 0u);
    EXPECT_TRUE(log.Contains("指定した次元がテーブルの長さを超えています。"));
  }

  ScriptedDraws draws;
  draws.Push(LOT_TABLE_LIST::L_D_15_2, 1);
  Lot forced(draws.Source());
  EXPECT_EQ(forced.LotData(Lot::Resolve(LOT_TABLE_LIST::L_D_15_2, 0)), 1u);
  EXPECT_EQ(draws.Pending(), 0u);
}

// A batch draws its rows in order, as one call per row would: looked-up
// rows alone, with a walked row among them, and with forced draws.
TEST(Lot, BatchesDrawWhatOneCallPerRowDraws) {
  const std::array<Lot::ResolvedRow, 3> lookedUp{Lot::Resolve(LOT_TABLE_LIST::L_D_10_3, 0),
                                                 Lot::Resolve(LOT_TABLE_LIST::L_D_15_1, 0),
                                                 Lot::Resolve(LOT_TABLE_LIST::L_D_11_2, 0)};
  const std::array<Lot::ResolvedRow, 3> mixed{Lot::Resolve(LOT_TABLE_LIST::L_D_10_1, 0),
                                              Lot::Resolve(LOT_TABLE_LIST::L_D_13_1, 0),
                                              Lot::Resolve(LOT_TABLE_LIST::L_D_16_2, 0)};
  Lot batched(77u), single(77u);
  for (int i = 0; i < 2000; ++i) {
    // Both kinds of batch share one pair of generators, so a batch that took too many or too few
    // numbers would upset the next batch as well.
    for (const auto* rows : {&lookedUp, &mixed}) {
      const std::array<std::uint32_t, 3> drawn = batched.LotData(*rows);
      for (std::size_t k = 0; k < rows->size(); ++k) {
        ASSERT_EQ(drawn[k], single.LotData((*rows)[k].table, (*rows)[k].row)) << i << " " << k;
      }
    }
  }

  ScriptedDraws draws;
  draws.Push(LOT_TABLE_LIST::L_D_10_3, 19);
  draws.Push(LOT_TABLE_LIST::L_D_11_2, 4);
  Lot forced(draws.Source());
  // Queues are kept per table: nothing waits for L_D_15_1, so the middle row gives 0, and the 4
  // still reaches L_D_11_2.
  EXPECT_EQ(forced.LotData(lookedUp), (std::array<std::uint32_t, 3>{19, 0, 4}));
  EXPECT_EQ(draws.Pending(), 0u);
}

// Upper critical value of the chi-square distribution (Wilson-Hilferty),
// z = 3.29 for p = 0.0005.
double ChiSquareCritical(int df) {
  // The result is k * (1 - a + z * sqrt(a))^3 with a = 2 / (9k). For df = 10, a is 0.0222 and its
  // root 0.149, so the bracket is 1.468 and the limit about 31.6. df must be at least 1, as it
  // divides.
  const double z = 3.29;
  const double k = df;
  const double a = 2.0 / (9.0 * k);
  return k * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

TEST(Lot, DrawsFollowTheWeightsOfEveryOutcomeTable) {
  constexpr int kDraws = 400000;
  // The fixed seed makes the run repeatable: a table passes or fails the same way each time
  // instead of failing by chance now and then.
  Lot lot(20261223u);
  for (std::uint32_t t = 0; t <= static_cast<std::uint32_t>(LOT_TABLE_LIST::L_D_16_2); ++t) {
    const auto table = static_cast<LOT_TABLE_LIST>(t);
    const auto& view = LotDataTable::DataResultTable[t];
    std::vector<int> counts(view.cols, 0);
    for (int i = 0; i < kDraws; ++i) ++counts[lot.LotData(table, 0)];

    double chi = 0.0;
    // Starts at -1 because the counts must add up to kDraws, which leaves one of them no freedom:
    // four weighted outcomes give df = 3.
    int df = -1;
    for (std::uint32_t c = 0; c < view.cols; ++c) {
      const double p = static_cast<double>(view.Weight(0, c)) / LotNumTable::DataLotTable[t];
      // An outcome without weight has no expected count to divide by, so it stays out of the sum
      // and is checked alone: a single draw of it is an error.
      if (p == 0.0) {
        EXPECT_EQ(counts[c], 0) << ToString(table) << " drew weightless outcome " << c;
        continue;
      }
      const double expected = p * kDraws;
      chi += (counts[c] - expected) * (counts[c] - expected) / expected;
      ++df;
    }
    EXPECT_LT(chi, ChiSquareCritical(df)) << ToString(table);
  }
}

TEST(Lot, DrawForOutcomeIsTheUpperEndOfTheOutcomesRange) {
  // Outcome 0 has weight 20, so its range ends at 20. The two zeros below mean that no draw gives
  // the outcome, which is unambiguous because draws start at 1.
  EXPECT_EQ(DrawForOutcome(LOT_TABLE_LIST::L_D_10_1, 0, 0), 20u);
  EXPECT_EQ(DrawForOutcome(LOT_TABLE_LIST::L_D_10_1, 0, 21), 256u);
  EXPECT_EQ(DrawForOutcome(LOT_TABLE_LIST::L_D_12_1, 0, 15), 0u);  // weight 0
  EXPECT_EQ(DrawForOutcome(LOT_TABLE_LIST::L_D_10_1, 4, 0), 0u);   // no such row
}

}  // namespace
}  // namespace tomira
