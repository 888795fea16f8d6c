// The odds of each win title per paid spin, the spin's series and jackpot
// counted with it: no title below 100 line bets, then big, mega, giga and
// super giga win from 100, 500, 1000 and 2000 line bets (the result
// presentation's thresholds). Exact: a series' pay distribution below the
// highest threshold comes from a walk over the series' states (free spins
// left, shots taken, the roulette's picked slots, the pay so far).
#pragma once

#include <array>

#include "maths/roulette_moments.hpp"
#include "maths/series_figures.hpp"

namespace tomira::maths {

inline constexpr std::array<int, 4> kWinTitleThresholds{100, 500, 1000, 2000};
static_assert(kWinTitleThresholds.back() == kPayCap);

struct WinClassFigures {
  std::array<double, kWinTitleThresholds.size() + 1> odds{};  // [0] no title, [1..4] big .. super giga win
  double dropped = 0.0;  // odds left out as too rare to follow: a bound on the error of every figure
};

WinClassFigures ComputeWinClasses(const MachineFigures& machine, const RouletteMoments& roulette);

}  // namespace tomira::maths
