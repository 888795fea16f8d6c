// Weights of the 32 lottery tables. Each table is written as it is designed:
// row ranges with their non-zero outcome:weight pairs. Rows that are not
// listed put the whole total on outcome 0 (they are never drawn). The tables
// are expanded to dense rows at compile time and every row is checked to sum
// to its table's total.
#include "outcome/lot_tables.hpp"

#include <array>
#include <cstddef>

namespace tomira::VRN006_LotData::TableData {
namespace {

// One outcome:weight pair of a row. The outcome is the column index in the dense row, and the
// weight is how many of the table's draws give it. The pair {0, 0} has no effect on a row, and
// Expand relies on that because short rows leave such pairs at the end of their list.
struct Entry {
  std::uint32_t outcome;
  std::uint32_t weight;
};

// Enough room for the widest row (22 stop cells).
struct RowRange {
  // Both ends are inclusive and all rows between them get the same entries: {11, 12, ...} fills
  // two rows, {0, 0, ...} fills one.
  std::uint32_t first;
  // Must stay below the table's row count. A higher row would index past the dense array, which
  // constant evaluation rejects, so the table would not compile. A last row below the first fills
  // nothing and leaves the rows at their default.
  std::uint32_t last;
  // Rows with fewer than 22 pairs leave the rest value-initialized to {0, 0}. A 23rd pair does not
  // compile.
  std::array<Entry, 22> entries;
};

// Builds the dense row-major table in two passes: first every row gets its default, then each
// range overwrites the rows it names. Rows and Cols are given by the caller and N is deduced from
// the list. An N larger than the number of listed ranges adds an empty range {0, 0}, which wipes
// row 0 and makes the later sum check fail.
template <std::size_t Rows, std::size_t Cols, std::size_t N>
constexpr std::array<std::uint32_t, Rows * Cols> Expand(std::uint32_t total, const std::array<RowRange, N>& ranges) {
  // The zero fill matters beyond initialization: the default rows below set only column 0 and
  // count on the other columns being 0.
  std::array<std::uint32_t, Rows * Cols> dense{};
  // The default keeps unlisted rows complete, so they pass the sum check too and any draw on them
  // gives outcome 0.
  for (std::size_t r = 0; r < Rows; ++r) dense[r * Cols] = total;
  // Ranges are applied in list order. If two of them named the same row, the later one would
  // replace the earlier one completely, not add to it.
  for (const RowRange& range : ranges) {
    // The bound is <= because last belongs to the range.
    for (std::uint32_t r = range.first; r <= range.last; ++r) {
      // Removes the default from column 0 before the entries go in. Without this, row 0 of
      // L_D_10_1 would sum to 256 + 256 = 512 and fail its check.
      for (std::size_t c = 0; c < Cols; ++c) dense[r * Cols + c] = 0;
      // The addition is needed because of the unused {0, 0} pairs: they add nothing to column 0,
      // whereas an assignment would erase a weight already stored there. In L_D_13_1, 18 such
      // pairs follow the four real ones and outcome 0 keeps its 58919. An outcome of Cols or more
      // would land in another row or past the array; the row it was meant for then lacks that
      // weight and fails the sum check.
      for (const Entry& e : range.entries) dense[r * Cols + e.outcome] += e.weight;
    }
  }
  // Since callers store the result in a constexpr variable, all of this work is done by the
  // compiler and a bad index is a build error.
  return dense;
}

// Running sums of each row: outcome i covers draws (cum[i-1], cum[i]].
template <std::size_t Rows, std::size_t Cols>
constexpr std::array<std::uint32_t, Rows * Cols> Cumulate(const std::array<std::uint32_t, Rows * Cols>& dense) {
  // Same row-major layout as the dense table, so one offset, row * Cols, serves both.
  std::array<std::uint32_t, Rows * Cols> cum{};
  for (std::size_t r = 0; r < Rows; ++r) {
    // Restarts for each row, which makes the running sums relative to the row and lets
    // OutcomeForDraw compare them directly with a draw that starts at 1.
    std::uint32_t sum = 0;
    // The sum is advanced first and then stored, so each cell includes its own weight. Row 0 of
    // L_D_13_1 becomes 58919, 65472, 65528, 65536 and then 65536 to the end: a draw of 58919 still
    // gives outcome 0, and 58920 gives outcome 1. An outcome with weight 0 repeats the sum before
    // it, so its interval is empty and no draw can reach it.
    for (std::size_t c = 0; c < Cols; ++c) cum[r * Cols + c] = sum += dense[r * Cols + c];
  }
  // Each row never decreases from left to right. OutcomeForDraw needs that, because it takes the
  // number of sums below the draw as the outcome index.
  return cum;
}

// One past the last column that has weight in any row.
template <std::size_t Rows, std::size_t Cols>
constexpr std::uint32_t UsedCols(const std::array<std::uint32_t, Rows * Cols>& dense) {
  // The result covers the whole table, not one row. It ends up at least 1 for a table with a
  // positive total, since each row that sums to it has weight somewhere.
  std::uint32_t used = 0;
  for (std::size_t r = 0; r < Rows; ++r) {
    for (std::size_t c = 0; c < Cols; ++c) {
      // Storing c + 1 turns the last used index into a count. L_D_50_1 is 19 columns wide but its
      // highest outcome with weight is 16, so this gives 17.
      if (dense[r * Cols + c] != 0 && c + 1 > used) used = static_cast<std::uint32_t>(c + 1);
    }
  }
  // OutcomeForDraw stops at this column but still steps from row to row by the full width. Nothing
  // is lost by stopping early, because each row has reached its total by then: the 62-column
  // tables are searched over 22 columns only.
  return used;
}

// The compile-time guard behind each table. It compares with the total written next to the table,
// while Lot::LotData takes its draw range from LotNumTable::DataLotTable, so the two numbers have
// to be changed together. A larger range there would produce draws beyond the last running sum,
// which OutcomeForDraw turns into outcome 0.
template <std::size_t Rows, std::size_t Cols>
constexpr bool RowsSumTo(const std::array<std::uint32_t, Rows * Cols>& dense, std::uint32_t total) {
  // Rows that are not listed are checked as well; they pass through the default that Expand gave
  // them.
  for (std::size_t r = 0; r < Rows; ++r) {
    // The sum is 64 bits wide so that large weights cannot wrap around to the expected total by
    // accident.
    std::uint64_t sum = 0;
    for (std::size_t c = 0; c < Cols; ++c) sum += dense[r * Cols + c];
    // Too little is as wrong as too much: missing weight would go to outcome 0 through the
    // fallback in OutcomeForDraw, and surplus weight would make the last outcomes too rare or
    // unreachable.
    if (sum != total) return false;
  }
  // With every row equal to the total, each draw from 1 to the total falls into exactly one
  // outcome's interval.
  return true;
}

// L_D_10_1: 4 x 62, total 256
constexpr std::size_t kL_D_10_1Rows = 4, kL_D_10_1Cols = 62;
// Only row 0 is listed, so rows 1 to 3 give outcome 0. Of the 62 columns, 0 to 21 have weight:
// draws 1 to 20 give outcome 0, 21 to 30 give outcome 1, and 247 to 256 give outcome 21. The
// literal 4 and 62 repeat the two constants above, which are used again for the view in
// DataResultTable, so a change of size has to be made in both places.
constexpr auto kL_D_10_1 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 20}, {1, 10}, {2, 20}, {3, 10}, {4, 20}, {5, 10}, {6, 15}, {7, 10}, {8, 20}, {9, 10}, {10, 12}, {11, 10}, {12, 20}, {13, 10}, {14, 15}, {15, 10}, {16, 4}, {17, 4}, {18, 8}, {19, 4}, {20, 4}, {21, 10}}}},
}});
// Changing one weight means taking the same amount from another outcome of the row, or the build
// stops here.
static_assert(RowsSumTo<4, 62>(kL_D_10_1, 256));
// Derived from the dense table, so an edited weight reaches the running sums without a second
// edit.
constexpr auto kL_D_10_1Cum = Cumulate<4, 62>(kL_D_10_1);

// L_D_10_2: 4 x 62, total 256
constexpr std::size_t kL_D_10_2Rows = 4, kL_D_10_2Cols = 62;
// Also 22 outcomes in row 0, but with other weights. Outcome 0 has 14 of 256 draws here against 20
// in L_D_10_1.
constexpr auto kL_D_10_2 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 14}, {1, 14}, {2, 10}, {3, 10}, {4, 10}, {5, 14}, {6, 14}, {7, 14}, {8, 14}, {9, 14}, {10, 14}, {11, 14}, {12, 14}, {13, 14}, {14, 14}, {15, 10}, {16, 7}, {17, 6}, {18, 12}, {19, 6}, {20, 7}, {21, 10}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_10_2, 256));
constexpr auto kL_D_10_2Cum = Cumulate<4, 62>(kL_D_10_2);

// L_D_10_3: 4 x 62, total 256
constexpr std::size_t kL_D_10_3Rows = 4, kL_D_10_3Cols = 62;
// Outcomes 0 to 15 alternate between 13 and 12, which makes 200 of the 256 draws; outcomes 16 to
// 21 share the other 56.
constexpr auto kL_D_10_3 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 13}, {1, 12}, {2, 13}, {3, 12}, {4, 13}, {5, 12}, {6, 13}, {7, 12}, {8, 13}, {9, 12}, {10, 13}, {11, 12}, {12, 13}, {13, 12}, {14, 13}, {15, 12}, {16, 8}, {17, 8}, {18, 12}, {19, 8}, {20, 8}, {21, 12}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_10_3, 256));
constexpr auto kL_D_10_3Cum = Cumulate<4, 62>(kL_D_10_3);

// L_D_10_4: 4 x 62, total 256
constexpr std::size_t kL_D_10_4Rows = 4, kL_D_10_4Cols = 62;
// Outcomes 16 to 20 together have 31 draws (6 + 6 + 7 + 6 + 6), and the other 17 outcomes share
// the remaining 225.
constexpr auto kL_D_10_4 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 12}, {1, 15}, {2, 11}, {3, 11}, {4, 11}, {5, 15}, {6, 12}, {7, 15}, {8, 12}, {9, 15}, {10, 12}, {11, 15}, {12, 12}, {13, 15}, {14, 12}, {15, 15}, {16, 6}, {17, 6}, {18, 7}, {19, 6}, {20, 6}, {21, 15}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_10_4, 256));
constexpr auto kL_D_10_4Cum = Cumulate<4, 62>(kL_D_10_4);

// L_D_10_5: 4 x 62, total 256
constexpr std::size_t kL_D_10_5Rows = 4, kL_D_10_5Cols = 62;
// Outcomes 0 to 15 alternate between 12 and 14 for 208 draws, which leaves 48 for outcomes 16 to
// 21.
constexpr auto kL_D_10_5 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 12}, {1, 14}, {2, 12}, {3, 14}, {4, 12}, {5, 14}, {6, 12}, {7, 14}, {8, 12}, {9, 14}, {10, 12}, {11, 14}, {12, 12}, {13, 14}, {14, 12}, {15, 14}, {16, 6}, {17, 6}, {18, 10}, {19, 6}, {20, 6}, {21, 14}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_10_5, 256));
constexpr auto kL_D_10_5Cum = Cumulate<4, 62>(kL_D_10_5);

// L_D_11_1: 4 x 62, total 256
constexpr std::size_t kL_D_11_1Rows = 4, kL_D_11_1Cols = 62;
// Outcomes 17 and 19 are the heaviest with 20 draws each. The first 16 outcomes alternate between
// 12 and 10 and take 176 draws.
constexpr auto kL_D_11_1 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 12}, {1, 10}, {2, 12}, {3, 10}, {4, 12}, {5, 10}, {6, 12}, {7, 10}, {8, 12}, {9, 10}, {10, 12}, {11, 10}, {12, 12}, {13, 10}, {14, 12}, {15, 10}, {16, 10}, {17, 20}, {18, 10}, {19, 20}, {20, 10}, {21, 10}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_11_1, 256));
constexpr auto kL_D_11_1Cum = Cumulate<4, 62>(kL_D_11_1);

// L_D_11_2: 4 x 62, total 256
constexpr std::size_t kL_D_11_2Rows = 4, kL_D_11_2Cols = 62;
// Here the weight of 20 sits on outcomes 16 and 20 instead. L_D_11_4 holds the same weights in an
// array of its own, so an edit to one does not reach the other.
constexpr auto kL_D_11_2 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 10}, {1, 10}, {2, 14}, {3, 14}, {4, 14}, {5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 20}, {17, 12}, {18, 10}, {19, 12}, {20, 20}, {21, 10}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_11_2, 256));
constexpr auto kL_D_11_2Cum = Cumulate<4, 62>(kL_D_11_2);

// L_D_11_3: 4 x 62, total 256
constexpr std::size_t kL_D_11_3Rows = 4, kL_D_11_3Cols = 62;
// L_D_11_5 repeats these weights and is likewise stored separately.
constexpr auto kL_D_11_3 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 10}, {1, 12}, {2, 10}, {3, 12}, {4, 10}, {5, 12}, {6, 10}, {7, 12}, {8, 10}, {9, 12}, {10, 10}, {11, 12}, {12, 10}, {13, 12}, {14, 10}, {15, 12}, {16, 10}, {17, 20}, {18, 10}, {19, 20}, {20, 10}, {21, 10}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_11_3, 256));
constexpr auto kL_D_11_3Cum = Cumulate<4, 62>(kL_D_11_3);

// L_D_11_4: 4 x 62, total 256
constexpr std::size_t kL_D_11_4Rows = 4, kL_D_11_4Cols = 62;
// Equal to L_D_11_2 pair by pair.
constexpr auto kL_D_11_4 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 10}, {1, 10}, {2, 14}, {3, 14}, {4, 14}, {5, 10}, {6, 10}, {7, 10}, {8, 10}, {9, 10}, {10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 20}, {17, 12}, {18, 10}, {19, 12}, {20, 20}, {21, 10}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_11_4, 256));
constexpr auto kL_D_11_4Cum = Cumulate<4, 62>(kL_D_11_4);

// L_D_11_5: 4 x 62, total 256
constexpr std::size_t kL_D_11_5Rows = 4, kL_D_11_5Cols = 62;
// Equal to L_D_11_3 pair by pair.
constexpr auto kL_D_11_5 = Expand<4, 62>(256, std::array<RowRange, 1>{{
    {0, 0, {{{0, 10}, {1, 12}, {2, 10}, {3, 12}, {4, 10}, {5, 12}, {6, 10}, {7, 12}, {8, 10}, {9, 12}, {10, 10}, {11, 12}, {12, 10}, {13, 12}, {14, 10}, {15, 12}, {16, 10}, {17, 20}, {18, 10}, {19, 20}, {20, 10}, {21, 10}}}},
}});
static_assert(RowsSumTo<4, 62>(kL_D_11_5, 256));
constexpr auto kL_D_11_5Cum = Cumulate<4, 62>(kL_D_11_5);

// L_D_12_1: 4 x 17, total 1024
constexpr std::size_t kL_D_12_1Rows = 4, kL_D_12_1Cols = 17;
// Outcomes 4, 6 and 11 have 200 draws each, 600 of the 1024 together, while outcome 0 has only
// draws 1 to 5. The used width is 15, so OutcomeForDraw counts twelve columns in groups of four
// and the last three one at a time.
constexpr auto kL_D_12_1 = Expand<4, 17>(1024, std::array<RowRange, 1>{{
    {0, 0, {{{0, 5}, {1, 50}, {2, 100}, {3, 7}, {4, 200}, {5, 10}, {6, 200}, {7, 50}, {8, 15}, {9, 50}, {10, 7}, {11, 200}, {12, 10}, {13, 20}, {14, 100}}}},
}});
static_assert(RowsSumTo<4, 17>(kL_D_12_1, 1024));
constexpr auto kL_D_12_1Cum = Cumulate<4, 17>(kL_D_12_1);

// L_D_13_1: 4 x 7, total 65536
constexpr std::size_t kL_D_13_1Rows = 4, kL_D_13_1Cols = 7;
// The larger total allows chances that a total of 1024 cannot express, since 1 in 1024 is its
// smallest step. Outcome 3 has 8 of 65536 draws, which is 1 in 8192, and is reached only by draws
// 65529 to 65536.
constexpr auto kL_D_13_1 = Expand<4, 7>(65536, std::array<RowRange, 1>{{
    {0, 0, {{{0, 58919}, {1, 6553}, {2, 56}, {3, 8}}}},
}});
static_assert(RowsSumTo<4, 7>(kL_D_13_1, 65536));
constexpr auto kL_D_13_1Cum = Cumulate<4, 7>(kL_D_13_1);

// L_D_15_1: 4 x 7, total 1024
constexpr std::size_t kL_D_15_1Rows = 4, kL_D_15_1Cols = 7;
// An even choice: draws 1 to 512 give outcome 0 and 513 to 1024 give outcome 1. The four tables
// that follow have the same weights but are separate arrays, so each can be tuned alone.
constexpr auto kL_D_15_1 = Expand<4, 7>(1024, std::array<RowRange, 1>{{
    {0, 0, {{{0, 512}, {1, 512}}}},
}});
static_assert(RowsSumTo<4, 7>(kL_D_15_1, 1024));
constexpr auto kL_D_15_1Cum = Cumulate<4, 7>(kL_D_15_1);

// L_D_15_2: 4 x 7, total 1024
constexpr std::size_t kL_D_15_2Rows = 4, kL_D_15_2Cols = 7;
constexpr auto kL_D_15_2 = Expand<4, 7>(1024, std::array<RowRange, 1>{{
    {0, 0, {{{0, 512}, {1, 512}}}},
}});
static_assert(RowsSumTo<4, 7>(kL_D_15_2, 1024));
constexpr auto kL_D_15_2Cum = Cumulate<4, 7>(kL_D_15_2);

// L_D_15_3: 4 x 7, total 1024
constexpr std::size_t kL_D_15_3Rows = 4, kL_D_15_3Cols = 7;
constexpr auto kL_D_15_3 = Expand<4, 7>(1024, std::array<RowRange, 1>{{
    {0, 0, {{{0, 512}, {1, 512}}}},
}});
static_assert(RowsSumTo<4, 7>(kL_D_15_3, 1024));
constexpr auto kL_D_15_3Cum = Cumulate<4, 7>(kL_D_15_3);

// L_D_15_4: 4 x 7, total 1024
constexpr std::size_t kL_D_15_4Rows = 4, kL_D_15_4Cols = 7;
constexpr auto kL_D_15_4 = Expand<4, 7>(1024, std::array<RowRange, 1>{{
    {0, 0, {{{0, 512}, {1, 512}}}},
}});
static_assert(RowsSumTo<4, 7>(kL_D_15_4, 1024));
constexpr auto kL_D_15_4Cum = Cumulate<4, 7>(kL_D_15_4);

// L_D_15_5: 4 x 7, total 1024
constexpr std::size_t kL_D_15_5Rows = 4, kL_D_15_5Cols = 7;
constexpr auto kL_D_15_5 = Expand<4, 7>(1024, std::array<RowRange, 1>{{
    {0, 0, {{{0, 512}, {1, 512}}}},
}});
static_assert(RowsSumTo<4, 7>(kL_D_15_5, 1024));
constexpr auto kL_D_15_5Cum = Cumulate<4, 7>(kL_D_15_5);

// L_D_16_1: 4 x 7, total 1024
constexpr std::size_t kL_D_16_1Rows = 4, kL_D_16_1Cols = 7;
// Three to one for outcome 0: only draws 769 to 1024 give outcome 1. L_D_16_2 has the same weights
// in its own array.
constexpr auto kL_D_16_1 = Expand<4, 7>(1024, std::array<RowRange, 1>{{
    {0, 0, {{{0, 768}, {1, 256}}}},
}});
static_assert(RowsSumTo<4, 7>(kL_D_16_1, 1024));
constexpr auto kL_D_16_1Cum = Cumulate<4, 7>(kL_D_16_1);

// L_D_16_2: 4 x 7, total 1024
constexpr std::size_t kL_D_16_2Rows = 4, kL_D_16_2Cols = 7;
constexpr auto kL_D_16_2 = Expand<4, 7>(1024, std::array<RowRange, 1>{{
    {0, 0, {{{0, 768}, {1, 256}}}},
}});
static_assert(RowsSumTo<4, 7>(kL_D_16_2, 1024));
constexpr auto kL_D_16_2Cum = Cumulate<4, 7>(kL_D_16_2);

// L_D_50_1: 64 x 19, total 1024
constexpr std::size_t kL_D_50_1Rows = 64, kL_D_50_1Cols = 19;
// Rows 0 to 61 are all listed, two pairs of them merged (11 to 12 and 16 to 17); rows 62 and 63
// keep the default. Rows 0 to 39 omit outcome 0, so it has weight 0 there and draw 1 goes to the
// first listed outcome. In row 0 the outcomes before 8 take 120 draws, so outcome 8 covers 121 to
// 920. In row 61 only draws 1022, 1023 and 1024 leave outcome 0, giving 9, 10 and 12.
constexpr auto kL_D_50_1 = Expand<64, 19>(1024, std::array<RowRange, 60>{{
    {0, 0, {{{1, 20}, {2, 20}, {3, 40}, {4, 40}, {8, 800}, {9, 20}, {10, 20}, {11, 20}, {12, 20}, {15, 24}}}},
    {1, 1, {{{2, 23}, {3, 46}, {4, 46}, {8, 800}, {9, 23}, {10, 23}, {11, 23}, {12, 23}, {15, 17}}}},
    {2, 2, {{{1, 20}, {2, 20}, {3, 40}, {4, 40}, {8, 800}, {9, 20}, {10, 20}, {11, 20}, {12, 20}, {15, 24}}}},
    {3, 3, {{{2, 23}, {3, 46}, {4, 46}, {8, 800}, {9, 23}, {10, 23}, {11, 23}, {12, 23}, {15, 17}}}},
    {4, 4, {{{1, 94}, {2, 93}, {3, 186}, {4, 186}, {9, 93}, {10, 93}, {11, 93}, {12, 93}, {15, 93}}}},
    {5, 5, {{{2, 106}, {3, 255}, {4, 153}, {9, 102}, {10, 102}, {11, 102}, {12, 102}, {15, 102}}}},
    {6, 6, {{{1, 94}, {2, 93}, {3, 186}, {4, 186}, {9, 93}, {10, 93}, {11, 93}, {12, 93}, {15, 93}}}},
    {7, 7, {{{2, 106}, {3, 255}, {4, 153}, {9, 102}, {10, 102}, {11, 102}, {12, 102}, {15, 102}}}},
    {8, 8, {{{1, 94}, {2, 93}, {3, 186}, {4, 186}, {9, 93}, {10, 93}, {11, 93}, {12, 93}, {15, 93}}}},
    {9, 9, {{{2, 106}, {3, 255}, {4, 153}, {9, 102}, {10, 102}, {11, 102}, {12, 102}, {15, 102}}}},
    {10, 10, {{{1, 94}, {2, 93}, {3, 186}, {4, 186}, {9, 93}, {10, 93}, {11, 93}, {12, 93}, {15, 93}}}},
    {11, 12, {{{2, 106}, {3, 255}, {4, 153}, {9, 102}, {10, 102}, {11, 102}, {12, 102}, {15, 102}}}},
    {13, 13, {{{2, 106}, {3, 306}, {4, 204}, {9, 102}, {10, 102}, {11, 102}, {12, 102}}}},
    {14, 14, {{{1, 94}, {2, 93}, {3, 186}, {4, 186}, {5, 93}, {9, 93}, {10, 93}, {11, 93}, {12, 93}}}},
    {15, 15, {{{1, 94}, {2, 93}, {3, 279}, {4, 186}, {9, 93}, {10, 93}, {11, 93}, {12, 93}}}},
    {16, 17, {{{2, 106}, {3, 306}, {4, 204}, {9, 102}, {10, 102}, {11, 102}, {12, 102}}}},
    {18, 18, {{{3, 256}, {4, 256}, {5, 256}, {11, 256}}}},
    {19, 19, {{{3, 384}, {4, 384}, {11, 256}}}},
    {20, 20, {{{3, 256}, {4, 256}, {5, 256}, {11, 256}}}},
    {21, 21, {{{3, 384}, {4, 384}, {11, 256}}}},
    {22, 22, {{{3, 256}, {4, 256}, {5, 256}, {11, 256}}}},
    {23, 23, {{{3, 384}, {4, 384}, {11, 256}}}},
    {24, 24, {{{1, 250}, {2, 250}, {3, 60}, {4, 60}, {6, 149}, {9, 60}, {10, 60}, {11, 60}, {12, 60}, {16, 15}}}},
    {25, 25, {{{2, 279}, {3, 80}, {4, 80}, {5, 250}, {9, 80}, {10, 80}, {11, 80}, {12, 80}, {16, 15}}}},
    {26, 26, {{{2, 164}, {3, 100}, {4, 200}, {9, 100}, {10, 100}, {11, 100}, {12, 100}, {16, 160}}}},
    {27, 27, {{{2, 309}, {3, 100}, {4, 200}, {9, 100}, {10, 100}, {11, 100}, {12, 100}, {16, 15}}}},
    {28, 28, {{{2, 250}, {3, 100}, {4, 100}, {6, 159}, {9, 100}, {10, 100}, {11, 100}, {12, 100}, {16, 15}}}},
    {29, 29, {{{2, 279}, {3, 80}, {4, 80}, {5, 250}, {9, 80}, {10, 80}, {11, 80}, {12, 80}, {16, 15}}}},
    {30, 30, {{{2, 164}, {3, 100}, {4, 200}, {9, 100}, {10, 100}, {11, 100}, {12, 100}, {16, 160}}}},
    {31, 31, {{{2, 309}, {3, 100}, {4, 200}, {9, 100}, {10, 100}, {11, 100}, {12, 100}, {16, 15}}}},
    {32, 32, {{{6, 109}, {9, 300}, {10, 300}, {12, 300}, {16, 15}}}},
    {33, 33, {{{5, 109}, {9, 300}, {10, 300}, {12, 300}, {16, 15}}}},
    {34, 34, {{{2, 24}, {9, 260}, {10, 270}, {12, 270}, {16, 200}}}},
    {35, 35, {{{9, 336}, {10, 336}, {12, 337}, {16, 15}}}},
    {36, 36, {{{3, 120}, {4, 300}, {6, 109}, {9, 120}, {10, 120}, {11, 120}, {12, 120}, {16, 15}}}},
    {37, 37, {{{3, 120}, {4, 200}, {5, 104}, {9, 100}, {10, 100}, {11, 100}, {12, 100}, {16, 200}}}},
    {38, 38, {{{2, 24}, {3, 120}, {4, 300}, {9, 120}, {10, 120}, {11, 120}, {12, 120}, {16, 100}}}},
    {39, 39, {{{3, 150}, {4, 299}, {9, 140}, {10, 140}, {11, 140}, {12, 140}, {16, 15}}}},
    {40, 40, {{{0, 503}, {1, 86}, {2, 80}, {6, 85}, {9, 85}, {10, 85}, {12, 85}, {16, 15}}}},
    {41, 41, {{{0, 549}, {2, 40}, {9, 85}, {10, 85}, {12, 85}, {16, 180}}}},
    {42, 42, {{{0, 754}, {9, 85}, {10, 85}, {12, 85}, {16, 15}}}},
    {43, 43, {{{0, 645}, {6, 85}, {9, 93}, {10, 93}, {12, 93}, {16, 15}}}},
    {44, 44, {{{0, 569}, {2, 40}, {9, 85}, {10, 85}, {12, 85}, {16, 160}}}},
    {45, 45, {{{0, 754}, {9, 85}, {10, 85}, {12, 85}, {16, 15}}}},
    {46, 46, {{{0, 645}, {6, 85}, {9, 93}, {10, 93}, {12, 93}, {16, 15}}}},
    {47, 47, {{{0, 629}, {9, 85}, {10, 85}, {12, 85}, {16, 140}}}},
    {48, 48, {{{0, 730}, {9, 93}, {10, 93}, {12, 93}, {16, 15}}}},
    {49, 49, {{{0, 415}, {2, 80}, {9, 93}, {10, 93}, {12, 93}, {16, 250}}}},
    {50, 50, {{{0, 730}, {9, 93}, {10, 93}, {12, 93}, {16, 15}}}},
    {51, 51, {{{0, 520}, {9, 93}, {10, 93}, {12, 93}, {16, 225}}}},
    {52, 52, {{{0, 754}, {9, 85}, {10, 85}, {12, 85}, {16, 15}}}},
    {53, 53, {{{0, 569}, {9, 85}, {10, 85}, {12, 85}, {16, 200}}}},
    {54, 54, {{{0, 754}, {9, 85}, {10, 85}, {12, 85}, {16, 15}}}},
    {55, 55, {{{0, 545}, {2, 20}, {9, 93}, {10, 93}, {12, 93}, {16, 180}}}},
    {56, 56, {{{0, 730}, {9, 93}, {10, 93}, {12, 93}, {16, 15}}}},
    {57, 57, {{{0, 585}, {9, 93}, {10, 93}, {12, 93}, {16, 160}}}},
    {58, 58, {{{0, 754}, {9, 85}, {10, 85}, {12, 85}, {16, 15}}}},
    {59, 59, {{{0, 629}, {9, 85}, {10, 85}, {12, 85}, {16, 140}}}},
    {60, 60, {{{0, 754}, {9, 85}, {10, 85}, {12, 85}, {16, 15}}}},
    {61, 61, {{{0, 1021}, {9, 1}, {10, 1}, {12, 1}}}},
}});
// With 64 rows edited by hand this check matters most here, but it proves only the sums: a weight
// placed on the wrong outcome or row still passes.
static_assert(RowsSumTo<64, 19>(kL_D_50_1, 1024));
constexpr auto kL_D_50_1Cum = Cumulate<64, 19>(kL_D_50_1);

// L_D_50_1_2: 60 x 19, total 1024
constexpr std::size_t kL_D_50_1_2Rows = 60, kL_D_50_1_2Cols = 19;
// Shorter than L_D_50_1: it has 60 rows, so row 60 or 61 is valid there but makes Lot::LotData log
// a message and return 0 here. Where five outcomes share a row evenly, 1024 does not divide by 5,
// so outcome 1 gets 204 and the other four 205. Row 24 is written out although it equals the
// default that rows 25 to 59 receive.
constexpr auto kL_D_50_1_2 = Expand<60, 19>(1024, std::array<RowRange, 17>{{
    {0, 0, {{{1, 204}, {2, 205}, {4, 205}, {11, 205}, {15, 205}}}},
    {1, 1, {{{2, 256}, {4, 256}, {11, 256}, {15, 256}}}},
    {2, 2, {{{1, 204}, {2, 205}, {4, 205}, {11, 205}, {15, 205}}}},
    {3, 3, {{{2, 256}, {4, 256}, {11, 256}, {15, 256}}}},
    {4, 4, {{{1, 204}, {2, 205}, {4, 205}, {11, 205}, {15, 205}}}},
    {5, 5, {{{2, 256}, {4, 256}, {11, 256}, {15, 256}}}},
    {6, 6, {{{1, 204}, {2, 205}, {4, 205}, {11, 205}, {15, 205}}}},
    {7, 7, {{{2, 256}, {4, 256}, {11, 256}, {15, 256}}}},
    {8, 8, {{{1, 204}, {2, 205}, {4, 205}, {11, 205}, {15, 205}}}},
    {9, 9, {{{2, 256}, {4, 256}, {11, 256}, {15, 256}}}},
    {10, 10, {{{1, 204}, {2, 205}, {4, 205}, {11, 205}, {15, 205}}}},
    {11, 12, {{{2, 256}, {4, 256}, {11, 256}, {15, 256}}}},
    {13, 13, {{{2, 256}, {4, 384}, {11, 384}}}},
    {14, 15, {{{1, 256}, {2, 256}, {4, 256}, {11, 256}}}},
    {16, 17, {{{2, 256}, {4, 384}, {11, 384}}}},
    {18, 23, {{{4, 512}, {11, 512}}}},
    {24, 24, {{{0, 1024}}}},
}});
static_assert(RowsSumTo<60, 19>(kL_D_50_1_2, 1024));
constexpr auto kL_D_50_1_2Cum = Cumulate<60, 19>(kL_D_50_1_2);

// L_D_50_2: 20 x 8, total 1024
constexpr std::size_t kL_D_50_2Rows = 20, kL_D_50_2Cols = 8;
// Outcomes 4 and 5 have equal weights in every listed row, from 256 each in rows 8 and 9 down to 1
// each in row 17. In rows 0 to 7 the draws split as 1 to 448 for outcome 0, up to 960 for 1, up to
// 992 for 4 and up to 1024 for 5. Rows 18 and 19 keep the default.
constexpr auto kL_D_50_2 = Expand<20, 8>(1024, std::array<RowRange, 10>{{
    {0, 7, {{{0, 448}, {1, 512}, {4, 32}, {5, 32}}}},
    {8, 9, {{{0, 512}, {4, 256}, {5, 256}}}},
    {10, 10, {{{0, 480}, {2, 512}, {4, 16}, {5, 16}}}},
    {11, 11, {{{0, 896}, {4, 64}, {5, 64}}}},
    {12, 12, {{{0, 768}, {4, 128}, {5, 128}}}},
    {13, 13, {{{0, 736}, {2, 256}, {4, 16}, {5, 16}}}},
    {14, 14, {{{0, 1008}, {4, 8}, {5, 8}}}},
    {15, 15, {{{0, 992}, {4, 16}, {5, 16}}}},
    {16, 16, {{{0, 1008}, {4, 8}, {5, 8}}}},
    {17, 17, {{{0, 1006}, {2, 16}, {4, 1}, {5, 1}}}},
}});
static_assert(RowsSumTo<20, 8>(kL_D_50_2, 1024));
constexpr auto kL_D_50_2Cum = Cumulate<20, 8>(kL_D_50_2);

// L_D_50_3: 8 x 10, total 1024
constexpr std::size_t kL_D_50_3Rows = 8, kL_D_50_3Cols = 10;
// A choice between outcomes 0 and 6 only. Outcome 6 is certain in rows 0 to 2, then drops to 512,
// 256 and 16 draws; rows 6 and 7 are left at outcome 0.
constexpr auto kL_D_50_3 = Expand<8, 10>(1024, std::array<RowRange, 4>{{
    {0, 2, {{{6, 1024}}}},
    {3, 3, {{{0, 512}, {6, 512}}}},
    {4, 4, {{{0, 768}, {6, 256}}}},
    {5, 5, {{{0, 1008}, {6, 16}}}},
}});
static_assert(RowsSumTo<8, 10>(kL_D_50_3, 1024));
constexpr auto kL_D_50_3Cum = Cumulate<8, 10>(kL_D_50_3);

// L_D_60_1: 64 x 8, total 1024
constexpr std::size_t kL_D_60_1Rows = 64, kL_D_60_1Cols = 8;
// The row decides which outcome competes with 0 at even odds: 3 in rows 0 to 17 and 2 in rows 24
// to 39. The remaining rows give 0 whatever the draw.
constexpr auto kL_D_60_1 = Expand<64, 8>(1024, std::array<RowRange, 4>{{
    {0, 17, {{{0, 512}, {3, 512}}}},
    {18, 23, {{{0, 1024}}}},
    {24, 39, {{{0, 512}, {2, 512}}}},
    {40, 61, {{{0, 1024}}}},
}});
static_assert(RowsSumTo<64, 8>(kL_D_60_1, 1024));
constexpr auto kL_D_60_1Cum = Cumulate<64, 8>(kL_D_60_1);

// L_D_63_1: 64 x 9, total 1024
constexpr std::size_t kL_D_63_1Rows = 64, kL_D_63_1Cols = 9;
// Only rows 14, 25 and 29 can give anything but 0, and rows 25 and 29 cannot give 0 at all. Row 25
// splits 1024 three ways, so outcome 4 takes the odd draw: 1 to 342 give 4, 343 to 683 give 5 and
// 684 to 1024 give 6.
constexpr auto kL_D_63_1 = Expand<64, 9>(1024, std::array<RowRange, 7>{{
    {0, 13, {{{0, 1024}}}},
    {14, 14, {{{0, 512}, {1, 512}}}},
    {15, 24, {{{0, 1024}}}},
    {25, 25, {{{4, 342}, {5, 341}, {6, 341}}}},
    {26, 28, {{{0, 1024}}}},
    {29, 29, {{{2, 512}, {3, 512}}}},
    {30, 61, {{{0, 1024}}}},
}});
static_assert(RowsSumTo<64, 9>(kL_D_63_1, 1024));
constexpr auto kL_D_63_1Cum = Cumulate<64, 9>(kL_D_63_1);

// L_D_70_1: 12 x 9, total 1024
constexpr std::size_t kL_D_70_1Rows = 12, kL_D_70_1Cols = 9;
// The chance of outcome 0 does not rise steadily with the row: it goes from 904 in row 2 to 968 in
// row 3 and back to 904 and 880 in rows 4 and 5. A neighbouring row is therefore no substitute for
// the right one. In row 9 draws 1022 and 1023 give outcome 1 and only 1024 gives 2.
constexpr auto kL_D_70_1 = Expand<12, 9>(1024, std::array<RowRange, 10>{{
    {0, 0, {{{0, 400}, {1, 16}, {2, 32}, {3, 64}, {4, 128}, {5, 256}, {6, 128}}}},
    {1, 1, {{{0, 744}, {1, 8}, {2, 16}, {3, 32}, {4, 64}, {5, 128}, {6, 32}}}},
    {2, 2, {{{0, 904}, {1, 8}, {2, 16}, {3, 32}, {4, 64}}}},
    {3, 3, {{{0, 968}, {1, 8}, {2, 16}, {3, 32}}}},
    {4, 4, {{{0, 904}, {1, 64}, {2, 32}, {3, 16}, {4, 8}}}},
    {5, 5, {{{0, 880}, {1, 16}, {2, 32}, {3, 64}, {4, 32}}}},
    {6, 6, {{{0, 952}, {1, 8}, {2, 16}, {3, 32}, {4, 16}}}},
    {7, 7, {{{0, 996}, {1, 16}, {2, 8}, {3, 4}}}},
    {8, 8, {{{0, 1017}, {1, 4}, {2, 2}, {3, 1}}}},
    {9, 9, {{{0, 1021}, {1, 2}, {2, 1}}}},
}});
static_assert(RowsSumTo<12, 9>(kL_D_70_1, 1024));
constexpr auto kL_D_70_1Cum = Cumulate<12, 9>(kL_D_70_1);

// L_D_70_2: 8 x 9, total 1024
constexpr std::size_t kL_D_70_2Rows = 8, kL_D_70_2Cols = 9;
// Every row gives outcome 0, so the used width is 1. Lot::LotData still takes a draw for it, which
// means that skipping such a call would shift the later draws of a seeded Lot.
constexpr auto kL_D_70_2 = Expand<8, 9>(1024, std::array<RowRange, 1>{{
    {0, 5, {{{0, 1024}}}},
}});
static_assert(RowsSumTo<8, 9>(kL_D_70_2, 1024));
constexpr auto kL_D_70_2Cum = Cumulate<8, 9>(kL_D_70_2);

// L_D_71_1: 28 x 7, total 1024
constexpr std::size_t kL_D_71_1Rows = 28, kL_D_71_1Cols = 7;
// In rows 0 to 7 outcomes 0 and 3 have equal weights, and so do 1 and 4, so each pair 0/1 and 3/4
// holds half of the draws. Outcome 2 has no weight anywhere. In rows 0 to 2, draws 1 to 128 give
// 0, 129 to 512 give 1, 513 to 640 give 3 and the rest give 4.
constexpr auto kL_D_71_1 = Expand<28, 7>(1024, std::array<RowRange, 7>{{
    {0, 2, {{{0, 128}, {1, 384}, {3, 128}, {4, 384}}}},
    {3, 3, {{{0, 480}, {1, 32}, {3, 480}, {4, 32}}}},
    {4, 4, {{{0, 256}, {1, 256}, {3, 256}, {4, 256}}}},
    {5, 5, {{{0, 448}, {1, 64}, {3, 448}, {4, 64}}}},
    {6, 6, {{{0, 496}, {1, 16}, {3, 496}, {4, 16}}}},
    {7, 7, {{{0, 512}, {3, 512}}}},
    {8, 23, {{{0, 1024}}}},
}});
static_assert(RowsSumTo<28, 7>(kL_D_71_1, 1024));
constexpr auto kL_D_71_1Cum = Cumulate<28, 7>(kL_D_71_1);

// L_D_75_1: 26 x 4, total 1024
constexpr std::size_t kL_D_75_1Rows = 26, kL_D_75_1Cols = 4;
// A yes-or-no table in which the weight of outcome 1 depends on the row alone. It is certain in
// rows 0 and 1, while in rows 3 and 7 only a draw of 1024 gives it. From row 15 on it cannot
// occur.
constexpr auto kL_D_75_1 = Expand<26, 4>(1024, std::array<RowRange, 14>{{
    {0, 1, {{{1, 1024}}}},
    {2, 2, {{{0, 512}, {1, 512}}}},
    {3, 3, {{{0, 1023}, {1, 1}}}},
    {4, 4, {{{0, 1008}, {1, 16}}}},
    {5, 5, {{{0, 1016}, {1, 8}}}},
    {6, 6, {{{0, 1020}, {1, 4}}}},
    {7, 7, {{{0, 1023}, {1, 1}}}},
    {8, 8, {{{0, 768}, {1, 256}}}},
    {9, 9, {{{0, 896}, {1, 128}}}},
    {10, 10, {{{0, 960}, {1, 64}}}},
    {11, 11, {{{0, 1008}, {1, 16}}}},
    {12, 12, {{{0, 992}, {1, 32}}}},
    {13, 14, {{{0, 1016}, {1, 8}}}},
    {15, 23, {{{0, 1024}}}},
}});
static_assert(RowsSumTo<26, 4>(kL_D_75_1, 1024));
constexpr auto kL_D_75_1Cum = Cumulate<26, 4>(kL_D_75_1);

// L_D_76_1: 28 x 4, total 1024
constexpr std::size_t kL_D_76_1Rows = 28, kL_D_76_1Cols = 4;
// Only rows 20 to 23 can give 1 or 2, and those are rows in which L_D_75_1 gives 0. In row 20,
// draws 1 to 128 give 0, 129 to 640 give 1 and 641 to 1024 give 2; outcome 2 then shrinks to 64
// and 16 draws and is gone in row 23.
constexpr auto kL_D_76_1 = Expand<28, 4>(1024, std::array<RowRange, 5>{{
    {0, 19, {{{0, 1024}}}},
    {20, 20, {{{0, 128}, {1, 512}, {2, 384}}}},
    {21, 21, {{{0, 448}, {1, 512}, {2, 64}}}},
    {22, 22, {{{0, 624}, {1, 384}, {2, 16}}}},
    {23, 23, {{{0, 768}, {1, 256}}}},
}});
static_assert(RowsSumTo<28, 4>(kL_D_76_1, 1024));
constexpr auto kL_D_76_1Cum = Cumulate<28, 4>(kL_D_76_1);

// L_D_80_1: 64 x 4, total 1024
constexpr std::size_t kL_D_80_1Rows = 64, kL_D_80_1Cols = 4;
// Thirteen single rows between 26 and 59 are even choices between 0 and 1, and all others give 0.
// Their spacing is irregular, every fourth row at first and every second row from 47 on, so the
// rows cannot be computed from a simple step.
constexpr auto kL_D_80_1 = Expand<64, 4>(1024, std::array<RowRange, 27>{{
    {0, 25, {{{0, 1024}}}},
    {26, 26, {{{0, 512}, {1, 512}}}},
    {27, 29, {{{0, 1024}}}},
    {30, 30, {{{0, 512}, {1, 512}}}},
    {31, 33, {{{0, 1024}}}},
    {34, 34, {{{0, 512}, {1, 512}}}},
    {35, 37, {{{0, 1024}}}},
    {38, 38, {{{0, 512}, {1, 512}}}},
    {39, 40, {{{0, 1024}}}},
    {41, 41, {{{0, 512}, {1, 512}}}},
    {42, 43, {{{0, 1024}}}},
    {44, 44, {{{0, 512}, {1, 512}}}},
    {45, 46, {{{0, 1024}}}},
    {47, 47, {{{0, 512}, {1, 512}}}},
    {48, 48, {{{0, 1024}}}},
    {49, 49, {{{0, 512}, {1, 512}}}},
    {50, 50, {{{0, 1024}}}},
    {51, 51, {{{0, 512}, {1, 512}}}},
    {52, 52, {{{0, 1024}}}},
    {53, 53, {{{0, 512}, {1, 512}}}},
    {54, 54, {{{0, 1024}}}},
    {55, 55, {{{0, 512}, {1, 512}}}},
    {56, 56, {{{0, 1024}}}},
    {57, 57, {{{0, 512}, {1, 512}}}},
    {58, 58, {{{0, 1024}}}},
    {59, 59, {{{0, 512}, {1, 512}}}},
    {60, 61, {{{0, 1024}}}},
}});
// The all-zero ranges between the even rows equal the default, so leaving one out would still pass
// this check and give the same table.
static_assert(RowsSumTo<64, 4>(kL_D_80_1, 1024));
constexpr auto kL_D_80_1Cum = Cumulate<64, 4>(kL_D_80_1);

// L_D_90_1: 64 x 4, total 1024
constexpr std::size_t kL_D_90_1Rows = 64, kL_D_90_1Cols = 4;
// Outcome 1 is possible in two rows only: with 512 draws in row 24 and with 256, draws 769 to
// 1024, in row 28.
constexpr auto kL_D_90_1 = Expand<64, 4>(1024, std::array<RowRange, 5>{{
    {0, 23, {{{0, 1024}}}},
    {24, 24, {{{0, 512}, {1, 512}}}},
    {25, 27, {{{0, 1024}}}},
    {28, 28, {{{0, 768}, {1, 256}}}},
    {29, 61, {{{0, 1024}}}},
}});
static_assert(RowsSumTo<64, 4>(kL_D_90_1, 1024));
constexpr auto kL_D_90_1Cum = Cumulate<64, 4>(kL_D_90_1);

}  // namespace

// Lot looks tables up by the numeric value of LOT_TABLE_LIST, so the lines must stand in the order
// of the enum; swapping two of them compiles and silently draws from the wrong table. Each view
// only points to its arrays, which have static storage and outlive every use. UsedCols is given
// the size constants, so it fails to compile if their product differs from the array's size, but
// exchanged rows and columns would pass. The weights and running sums are both plain integer
// pointers and must not be exchanged.
const std::array<TableView, kTableCount> LotDataTable::DataResultTable{{
    {kL_D_10_1Rows, kL_D_10_1Cols, kL_D_10_1.data(), kL_D_10_1Cum.data(), UsedCols<kL_D_10_1Rows, kL_D_10_1Cols>(kL_D_10_1)},
    {kL_D_10_2Rows, kL_D_10_2Cols, kL_D_10_2.data(), kL_D_10_2Cum.data(), UsedCols<kL_D_10_2Rows, kL_D_10_2Cols>(kL_D_10_2)},
    {kL_D_10_3Rows, kL_D_10_3Cols, kL_D_10_3.data(), kL_D_10_3Cum.data(), UsedCols<kL_D_10_3Rows, kL_D_10_3Cols>(kL_D_10_3)},
    {kL_D_10_4Rows, kL_D_10_4Cols, kL_D_10_4.data(), kL_D_10_4Cum.data(), UsedCols<kL_D_10_4Rows, kL_D_10_4Cols>(kL_D_10_4)},
    {kL_D_10_5Rows, kL_D_10_5Cols, kL_D_10_5.data(), kL_D_10_5Cum.data(), UsedCols<kL_D_10_5Rows, kL_D_10_5Cols>(kL_D_10_5)},
    {kL_D_11_1Rows, kL_D_11_1Cols, kL_D_11_1.data(), kL_D_11_1Cum.data(), UsedCols<kL_D_11_1Rows, kL_D_11_1Cols>(kL_D_11_1)},
    {kL_D_11_2Rows, kL_D_11_2Cols, kL_D_11_2.data(), kL_D_11_2Cum.data(), UsedCols<kL_D_11_2Rows, kL_D_11_2Cols>(kL_D_11_2)},
    {kL_D_11_3Rows, kL_D_11_3Cols, kL_D_11_3.data(), kL_D_11_3Cum.data(), UsedCols<kL_D_11_3Rows, kL_D_11_3Cols>(kL_D_11_3)},
    {kL_D_11_4Rows, kL_D_11_4Cols, kL_D_11_4.data(), kL_D_11_4Cum.data(), UsedCols<kL_D_11_4Rows, kL_D_11_4Cols>(kL_D_11_4)},
    {kL_D_11_5Rows, kL_D_11_5Cols, kL_D_11_5.data(), kL_D_11_5Cum.data(), UsedCols<kL_D_11_5Rows, kL_D_11_5Cols>(kL_D_11_5)},
    {kL_D_12_1Rows, kL_D_12_1Cols, kL_D_12_1.data(), kL_D_12_1Cum.data(), UsedCols<kL_D_12_1Rows, kL_D_12_1Cols>(kL_D_12_1)},
    {kL_D_13_1Rows, kL_D_13_1Cols, kL_D_13_1.data(), kL_D_13_1Cum.data(), UsedCols<kL_D_13_1Rows, kL_D_13_1Cols>(kL_D_13_1)},
    {kL_D_15_1Rows, kL_D_15_1Cols, kL_D_15_1.data(), kL_D_15_1Cum.data(), UsedCols<kL_D_15_1Rows, kL_D_15_1Cols>(kL_D_15_1)},
    {kL_D_15_2Rows, kL_D_15_2Cols, kL_D_15_2.data(), kL_D_15_2Cum.data(), UsedCols<kL_D_15_2Rows, kL_D_15_2Cols>(kL_D_15_2)},
    {kL_D_15_3Rows, kL_D_15_3Cols, kL_D_15_3.data(), kL_D_15_3Cum.data(), UsedCols<kL_D_15_3Rows, kL_D_15_3Cols>(kL_D_15_3)},
    {kL_D_15_4Rows, kL_D_15_4Cols, kL_D_15_4.data(), kL_D_15_4Cum.data(), UsedCols<kL_D_15_4Rows, kL_D_15_4Cols>(kL_D_15_4)},
    {kL_D_15_5Rows, kL_D_15_5Cols, kL_D_15_5.data(), kL_D_15_5Cum.data(), UsedCols<kL_D_15_5Rows, kL_D_15_5Cols>(kL_D_15_5)},
    {kL_D_16_1Rows, kL_D_16_1Cols, kL_D_16_1.data(), kL_D_16_1Cum.data(), UsedCols<kL_D_16_1Rows, kL_D_16_1Cols>(kL_D_16_1)},
    {kL_D_16_2Rows, kL_D_16_2Cols, kL_D_16_2.data(), kL_D_16_2Cum.data(), UsedCols<kL_D_16_2Rows, kL_D_16_2Cols>(kL_D_16_2)},
    {kL_D_50_1Rows, kL_D_50_1Cols, kL_D_50_1.data(), kL_D_50_1Cum.data(), UsedCols<kL_D_50_1Rows, kL_D_50_1Cols>(kL_D_50_1)},
    {kL_D_50_1_2Rows, kL_D_50_1_2Cols, kL_D_50_1_2.data(), kL_D_50_1_2Cum.data(), UsedCols<kL_D_50_1_2Rows, kL_D_50_1_2Cols>(kL_D_50_1_2)},
    {kL_D_50_2Rows, kL_D_50_2Cols, kL_D_50_2.data(), kL_D_50_2Cum.data(), UsedCols<kL_D_50_2Rows, kL_D_50_2Cols>(kL_D_50_2)},
    {kL_D_50_3Rows, kL_D_50_3Cols, kL_D_50_3.data(), kL_D_50_3Cum.data(), UsedCols<kL_D_50_3Rows, kL_D_50_3Cols>(kL_D_50_3)},
    {kL_D_60_1Rows, kL_D_60_1Cols, kL_D_60_1.data(), kL_D_60_1Cum.data(), UsedCols<kL_D_60_1Rows, kL_D_60_1Cols>(kL_D_60_1)},
    {kL_D_63_1Rows, kL_D_63_1Cols, kL_D_63_1.data(), kL_D_63_1Cum.data(), UsedCols<kL_D_63_1Rows, kL_D_63_1Cols>(kL_D_63_1)},
    {kL_D_70_1Rows, kL_D_70_1Cols, kL_D_70_1.data(), kL_D_70_1Cum.data(), UsedCols<kL_D_70_1Rows, kL_D_70_1Cols>(kL_D_70_1)},
    {kL_D_70_2Rows, kL_D_70_2Cols, kL_D_70_2.data(), kL_D_70_2Cum.data(), UsedCols<kL_D_70_2Rows, kL_D_70_2Cols>(kL_D_70_2)},
    {kL_D_71_1Rows, kL_D_71_1Cols, kL_D_71_1.data(), kL_D_71_1Cum.data(), UsedCols<kL_D_71_1Rows, kL_D_71_1Cols>(kL_D_71_1)},
    {kL_D_75_1Rows, kL_D_75_1Cols, kL_D_75_1.data(), kL_D_75_1Cum.data(), UsedCols<kL_D_75_1Rows, kL_D_75_1Cols>(kL_D_75_1)},
    {kL_D_76_1Rows, kL_D_76_1Cols, kL_D_76_1.data(), kL_D_76_1Cum.data(), UsedCols<kL_D_76_1Rows, kL_D_76_1Cols>(kL_D_76_1)},
    {kL_D_80_1Rows, kL_D_80_1Cols, kL_D_80_1.data(), kL_D_80_1Cum.data(), UsedCols<kL_D_80_1Rows, kL_D_80_1Cols>(kL_D_80_1)},
    {kL_D_90_1Rows, kL_D_90_1Cols, kL_D_90_1.data(), kL_D_90_1Cum.data(), UsedCols<kL_D_90_1Rows, kL_D_90_1Cols>(kL_D_90_1)},
}};

// Gives the enumerator's own spelling. The result points to a string literal, so the caller
// neither frees it nor has to copy it to keep it.
const char* ToString(LOT_TABLE_LIST t) {
  // There is no default case, so a compiler that warns about unhandled enumerators can report a
  // table added to the enum but not here.
  switch (t) {
    case LOT_TABLE_LIST::L_D_10_1: return "L_D_10_1";
    case LOT_TABLE_LIST::L_D_10_2: return "L_D_10_2";
    case LOT_TABLE_LIST::L_D_10_3: return "L_D_10_3";
    case LOT_TABLE_LIST::L_D_10_4: return "L_D_10_4";
    case LOT_TABLE_LIST::L_D_10_5: return "L_D_10_5";
    case LOT_TABLE_LIST::L_D_11_1: return "L_D_11_1";
    case LOT_TABLE_LIST::L_D_11_2: return "L_D_11_2";
    case LOT_TABLE_LIST::L_D_11_3: return "L_D_11_3";
    case LOT_TABLE_LIST::L_D_11_4: return "L_D_11_4";
    case LOT_TABLE_LIST::L_D_11_5: return "L_D_11_5";
    case LOT_TABLE_LIST::L_D_12_1: return "L_D_12_1";
    case LOT_TABLE_LIST::L_D_13_1: return "L_D_13_1";
    case LOT_TABLE_LIST::L_D_15_1: return "L_D_15_1";
    case LOT_TABLE_LIST::L_D_15_2: return "L_D_15_2";
    case LOT_TABLE_LIST::L_D_15_3: return "L_D_15_3";
    case LOT_TABLE_LIST::L_D_15_4: return "L_D_15_4";
    case LOT_TABLE_LIST::L_D_15_5: return "L_D_15_5";
    case LOT_TABLE_LIST::L_D_16_1: return "L_D_16_1";
    case LOT_TABLE_LIST::L_D_16_2: return "L_D_16_2";
    case LOT_TABLE_LIST::L_D_50_1: return "L_D_50_1";
    case LOT_TABLE_LIST::L_D_50_1_2: return "L_D_50_1_2";
    case LOT_TABLE_LIST::L_D_50_2: return "L_D_50_2";
    case LOT_TABLE_LIST::L_D_50_3: return "L_D_50_3";
    case LOT_TABLE_LIST::L_D_60_1: return "L_D_60_1";
    case LOT_TABLE_LIST::L_D_63_1: return "L_D_63_1";
    case LOT_TABLE_LIST::L_D_70_1: return "L_D_70_1";
    case LOT_TABLE_LIST::L_D_70_2: return "L_D_70_2";
    case LOT_TABLE_LIST::L_D_71_1: return "L_D_71_1";
    case LOT_TABLE_LIST::L_D_75_1: return "L_D_75_1";
    case LOT_TABLE_LIST::L_D_76_1: return "L_D_76_1";
    case LOT_TABLE_LIST::L_D_80_1: return "L_D_80_1";
    case LOT_TABLE_LIST::L_D_90_1: return "L_D_90_1";
    // TABLE_MAX has a name here but no entry of its own in the table array: lookups that check
    // against kTableCount reject it when it equals that count.
    case LOT_TABLE_LIST::TABLE_MAX: return "TABLE_MAX";
  }
  // Reached only by a value that matches no enumerator, such as an integer cast to the enum, so
  // the caller still gets a printable string and not a null pointer.
  return "?";
}

}  // namespace tomira::VRN006_LotData::TableData
