// The standard deviation of one paid spin's win, its series and jackpot
// counted with it. Everything is exact except the second moment of a
// series' free-spin pays, which is estimated by playing series through the
// pay lottery (SeriesPlayer); the figure carries the resulting 95%
// confidence interval.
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
