#include "maths/series_figures.hpp"

#include <algorithm>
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

double JackpotFigures::Credited2(double lineBet) const {
  double sum = 0.0;
  for (int j = 0; j < 4; ++j) {
    const double credited = std::ceil(lineBet * CommonConstant::JACK_POT_BASES[j]) / lineBet;
    sum += odds[j] * credited * credited;
  }
  return sum;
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

double SeriesFigures::PayStdDev() const { return std::sqrt(std::max(0.0, pay2 - Pay() * Pay())); }

namespace {

// The walk's state before a free spin: free spins left and shots taken.
// W(n) is the sum of the bonus cells of the spins played with n shots taken,
// so that the roulette prizes of a series are the sum over n of W(n) G(n);
// the state carries the moments that the pays' second moment is built from.
struct SeriesState {
  double p = 0.0;       // odds of the state
  double y1 = 0.0;      // E[own pays so far; state] (lines and bonus cells)
  double w1 = 0.0;      // E[W(shots taken); state]
  std::vector<double> closed;  // [n]: E[W(n); state] for earlier n
};

void AddAt(std::vector<double>& v, std::size_t i, double x) {
  if (v.size() <= i) v.resize(i + 1, 0.0);
  v[i] += x;
}

// The moments that the walk gathers over every path.
struct SeriesSums {
  double y = 0.0, yy = 0.0;           // E[Y], E[Y^2], Y = all own pays
  std::vector<double> w, yw;          // [n]: E[W(n)], E[Y W(n)]
  std::vector<std::vector<double>> ww;  // [n'][n]: E[W(n) W(n')], n <= n'
};

}  // namespace

SeriesFigures ComputeSeries(const SpinFigures& freeSpin, const RouletteMoments& roulette, int shots) {
  SeriesFigures s;
  for (int b = 5; b <= kMaxBonusCells; ++b) s.retrigger += freeSpin.bonusCells[b];

  // The free spin's moments, over all its outcomes and over those that
  // award no more spins.
  double ey = 0.0, ey2 = 0.0, eb = 0.0, eb2 = 0.0, eyb = 0.0;
  double stayP = 0.0, stayY = 0.0, stayB = 0.0;
  for (int b = 0; b <= kMaxBonusCells; ++b) {
    const double pb = freeSpin.bonusCells[b];
    ey += freeSpin.payWithCells[b];
    ey2 += freeSpin.pay2WithCells[b];
    eb += b * pb;
    eb2 += b * b * pb;
    eyb += b * freeSpin.payWithCells[b];
    if (b < 5) {
      stayP += pb;
      stayY += freeSpin.payWithCells[b];
      stayB += b * pb;
    }
  }

  SeriesSums sum;
  std::map<std::pair<int, long long>, SeriesState> states;
  states[{7, shots}].p = 1.0;
  s.shots = shots;
  for (int played = 1; !states.empty(); ++played) {
    std::map<std::pair<int, long long>, SeriesState> next;
    double mass = 0.0;
    for (const auto& [key, st] : states) {
      const auto [left, taken] = key;
      // This spin's pay Y and cells B against everything before it (which
      // the state's moments hold) and against each other.
      sum.y += st.p * ey;
      sum.yy += 2.0 * st.y1 * ey + st.p * ey2;
      const auto t = static_cast<std::size_t>(taken);
      AddAt(sum.w, t, st.p * eb);
      AddAt(sum.yw, t, st.y1 * eb + st.w1 * ey + st.p * eyb);
      if (sum.ww.size() <= t) sum.ww.resize(t + 1);
      std::vector<double>& row = sum.ww[t];
      AddAt(row, t, 2.0 * st.w1 * eb + st.p * eb2);
      for (std::size_t n = 0; n < st.closed.size(); ++n) {
        if (st.closed[n] == 0.0) continue;
        AddAt(sum.yw, n, st.closed[n] * ey);
        AddAt(row, n, st.closed[n] * eb);
      }

      // No more spins: the series goes on with the same shots, or ends.
      const double stay = st.p * stayP;
      if (left == 1) {
        if (s.lengthOdds.size() <= static_cast<std::size_t>(played)) s.lengthOdds.resize(played + 1, 0.0);
        s.lengthOdds[static_cast<std::size_t>(played)] += stay;
        if (s.shotsOdds.size() <= static_cast<std::size_t>(taken)) s.shotsOdds.resize(taken + 1, 0.0);
        s.shotsOdds[static_cast<std::size_t>(taken)] += stay;
      } else if (stay >= kNegligible) {
        SeriesState& ns = next[{left - 1, taken}];
        ns.p += stay;
        ns.y1 += st.y1 * stayP + st.p * stayY;
        ns.w1 += st.w1 * stayP + st.p * stayB;
        for (std::size_t n = 0; n < st.closed.size(); ++n) AddAt(ns.closed, n, st.closed[n] * stayP);
        mass += stay;
      }
      // A retrigger: 5 more spins, and its shots close W(taken).
      for (int b = 5; b <= kMaxBonusCells; ++b) {
        const double pb = freeSpin.bonusCells[b];
        const double q = st.p * pb;
        const int more = LotteryPay::bonusCountArray[static_cast<std::size_t>(b)];
        s.shots += q * more;
        if (q < kNegligible) continue;
        SeriesState& ns = next[{left + 4, taken + more}];
        ns.p += q;
        ns.y1 += st.y1 * pb + st.p * freeSpin.payWithCells[b];
        for (std::size_t n = 0; n < st.closed.size(); ++n) AddAt(ns.closed, n, st.closed[n] * pb);
        AddAt(ns.closed, t, st.w1 * pb + st.p * b * pb);
        mass += q;
      }
    }
    // Drop the tail once it can no longer change a figure.
    if (mass < 1e-15) break;
    states = std::move(next);
  }

  s.spins = 0.0;
  for (std::size_t n = 0; n < s.lengthOdds.size(); ++n) s.spins += static_cast<double>(n) * s.lengthOdds[n];
  s.linePay = s.spins * freeSpin.linePay;  // each spin's own pays do not depend on the spins before it
  s.bonusPay = s.spins * freeSpin.bonusPay;
  // Pay = Y + sum over n of W(n) G(n), with G independent of the spins.
  double pay2 = sum.yy;
  for (std::size_t n = 0; n < sum.w.size(); ++n) s.prizePay += sum.w[n] * roulette.Mean(static_cast<long long>(n));
  for (std::size_t n = 0; n < sum.yw.size(); ++n) pay2 += 2.0 * sum.yw[n] * roulette.Mean(static_cast<long long>(n));
  for (std::size_t later = 0; later < sum.ww.size(); ++later) {
    for (std::size_t n = 0; n < sum.ww[later].size(); ++n) {
      const double ww = sum.ww[later][n];
      if (ww == 0.0) continue;
      const double joint = roulette.Joint(static_cast<long long>(n), static_cast<long long>(later));
      pay2 += (n == later ? 1.0 : 2.0) * ww * joint;
    }
  }
  s.pay2 = pay2;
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

double MachineFigures::WinStdDev(double lineBet) const {
  // W = base pay + [trigger] (F + J), in line bets; F and J are independent
  // of each other and, given the trigger's bonus cells, of the base pay.
  const double j1 = jackpot.Credited(lineBet);
  const double j2 = jackpot.Credited2(lineBet);
  double w2 = base.payMoment2;
  for (int b = 5; b <= kMaxBonusCells; ++b) {
    const double p = base.bonusCells[b];
    if (p == 0.0) continue;
    const SeriesFigures& f = seriesByCells[b];
    const double spinPay = base.payWithCells[b] / p;
    w2 += p * (2.0 * spinPay * (f.Pay() + j1) + f.pay2 + 2.0 * f.Pay() * j1 + j2);
  }
  const double mean = TotalReturn(lineBet) * kLines;
  return std::sqrt(std::max(0.0, w2 - mean * mean)) / kLines;
}

namespace {

void AddScaled(std::vector<double>& into, const std::vector<double>& from, double share) {
  if (into.size() < from.size()) into.resize(from.size(), 0.0);
  for (std::size_t i = 0; i < from.size(); ++i) into[i] += share * from[i];
}

}  // namespace

MachineFigures ComputeMachine() {
  MachineFigures m;
  m.base = EnumerateSpins(SpinKind::Normal);
  m.freeSpin = EnumerateSpins(SpinKind::Free);
  m.roulette = ComputeRoulette();
  m.jackpot = ComputeJackpot();
  const RouletteMoments moments;
  for (int b = 5; b <= kMaxBonusCells; ++b) {
    m.seriesByCells[b] =
        ComputeSeries(m.freeSpin, moments, LotteryPay::bonusCountArray[static_cast<std::size_t>(b)]);
    const double share = m.base.bonusCells[b] / m.base.trigger;
    SeriesFigures& avg = m.series;
    const SeriesFigures& one = m.seriesByCells[b];
    avg.retrigger = one.retrigger;
    avg.spins += share * one.spins;
    avg.linePay += share * one.linePay;
    avg.bonusPay += share * one.bonusPay;
    avg.prizePay += share * one.prizePay;
    avg.shots += share * one.shots;
    avg.pay2 += share * one.pay2;
    AddScaled(avg.lengthOdds, one.lengthOdds, share);
    AddScaled(avg.shotsOdds, one.shotsOdds, share);
  }
  return m;
}

}  // namespace tomira::maths
