// A check of the exact volatility (MachineFigures::WinStdDev): the same
// figure with the second moment of each series' pays estimated by playing
// series through the pay lottery (SeriesPlayer) instead, with the 95%
// confidence interval that the estimate carries.
#pragma once

#include <cstdint>

#include "maths/series_figures.hpp"

namespace tomira::maths {

struct VolatilityFigures {
  double stdDev = 0.0;      // in total bets
  double halfWidth = 0.0;   // 95% confidence half width of stdDev
  long long seriesPlayed = 0;
};

// Plays `seriesPerTrigger` series for each trigger size, on `threads` threads.
VolatilityFigures ComputeVolatility(const MachineFigures& machine, long long seriesPerTrigger, std::uint64_t seed,
                                    int threads);

}  // namespace tomira::maths
