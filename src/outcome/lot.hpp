// The weighted table draw. Every random decision of the slot is one call of
// Lot::LotData: pick a table and a row, draw r uniformly from 1 to the
// table's total, and walk the row's weights until one covers r.
//
// Each Lot owns its generator. Tests and tools replace it with a DrawSource
// that decides r itself (see ScriptedDraws for forcing outcomes).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "outcome/lot_tables.hpp"
#include "outcome/random.hpp"

namespace tomira::VRN006_LotData::LotSys {

using TableData::LOT_TABLE_LIST;

// Decides r (1..total) for one draw of `table` at row `dimension`.
using DrawSource = std::function<std::uint32_t(LOT_TABLE_LIST table, std::uint32_t dimension, std::uint32_t total)>;

class Lot {
 public:
  // Seeded from the operating system.
  Lot();
  // A fixed seed: the same seed gives the same draws.
  explicit Lot(std::uint64_t seed);
  // Every draw asks `source` for r.
  explicit Lot(DrawSource source);

  // One outcome index of row `in_dimention` of table `in_select_table`.
  // Out-of-range arguments print a message and give outcome 0.
  std::uint32_t LotData(LOT_TABLE_LIST in_select_table, std::uint32_t in_dimention);

  // A table row looked up once, so that the draws of a hot loop skip the
  // argument checks and the table search. Drawing it gives the outcome, from
  // the same generator step, that LotData(table, row) gives.
  struct ResolvedRow {
    LOT_TABLE_LIST table{};
    std::uint32_t row = 0;
    std::uint32_t total = 0;
    const std::uint8_t* outcomes = nullptr;  // the outcome of each draw; null: through LotData
  };
  static ResolvedRow Resolve(LOT_TABLE_LIST table, std::uint32_t row);
  std::uint32_t LotData(const ResolvedRow& r) {
    if (r.outcomes == nullptr || source_) return LotData(r.table, r.row);
    return r.outcomes[rng_.Below(r.total)];
  }
  // One draw of each row, in order: what as many LotData calls give. The
  // generator stays in registers across the batch.
  template <std::size_t N>
  std::array<std::uint32_t, N> LotData(const std::array<ResolvedRow, N>& rows) {
    std::array<std::uint32_t, N> out{};
    bool lookups = !source_;
    for (const ResolvedRow& r : rows) lookups = lookups && r.outcomes != nullptr;
    if (!lookups) {
      for (std::size_t i = 0; i < N; ++i) out[i] = LotData(rows[i]);
      return out;
    }
    Xoshiro256 rng = rng_;
    for (std::size_t i = 0; i < N; ++i) out[i] = rows[i].outcomes[rng.Below(rows[i].total)];
    rng_ = rng;
    return out;
  }

 private:
  Xoshiro256 rng_;
  DrawSource source_;
};

// The outcome that a draw of r gives on `row` of `table` (the walk of LotData).
std::uint32_t OutcomeForDraw(LOT_TABLE_LIST table, std::uint32_t row, std::uint32_t r);

// The largest r that still gives `outcome` on `row` of `table`; 0 when the
// outcome has weight 0 or does not exist.
std::uint32_t DrawForOutcome(LOT_TABLE_LIST table, std::uint32_t row, std::uint32_t outcome);

}  // namespace tomira::VRN006_LotData::LotSys
