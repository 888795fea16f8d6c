/*
 * Divides table weights by their totals once, on the first call of Odds(), and hands the same
 * read-only result to every later caller.
 */
#include "maths/machine_odds.hpp"

namespace tomira::maths {
namespace {

using VRN006_LotData::TableData::LOT_TABLE_LIST;
using VRN006_LotData::TableData::LotDataTable;
using VRN006_LotData::TableData::LotNumTable;

// The weight and the divisor come from two separate tables at the same index, so the result is a
// probability only while both describe the same draw.
double Chance(LOT_TABLE_LIST table, int outcome) {
  const auto t = static_cast<std::size_t>(table);
  return static_cast<double>(LotDataTable::DataResultTable[t].Weight(0, static_cast<std::uint32_t>(outcome))) /
         static_cast<double>(LotNumTable::DataLotTable[t]);
}

// Probability that the draw of `table` gives a non-zero outcome.
double NonZero(LOT_TABLE_LIST table) { return 1.0 - Chance(table, 0); }

// Relies on consecutive enumerator values in reel order: offset 2 from the reel 1 table must be
// the reel 3 table.
LOT_TABLE_LIST At(LOT_TABLE_LIST first, int offset) {
  return static_cast<LOT_TABLE_LIST>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(offset));
}

MachineOdds Build() {
  MachineOdds o;
  for (int reel = 0; reel < REEL_NUM; ++reel) {
    for (int cell = 0; cell < kCells; ++cell) {
      o.normalStops[reel][cell] = Chance(At(LOT_TABLE_LIST::L_D_10_1, reel), cell);
      o.freeStops[reel][cell] = Chance(At(LOT_TABLE_LIST::L_D_11_1, reel), cell);
    }
    o.restart[reel] = NonZero(At(LOT_TABLE_LIST::L_D_15_1, reel));
  }
  o.revive = {NonZero(LOT_TABLE_LIST::L_D_16_1), NonZero(LOT_TABLE_LIST::L_D_16_2)};
  for (int slot = 0; slot < kSlots; ++slot) o.slotWeight[slot] = Chance(LOT_TABLE_LIST::L_D_12_1, slot);
  for (int j = 0; j < 4; ++j) o.jackpot[j] = Chance(LOT_TABLE_LIST::L_D_13_1, j);
  return o;
}

}  // namespace

const MachineOdds& Odds() {
  // A function-local static is initialised once even when several threads call first, so no lock
  // is needed here.
  static const MachineOdds odds = Build();
  return odds;
}

}  // namespace tomira::maths
