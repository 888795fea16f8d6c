// The figures a test lab puts on a PAR sheet, derived from the exact machine
// figures: the return's confidence range over a number of spins, the return
// split at every bet step, the line-win frequencies by symbol and length,
// and the top awards with their odds.
#pragma once

#include <string>
#include <vector>

#include "maths/series_figures.hpp"

namespace tomira::maths {

// Where the return of `spins` paid spins falls with the given confidence
// (normal approximation, from the exact mean and standard deviation).
struct ReturnRange {
  long long spins = 0;
  double confidence = 0.0;  // 0.90 or 0.95
  double low = 0.0;
  double high = 0.0;
};

std::vector<ReturnRange> ReturnRanges(double meanReturn, double winStdDev);

struct BetSplit {
  double lineBet = 0.0;
  double base = 0.0;       // the paid spins' own pays
  double freeSpins = 0.0;  // the series
  double jackpot = 0.0;    // credited raised to a whole medal, so it depends on the bet
  double Total() const { return base + freeSpins + jackpot; }
};

std::vector<BetSplit> SplitByBet(const MachineFigures& machine);

// Line wins of one symbol (or mixed group) and length, with and without wild.
struct LineWinFrequency {
  std::string symbol;      // SYMBOL_TYPE name, or ANY_BAR / ANY_SEVEN
  int length = 0;          // 3, 4 or 5 in a row
  double linesPerSpin = 0.0;
  double withWild = 0.0;   // lines per spin whose chain holds a wild
  double returnShare = 0.0;  // share of a paid spin's return, in total bets
};

std::vector<LineWinFrequency> LineWinFrequencies(const SpinFigures& spin);

struct TopAward {
  std::string what;
  double lineBets = 0.0;  // the award, in line bets
  double odds = 0.0;      // P(per paid spin)
};

// The largest pay of one paid spin, and the largest jackpot.
std::vector<TopAward> TopAwards(const MachineFigures& machine);

}  // namespace tomira::maths
