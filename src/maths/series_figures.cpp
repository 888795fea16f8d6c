/*
 * Computes exact expectations by following probabilities instead of sampling. ComputeMachine first
 * enumerates both spin kinds and the roulette, because ComputeSeries needs the free-spin and
 * roulette figures. It then averages one series per possible trigger size into a single series.
 * The return methods turn these line-bet amounts into a share of the total bet, so they hold only
 * on a MachineFigures that ComputeMachine has filled.
 */
#include "maths/series_figures.hpp"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "maths/machine_odds.hpp"
#include "outcome/lottery_pay.hpp"

namespace tomira::maths {
namespace {

constexpr double kLines = CommonConstant::LINE_NUM;
constexpr unsigned kFull = (1u << kSlots) - 1;
// Series states rarer than this are dropped: far below any printed digit.
constexpr double kNegligible = 1e-22;

}  // namespace

// Whole cycles pay the full table, and the remainder reads the partial sum: 37 shots give 2 x
// cycleSum + sumAfter[7].
double RouletteFigures::Expected(long long shots) const {
  if (shots <= 0) return 0.0;
  return static_cast<double>(shots / kSlots) * cycleSum + sumAfter[static_cast<std::size_t>(shots % kSlots)];
}

// Each set of picked slots is a bit mask, and its probability moves to the sets with one slot
// more. Sums are kept for 0 to 14 shots; the fifteenth completes the cycle, which cycleSum covers.
RouletteFigures ComputeRoulette() {
  const auto& w = Odds().slotWeight;
  RouletteFigures r;
  for (int prize : CommonConstant::freeSpinBonusTable) r.cycleSum += prize;
  // Odds of each set of picked slots; a draw that hits a picked slot is
  // drawn again, so the next slot follows the weights of the free ones.
  std::vector<double> picked(kFull + 1, 0.0);
  picked[0] = 1.0;
  for (int shot = 1; shot < kSlots; ++shot) {
    std::vector<double> next(kFull + 1, 0.0);
    double gain = 0.0;
    for (unsigned set = 0; set < kFull; ++set) {
      if (picked[set] == 0.0) continue;
      double free = 0.0;
      for (int s = 0; s < kSlots; ++s) {
        if (!(set & (1u << s))) free += w[s];
      }
      for (int s = 0; s < kSlots; ++s) {
        if (set & (1u << s)) continue;
        // Dividing by the weight still free stands in for the redraws: with free weights 1 and 3,
        // the slots get 1/4 and 3/4.
        const double p = picked[set] * w[s] / free;
        gain += p * CommonConstant::freeSpinBonusTable[s];
        next[set | (1u << s)] += p;
      }
    }
    r.sumAfter[shot] = r.sumAfter[shot - 1] + gain;
    picked = std::move(next);
  }
  return r;
}

// Rounding up happens per jackpot type, before averaging, so the result depends on the bet. At
// line bet 0.07 a base of 10 is 0.7 medals, credited as 1, or about 14.3 line bets. lineBet must
// not be zero.
double JackpotFigures::Credited(double lineBet) const {
  double sum = 0.0;
  for (int j = 0; j < 4; ++j) sum += odds[j] * std::ceil(lineBet * CommonConstant::JACK_POT_BASES[j]);
  return sum / lineBet;
}

JackpotFigures ComputeJackpot() {
  JackpotFigures j;
  j.odds = Odds().jackpot;
  for (int t = 0; t < 4; ++t) {
    j.base += j.odds[t] * CommonConstant::JACK_POT_BASES[t];
    j.base2 += j.odds[t] * CommonConstant::JACK_POT_BASES[t] * CommonConstant::JACK_POT_BASES[t];
  }
  return j;
}

// The map merges histories that reach the same state: a retrigger followed by a plain spin, or the
// reverse, both lead from 7 spins left to 10 with the same shots.
SeriesFigures ComputeSeries(const SpinFigures& freeSpin, const RouletteFigures& roulette, int shots) {
  SeriesFigures s;
  for (int b = 5; b <= kMaxBonusCells; ++b) s.retrigger += freeSpin.bonusCells[b];
  const double meanCells = freeSpin.MeanBonusCells();

  // Odds of (free spins left, shots taken so far) before each free spin. A
  // spin's prize pay uses the shots taken before it; a retrigger's shots
  // come after its own pay.
  std::map<std::pair<int, long long>, double> states{{{7, shots}, 1.0}};
  s.shots = shots;
  while (!states.empty()) {
    std::map<std::pair<int, long long>, double> next;
    for (const auto& [state, p] : states) {
      const auto [left, taken] = state;
      s.spins += p;
      s.linePay += p * freeSpin.linePay;
      s.bonusPay += p * freeSpin.bonusPay;
      // The mean cell count can multiply the expected prize sum because this spin's cells are
      // independent of the shots already taken.
      s.prizePay += p * meanCells * roulette.Expected(taken);
      const double stay = p * (1.0 - s.retrigger);
      // With one spin left and no retrigger the series ends, so that probability leaves the map.
      if (left > 1 && stay > kNegligible) next[{left - 1, taken}] += stay;
      for (int b = 5; b <= kMaxBonusCells; ++b) {
        const double q = p * freeSpin.bonusCells[b];
        if (q < kNegligible) continue;
        const int more = LotteryPay::bonusCountArray[static_cast<std::size_t>(b)];
        s.shots += q * more;
        // The spin just played is used up before the 5 new ones are added, so a retrigger on the
        // last spin leaves 5.
        next[{left - 1 + 5, taken + more}] += q;
      }
    }
    // Drop the tail once it can no longer change a figure.
    double mass = 0.0;
    for (const auto& entry : next) mass += entry.second;
    if (mass < 1e-15) break;
    states = std::move(next);
  }
  return s;
}

double MachineFigures::BaseReturn() const { return base.Pay() / kLines; }

double MachineFigures::SeriesReturn() const { return base.trigger * series.Pay() / kLines; }

double MachineFigures::JackpotReturn(double lineBet) const {
  return base.trigger * jackpot.Credited(lineBet) / kLines;
}

double MachineFigures::TotalReturn(double lineBet) const {
  return BaseReturn() + SeriesReturn() + JackpotReturn(lineBet);
}

MachineFigures ComputeMachine() {
  MachineFigures m;
  m.base = EnumerateSpins(SpinKind::Normal);
  m.freeSpin = EnumerateSpins(SpinKind::Free);
  m.roulette = ComputeRoulette();
  m.jackpot = ComputeJackpot();
  for (int b = 5; b <= kMaxBonusCells; ++b) {
    m.seriesByCells[b] =
        ComputeSeries(m.freeSpin, m.roulette, LotteryPay::bonusCountArray[static_cast<std::size_t>(b)]);
    // Probability of b cells given a trigger, so the shares add up to 1. This needs a non-zero
    // trigger probability.
    const double share = m.base.bonusCells[b] / m.base.trigger;
    SeriesFigures& avg = m.series;
    const SeriesFigures& one = m.seriesByCells[b];
    // Copied, not weighted: it depends only on the free spin and is the same for every trigger
    // size.
    avg.retrigger = one.retrigger;
    avg.spins += share * one.spins;
    avg.linePay += share * one.linePay;
    avg.bonusPay += share * one.bonusPay;
    avg.prizePay += share * one.prizePay;
    avg.shots += share * one.shots;
  }
  return m;
}

}  // namespace tomira::maths
