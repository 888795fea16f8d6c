// The probabilities behind every draw that moves money, read from the
// weight tables: each reel's stop cells (normal and free spins), the restart
// and revival draws, the roulette slots and the jackpot type. The analysis
// works from these; nothing here draws anything.
#pragma once

#include <array>

#include "outcome/lot_tables.hpp"
#include "outcome/machine.hpp"

namespace tomira::maths {

inline constexpr int kCells = GameDefine::REEL_ZGR_NUM;
inline constexpr int kSlots = 15;

using StopOdds = std::array<std::array<double, kCells>, REEL_NUM>;  // [reel][cell]

struct MachineOdds {
  StopOdds normalStops{};
  StopOdds freeStops{};
  std::array<double, REEL_NUM> restart{};  // the reel may restart
  std::array<double, 2> revive{};          // reel 1 / reel 2 really revives
  std::array<double, kSlots> slotWeight{}; // roulette slot weights (relative)
  std::array<double, 4> jackpot{};         // JACKPOT_TYPE odds
};

const MachineOdds& Odds();

}  // namespace tomira::maths
