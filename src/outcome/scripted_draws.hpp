// Forcing lottery outcomes: a DrawSource that answers each draw of a table
// with the next outcome queued for that table. Draws with nothing queued give
// outcome 0, or, with a seed, a fair draw. Used by tools and tests to ask
// "what happens if the reels stop here and the revival is drawn".
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "outcome/lot.hpp"

namespace tomira {

class ScriptedDraws {
 public:
  using LOT_TABLE_LIST = VRN006_LotData::TableData::LOT_TABLE_LIST;

  ScriptedDraws() : state_(std::make_shared<State>()) {}

  // Queues `outcome` for the next draw of `table` (any row).
  void Push(LOT_TABLE_LIST table, std::uint32_t outcome) { state_->queued[table].push_back(outcome); }

  // Unqueued draws become fair draws from a generator with this seed.
  void FallBackToSeed(std::uint64_t seed) { state_->fallback.emplace(seed); }

  // How many queued outcomes are still waiting (all tables).
  std::size_t Pending() const;

  // The source to hand to a Lot. It shares the queue with this object.
  VRN006_LotData::LotSys::DrawSource Source() const;

 private:
  struct State {
    std::map<LOT_TABLE_LIST, std::deque<std::uint32_t>> queued;
    std::optional<Xoshiro256> fallback;
  };
  std::shared_ptr<State> state_;
};

}  // namespace tomira
