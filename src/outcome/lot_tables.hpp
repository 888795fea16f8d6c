// The 32 weight tables of the slot's lotteries and their totals.
//
// Each table is [rows][columns] of unsigned weights: the caller picks a row
// (the "dimension", usually a state of the spin) and the columns are the
// possible outcomes, numbered from 0. Every row sums exactly to its table's
// total in LotNumTable; that is checked at compile time and by a test.
#pragma once

#include <array>
#include <cstdint>

namespace tomira::VRN006_LotData::TableData {

enum class LOT_TABLE_LIST : std::uint32_t {
  L_D_10_1 = 0,  // stop cell of reel 1..5, normal spin
  L_D_10_2 = 1,
  L_D_10_3 = 2,
  L_D_10_4 = 3,
  L_D_10_5 = 4,
  L_D_11_1 = 5,  // stop cell of reel 1..5, free spin
  L_D_11_2 = 6,
  L_D_11_3 = 7,
  L_D_11_4 = 8,
  L_D_11_5 = 9,
  L_D_12_1 = 10,  // bonus-roulette slot
  L_D_13_1 = 11,  // jackpot type at the end of a series
  L_D_15_1 = 12,  // reel 1..5 may restart
  L_D_15_2 = 13,
  L_D_15_3 = 14,
  L_D_15_4 = 15,
  L_D_15_5 = 16,
  L_D_16_1 = 17,  // reel 1 / reel 2 really revives
  L_D_16_2 = 18,
  L_D_50_1 = 19,    // second-half staging, normal spin
  L_D_50_1_2 = 20,  // second-half staging, free spin
  L_D_50_2 = 21,    // first-half notice, normal spin
  L_D_50_3 = 22,    // first-half notice, free spin
  L_D_60_1 = 23,    // high-speed all-stop variant
  L_D_63_1 = 24,    // high-speed cell-advance variant
  L_D_70_1 = 25,    // reel-start fireworks, normal spin
  L_D_70_2 = 26,    // reel-start fireworks, free spin
  L_D_71_1 = 27,    // heroine notice variant
  L_D_75_1 = 28,    // reel-lock variant
  L_D_76_1 = 29,    // cut-in variant
  L_D_80_1 = 30,    // reverse-rotation variant
  L_D_90_1 = 31,    // spin of reels 3 to 5 variant
  TABLE_MAX = 32,
};

inline constexpr std::size_t kTableCount = static_cast<std::size_t>(LOT_TABLE_LIST::TABLE_MAX);

const char* ToString(LOT_TABLE_LIST t);

// A read-only view of one dense table.
struct TableView {
  std::uint32_t rows;
  std::uint32_t cols;
  const std::uint32_t* weights;     // rows * cols, row-major
  const std::uint32_t* cumulative;  // running sums of each row, same layout
  std::uint32_t usedCols;           // columns past this one weigh 0 in every row

  constexpr std::uint32_t Weight(std::uint32_t row, std::uint32_t col) const { return weights[row * cols + col]; }
  constexpr const std::uint32_t* Row(std::uint32_t row) const { return weights + row * cols; }
};

struct LotDataTable {
  static const std::array<TableView, kTableCount> DataResultTable;
};

struct LotNumTable {
  static constexpr std::array<std::uint32_t, kTableCount> DataLotTable{
      256,  256,  256,  256,  256,  256,  256,  256,  256,  256,  1024, 65536, 1024, 1024, 1024, 1024,
      1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024,  1024, 1024, 1024, 1024};
};

}  // namespace tomira::VRN006_LotData::TableData
