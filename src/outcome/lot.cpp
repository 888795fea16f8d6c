#include "outcome/lot.hpp"

#include <array>
#include <random>
#include <vector>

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

namespace {

// The tables the pay lottery draws every spin (stop cells, total 256;
// restart, revival and roulette, a few rows of total 1024) answer a draw with
// one lookup: the outcome of every r of every row, written once by the walk.
// The staging tables, with many rows, keep the walk.
class SmallTableOutcomes {
 public:
  static constexpr std::uint32_t kMaxTotal = 256;
  static constexpr std::uint32_t kMaxFewRowsTotal = 1024;
  static constexpr std::uint32_t kFewRows = 4;

  SmallTableOutcomes() {
    for (std::size_t t = 0; t < TableData::kTableCount; ++t) {
      const std::uint32_t total = LotNumTable::DataLotTable[t];
      const auto& view = LotDataTable::DataResultTable[t];
      const bool small = total <= kMaxTotal || (total <= kMaxFewRowsTotal && view.rows <= kFewRows);
      if (!small || view.usedCols > 256) continue;
      first_[t] = outcomes_.size();
      for (std::uint32_t row = 0; row < view.rows; ++row) {
        for (std::uint32_t r = 1; r <= total; ++r) {
          outcomes_.push_back(static_cast<std::uint8_t>(Walk(view, row, r)));
        }
      }
    }
  }

  // The outcome of `r`, or nullptr when the table is not a small one.
  const std::uint8_t* Row(std::size_t table, std::uint32_t row) const {
    if (first_[table] == kNone) return nullptr;
    return outcomes_.data() + first_[table] + static_cast<std::size_t>(row) * LotNumTable::DataLotTable[table];
  }

  // The walk "first outcome whose weight covers what is left of r" is the
  // count of outcomes whose running sum is below r; counting has no chain of
  // dependent steps and no early exit to mispredict.
  static std::uint32_t Walk(const TableData::TableView& view, std::uint32_t row, std::uint32_t r) {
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

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::array<std::size_t, TableData::kTableCount> first_ = [] {
    std::array<std::size_t, TableData::kTableCount> a{};
    a.fill(kNone);
    return a;
  }();
  std::vector<std::uint8_t> outcomes_;
};

// Built before main from the weight tables, which are constants; a guarded
// function-local table cost a call on every draw.
const SmallTableOutcomes kSmallTables;

}  // namespace

std::uint32_t OutcomeForDraw(LOT_TABLE_LIST table, std::uint32_t row, std::uint32_t r) {
  const auto t = static_cast<std::size_t>(table);
  if (r >= 1 && r <= LotNumTable::DataLotTable[t]) {
    if (const std::uint8_t* outcomes = kSmallTables.Row(t, row)) return outcomes[r - 1];
  }
  return SmallTableOutcomes::Walk(LotDataTable::DataResultTable[t], row, r);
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

Lot::ResolvedRow Lot::Resolve(LOT_TABLE_LIST table, std::uint32_t row) {
  ResolvedRow r{table, row, 0, nullptr};
  const auto t = static_cast<std::size_t>(table);
  if (t >= TableData::kTableCount || row >= LotDataTable::DataResultTable[t].rows) return r;
  r.total = LotNumTable::DataLotTable[t];
  r.outcomes = kSmallTables.Row(t, row);
  return r;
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
  if (source_) return OutcomeForDraw(in_select_table, in_dimention, source_(in_select_table, in_dimention, total));
  // Below gives 0 .. total - 1, so r - 1 indexes the small tables directly.
  const std::uint32_t drawn = rng_.Below(total);
  if (const std::uint8_t* outcomes = kSmallTables.Row(t, in_dimention)) return outcomes[drawn];
  return SmallTableOutcomes::Walk(LotDataTable::DataResultTable[t], in_dimention, drawn + 1);
}

}  // namespace tomira::VRN006_LotData::LotSys
