// Exact figures of the free-spin feature and of the whole machine: the
// roulette prize sum after any number of shots (slots drawn without
// repetition within a cycle of 15), the series with its retriggers, the
// jackpot, and the total return to player built from the spin figures.
// Pays are in line bets unless a name says otherwise.
#pragma once

#include <array>
#include <vector>

#include "maths/roulette_moments.hpp"
#include "maths/spin_figures.hpp"

namespace tomira::maths {

struct RouletteFigures {
  std::array<double, 15> sumAfter{};  // expected prize sum after k = 0..14 shots
  double cycleSum = 0.0;              // 15 shots take every slot once

  double Expected(long long shots) const;
};

RouletteFigures ComputeRoulette();

struct JackpotFigures {
  std::array<double, 4> odds{};
  double base = 0.0;            // E[JACK_POT_BASES], line bets, before rounding
  double base2 = 0.0;           // E[JACK_POT_BASES^2]
  // The credited jackpot raised to a whole medal, in line bets, at `lineBet`:
  // its mean and its second moment.
  double Credited(double lineBet) const;
  double Credited2(double lineBet) const;
};

JackpotFigures ComputeJackpot();

struct SeriesFigures {
  double retrigger = 0.0;       // P(a free spin awards 5 more)
  double spins = 0.0;           // expected free spins per series
  double linePay = 0.0;         // expected line pays per series
  double bonusPay = 0.0;        // expected bonus-cell pays per series
  double prizePay = 0.0;        // expected roulette prizes x bonus cells per series
  double shots = 0.0;           // expected roulette shots per series, trigger included
  double pay2 = 0.0;            // E[pay^2] of the series' pays
  std::vector<double> lengthOdds;  // [n]: P(the series plays n free spins)
  std::vector<double> shotsOdds;   // [n]: P(n roulette shots in all, trigger included)

  double Pay() const { return linePay + bonusPay + prizePay; }
  double PayStdDev() const;
};

// The series that a trigger awarding `shots` roulette shots starts, exact:
// a walk over the series' states (free spins left, shots taken) that carries
// the first and second moments of its pays, with the roulette's prize sum
// (independent of the spins) entering through its joint moments.
SeriesFigures ComputeSeries(const SpinFigures& freeSpin, const RouletteMoments& roulette, int shots);

struct MachineFigures {
  SpinFigures base;             // a paid spin's own pays
  SpinFigures freeSpin;         // one free spin's own pays (no roulette prizes)
  RouletteFigures roulette;
  JackpotFigures jackpot;
  std::array<SeriesFigures, kMaxBonusCells + 1> seriesByCells{};  // by the trigger's bonus cells
  SeriesFigures series;         // averaged over the triggers of a paid spin

  // Return per paid spin in total bets (line bet x 30), the series and the
  // jackpot (credited at `lineBet`) counted with the spin that started them.
  double BaseReturn() const;
  double SeriesReturn() const;
  double JackpotReturn(double lineBet) const;
  double TotalReturn(double lineBet) const;
  // The standard deviation of a paid spin's win (its series and jackpot
  // counted with it), in total bets, at `lineBet`.
  double WinStdDev(double lineBet) const;
};

MachineFigures ComputeMachine();

}  // namespace tomira::maths
