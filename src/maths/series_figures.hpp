// Exact figures of the free-spin feature and of the whole machine: the
// roulette prize sum after any number of shots (slots drawn without
// repetition within a cycle of 15), the series with its retriggers, the
// jackpot, and the total return to player built from the spin figures.
// Pays are in line bets unless a name says otherwise.
#pragma once

#include <array>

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
  // The credited jackpot raised to a whole medal, in line bets, at `lineBet`.
  double Credited(double lineBet) const;
};

JackpotFigures ComputeJackpot();

struct SeriesFigures {
  double retrigger = 0.0;       // P(a free spin awards 5 more)
  double spins = 0.0;           // expected free spins per series
  double linePay = 0.0;         // expected line pays per series
  double bonusPay = 0.0;        // expected bonus-cell pays per series
  double prizePay = 0.0;        // expected roulette prizes x bonus cells per series
  double shots = 0.0;           // expected roulette shots per series, trigger included

  double Pay() const { return linePay + bonusPay + prizePay; }
};

// The series that a trigger awarding `shots` roulette shots starts.
SeriesFigures ComputeSeries(const SpinFigures& freeSpin, const RouletteFigures& roulette, int shots);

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
};

MachineFigures ComputeMachine();

}  // namespace tomira::maths
