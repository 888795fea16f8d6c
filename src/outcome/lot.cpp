#include "outcome/lot.hpp"

#include <random>

#include "platform/log/log.hpp"

namespace tomira {

std::uint64_t OsSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace tomira

namespace tomira::VRN006_LotData::LotSys {

using TableData::LotDataTable;
using TableData::LotNumTable;

Lot::Lot() : rng_(OsSeed()) {}
Lot::Lot(std::uint64_t seed) : rng_(seed) {}
Lot::Lot(DrawSource source) : source_(std::move(source)) {}

std::uint32_t OutcomeForDraw(LOT_TABLE_LIST table, std::uint32_t row, std::uint32_t r) {
  // The walk "first outcome whose weight covers what is left of r" is the
  // count of outcomes whose running sum is below r; counting has no chain of
  // dependent steps and no early exit to mispredict.
  const auto& view = LotDataTable::DataResultTable[static_cast<std::size_t>(table)];
  const std::uint32_t* cum = view.cumulative + row * view.cols;
  std::uint32_t below = 0;
  std::uint32_t i = 0;
  for (; i + 4 <= view.usedCols; i += 4) {
    below += (cum[i] < r) + (cum[i + 1] < r) + (cum[i + 2] < r) + (cum[i + 3] < r);
  }
  for (; i < view.usedCols; ++i) below += cum[i] < r;
  // A row that sums to its total never runs out; a draw past it gives 0.
  return below < view.usedCols ? below : 0;
}

std::uint32_t DrawForOutcome(LOT_TABLE_LIST table, std::uint32_t row, std::uint32_t outcome) {
  const auto t = static_cast<std::size_t>(table);
  if (t >= TableData::kTableCount) return 0;
  const auto& view = LotDataTable::DataResultTable[t];
  if (row >= view.rows || outcome >= view.cols || view.Weight(row, outcome) == 0) return 0;
  std::uint32_t upper = 0;
  for (std::uint32_t i = 0; i <= outcome; ++i) upper += view.Weight(row, i);
  return upper;
}

std::uint32_t Lot::LotData(LOT_TABLE_LIST in_select_table, std::uint32_t in_dimention) {
  const auto t = static_cast<std::size_t>(in_select_table);
  if (t >= TableData::kTableCount) {
    platform::Log("指定したテーブルが範囲外を指定しています。");
    return 0;
  }
  if (in_dimention >= LotDataTable::DataResultTable[t].rows) {
    platform::Log("指定した次元がテーブルの長さを超えています。");
    return 0;
  }
  const std::uint32_t total = LotNumTable::DataLotTable[t];
  const std::uint32_t r = source_ ? source_(in_select_table, in_dimention, total) : rng_.Below(total) + 1;
  return OutcomeForDraw(in_select_table, in_dimention, r);
}

}  // namespace tomira::VRN006_LotData::LotSys
