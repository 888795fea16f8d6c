/*
 * Builds the draw source from a closure that shares ownership of the queues, so it outlives the
 * ScriptedDraws object and sees outcomes pushed after it was handed out.
 */
#include "outcome/scripted_draws.hpp"

namespace tomira {

std::size_t ScriptedDraws::Pending() const {
  std::size_t n = 0;
  for (const auto& [table, queue] : state_->queued) n += queue.size();
  return n;
}

VRN006_LotData::LotSys::DrawSource ScriptedDraws::Source() const {
  return [state = state_](LOT_TABLE_LIST table, std::uint32_t row, std::uint32_t total) -> std::uint32_t {
    auto it = state->queued.find(table);
    if (it != state->queued.end() && !it->second.empty()) {
      const std::uint32_t outcome = it->second.front();
      // Removed before the conversion, so an outcome that cannot be drawn is used up too.
      it->second.pop_front();
      const std::uint32_t r = VRN006_LotData::LotSys::DrawForOutcome(table, row, outcome);
      // An outcome that cannot be drawn falls to the row's first drawable one.
      return r == 0 ? 1 : r;
    }
    // Below gives 0 to total - 1, but draws count from 1 to total.
    if (state->fallback) return state->fallback->Below(total) + 1;
    const std::uint32_t r = VRN006_LotData::LotSys::DrawForOutcome(table, row, 0);
    return r == 0 ? 1 : r;
  };
}

}  // namespace tomira
