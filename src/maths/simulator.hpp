// The Monte Carlo simulator: plays paid spins through the pay lottery and
// SeriesPlayer's money rules, each with the whole series it starts, and
// gathers return, hits, series and the distribution of wins.
//
// The spins are cut into a fixed number of blocks, each with its own player,
// store and seed derived from the run's seed, so a seed gives the same
// figures whatever the thread count.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tomira::maths {

struct SimOptions {
  long long rounds = 0;     // paid spins
  std::uint64_t seed = 1;
  int threads = 1;
  int betIndex = 11;
};

// Win of a paid spin with its series, in total bets: [edge[i], edge[i+1]).
inline constexpr std::array<double, 13> kWinEdges{0.0, 1e-9, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 5000};

struct SimTotals {
  long long rounds = 0;
  long long freeSpins = 0;
  long long hits = 0;        // paid spins that win something themselves
  long long series = 0;
  std::array<long long, 4> jackpots{};
  double bet = 0.0;          // medals
  double win = 0.0;          // medals, series and jackpots included
  double seriesWin = 0.0;    // medals won by series (free spins and jackpots)
  double sumX = 0.0;         // sum of wins in total bets
  double sumX2 = 0.0;
  double biggest = 0.0;      // medals
  std::array<long long, kWinEdges.size()> histogram{};  // counts per win band

  void Add(const SimTotals& other);
};

struct SimResult {
  SimOptions options;
  SimTotals totals;
  std::vector<long long> curveRounds;  // running return after this many spins
  std::vector<double> curveReturn;
  double seconds = 0.0;

  double Return() const;                 // win / bet
  double ReturnHalfWidth() const;        // 95% confidence half width
  double WinStdDev() const;              // one paid spin's win, in total bets
  double HitFrequency() const;
  double SeriesFrequency() const;
  double MeanSeriesWin() const;          // medals per series
};

// Progress: spins done so far, called from the calling thread now and then.
using Progress = std::function<void(long long done, long long total)>;

SimResult Simulate(const SimOptions& options, const Progress& progress = {});

}  // namespace tomira::maths
