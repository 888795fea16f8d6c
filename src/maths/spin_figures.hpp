// Exact figures of one spin, from the stop weights alone: what a normal spin
// (with its revival and restart branches) or a free spin pays, how often it
// hits, how the bonus cells fall and how often free spins are awarded.
//
// EnumerateSpins walks all 22^5 weighted stop combinations with its own
// chain evaluation; LineByLineFigures reaches the same return and trigger
// odds another way, through the pay lottery's own line evaluation (line by
// line over symbol odds, bonus cells by convolution, near misses on their
// own), so each checks the other. Pays are in line bets. A free spin's figures leave
// out the roulette prizes it pays per bonus cell: those depend on the series
// (see series_figures.hpp).
#pragma once

#include <array>
#include <vector>

#include "outcome/machine.hpp"

namespace tomira::maths {

enum class SpinKind { Normal, Free };

inline constexpr int kMaxBonusCells = 10;
// Pays from this many line bets up share the last bucket of SpinFigures::payOdds.
inline constexpr int kPayCap = 2000;
using BonusCellArray = std::array<double, kMaxBonusCells + 1>;

// Line wins of one kind: expected pay per spin and expected number of such
// winning lines per spin.
struct LineWinFigure {
  double pay = 0.0;
  double lines = 0.0;
};

// [symbol or group][length 3, 4, 5][without wild, with wild]
template <std::size_t N>
using LineWinTable = std::array<std::array<std::array<LineWinFigure, 2>, 3>, N>;

struct LineWins {
  LineWinTable<static_cast<std::size_t>(SYMBOL_TYPE::MAX)> same{};  // same-symbol wins, by symbol
  LineWinTable<2> mixed{};                                          // any bar, any seven
};

// Near misses of a normal spin: 4 bonus cells and no line pay.
struct NearMissFigures {
  std::array<double, 2> reviveTease{};    // reel 1 / reel 2 revival staging, success or not
  std::array<double, 2> reviveSuccess{};  // the reel really moves
  double restart = 0.0;                   // a reel restarts
  double triggerByRevival = 0.0;          // free spins won by a revival
  double triggerByRestart = 0.0;          // free spins won by a restart
};

struct SpinFigures {
  double linePay = 0.0;   // expected line pays
  double bonusPay = 0.0;  // expected bonus-cell pays
  double payMoment2 = 0.0;  // E[pay^2]
  double hit = 0.0;       // P(pay > 0)
  double trigger = 0.0;   // P(5 or more bonus cells): free spins awarded
  BonusCellArray bonusCells{};      // P(final bonus cells = b)
  BonusCellArray payWithCells{};    // E[pay; bonus cells = b]
  BonusCellArray pay2WithCells{};   // E[pay^2; bonus cells = b]
  LineWins lineWins;
  NearMissFigures nearMiss;
  // [cells][pay]: P(the spin pays `pay` line bets with `cells` bonus cells);
  // [cells][kPayCap]: P(pay >= kPayCap line bets, cells).
  std::array<std::vector<double>, kMaxBonusCells + 1> payOdds;
  double topPay = 0.0;      // the largest pay a spin can make
  double topPayOdds = 0.0;  // P(pay = topPay)

  double Pay() const { return linePay + bonusPay; }
  double MeanBonusCells() const;
};

// All 22^5 stop combinations, each weighted by its odds.
SpinFigures EnumerateSpins(SpinKind kind);

struct LineByLine {
  double linePay = 0.0;
  double bonusPay = 0.0;
  double trigger = 0.0;
  BonusCellArray bonusCells{};
};

LineByLine LineByLineFigures(SpinKind kind);

}  // namespace tomira::maths
