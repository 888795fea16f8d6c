#include "maths/win_classes.hpp"

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

#include "outcome/lottery_pay.hpp"

namespace tomira::maths {
namespace {

constexpr unsigned kFull = (1u << kSlots) - 1;
constexpr unsigned kAnySet = ~0u;  // the picks no longer matter
// Series states rarer than this are left out (and counted as dropped).
constexpr double kNegligible = 1e-24;

// One free spin's outcomes that keep a series below the cap: (bonus cells,
// own pay in units, odds).
struct SpinStep {
  int cells;
  long long pay;
  double odds;
};

// The picked sets after `shots` more shots from `set`, with their odds (the
// picks clear when a cycle of 15 is complete).
std::map<unsigned, double> ShotsFrom(unsigned set, int shots) {
  const auto& w = Odds().slotWeight;
  std::map<unsigned, double> now{{set, 1.0}};
  for (int i = 0; i < shots; ++i) {
    std::map<unsigned, double> next;
    for (const auto& [picked, p] : now) {
      double free = 0.0;
      for (int s = 0; s < kSlots; ++s) {
        if (!(picked & (1u << s))) free += w[s];
      }
      for (int s = 0; s < kSlots; ++s) {
        if (picked & (1u << s)) continue;
        const unsigned after = picked | (1u << s);
        next[after == kFull ? 0u : after] += p * w[s] / free;
      }
    }
    now = std::move(next);
  }
  return now;
}

// The distribution of a series' pay below `cap` units, for a trigger that
// awards `shots` roulette shots: [j] = P(pay = j units).
class SeriesPayWalk {
 public:
  SeriesPayWalk(const SpinFigures& freeSpin, const RouletteMoments& roulette, long long unit, long long cap)
      : roulette_(roulette), unit_(unit), cap_(cap) {
    for (int b = 0; b <= kMaxBonusCells; ++b) {
      const std::vector<double>& odds = freeSpin.payOdds[static_cast<std::size_t>(b)];
      for (std::size_t v = 0; v + 1 < odds.size(); ++v) {
        if (odds[v] > 0.0) steps_.push_back({b, static_cast<long long>(v) / unit, odds[v]});
      }
    }
  }

  std::vector<double> Run(int shots, double& dropped) const {
    std::map<Key, std::vector<double>> states;
    for (unsigned set = 0; set < kFull; ++set) {
      const double q = roulette_.PickedOdds()[set];
      if (q > 0.0 && std::popcount(set) == shots) states[{7, shots, set, Prize(shots, set)}] = Start(q);
    }
    std::vector<double> done(static_cast<std::size_t>(cap_), 0.0);
    while (!states.empty()) {
      std::map<Key, std::vector<double>> next;
      for (const auto& [key, pays] : Merge(states)) Step(key, pays, next, done);
      states.clear();
      for (auto& [key, pays] : next) {
        double mass = 0.0;
        for (double p : pays) mass += p;
        if (mass < kNegligible) {
          dropped += mass;
        } else {
          states.emplace(key, std::move(pays));
        }
      }
    }
    return done;
  }

 private:
  // Free spins left, shots taken, picked set (kAnySet: it no longer
  // matters), the prize sum in units.
  using Key = std::tuple<int, long long, unsigned, long long>;

  std::vector<double> Start(double q) const {
    std::vector<double> v(static_cast<std::size_t>(cap_), 0.0);
    v[0] = q;
    return v;
  }

  long long Prize(long long shots, unsigned set) const {
    const double sum = static_cast<double>(shots / kSlots) * 3800.0 + roulette_.PrizeOf(set);
    return static_cast<long long>(sum) / unit_;
  }

  // The least a retrigger can add at prize sum `prize`.
  long long LeastRetrigger(long long prize) const {
    long long least = cap_;
    for (const SpinStep& s : steps_) {
      if (s.cells >= 5) least = std::min(least, s.pay + prize * s.cells);
    }
    return least;
  }

  // Once no retrigger can keep a state below the cap, its picks no longer
  // matter: such states merge by prize sum.
  std::map<Key, std::vector<double>> Merge(std::map<Key, std::vector<double>>& states) const {
    std::map<Key, std::vector<double>> out;
    for (auto& [key, pays] : states) {
      auto [left, shots, set, prize] = key;
      std::size_t low = 0;
      while (low < pays.size() && pays[low] == 0.0) ++low;
      if (set != kAnySet && static_cast<long long>(low) + LeastRetrigger(prize) >= cap_) set = kAnySet;
      std::vector<double>& into = out[{left, shots, set, prize}];
      if (into.empty()) {
        into = std::move(pays);
      } else {
        for (std::size_t j = 0; j < into.size(); ++j) into[j] += pays[j];
      }
    }
    return out;
  }

  void Add(std::vector<double>& into, const std::vector<double>& from, long long shift, double odds) const {
    if (into.empty()) into.assign(static_cast<std::size_t>(cap_), 0.0);
    const auto end = static_cast<std::size_t>(cap_ - shift);
    for (std::size_t j = 0; j < end; ++j) into[j + static_cast<std::size_t>(shift)] += from[j] * odds;
  }

  void Step(const Key& key, const std::vector<double>& pays, std::map<Key, std::vector<double>>& next,
            std::vector<double>& done) const {
    const auto [left, shots, set, prize] = key;
    for (const SpinStep& s : steps_) {
      const long long shift = s.pay + prize * s.cells;
      if (shift >= cap_) continue;
      if (s.cells < 5) {
        Add(left == 1 ? done : next[{left - 1, shots, set, prize}], pays, shift, s.odds);
        continue;
      }
      if (set == kAnySet) continue;  // a retrigger here always passes the cap
      const int more = LotteryPay::bonusCountArray[static_cast<std::size_t>(s.cells)];
      for (const auto& [after, q] : ShotsFrom(set, more)) {
        Add(next[{left + 4, shots + more, after, Prize(shots + more, after)}], pays, shift, s.odds * q);
      }
    }
  }

  const RouletteMoments& roulette_;
  long long unit_;
  long long cap_;  // in units
  std::vector<SpinStep> steps_;
};

// The largest unit that every pay of the machine is a whole number of.
long long PayUnit(const MachineFigures& m) {
  long long unit = 3800;
  for (int prize : CommonConstant::freeSpinBonusTable) unit = std::gcd(unit, static_cast<long long>(prize));
  for (const SpinFigures* f : {&m.base, &m.freeSpin}) {
    for (const std::vector<double>& odds : f->payOdds) {
      for (std::size_t v = 0; v + 1 < odds.size(); ++v) {
        if (odds[v] > 0.0) unit = std::gcd(unit, static_cast<long long>(v));
      }
    }
  }
  return unit;
}

}  // namespace

WinClassFigures ComputeWinClasses(const MachineFigures& m, const RouletteMoments& roulette) {
  WinClassFigures w;
  const long long unit = PayUnit(m);
  const double noJackpot = m.jackpot.odds[0];
  std::array<double, kWinTitleThresholds.size()> atLeast{};
  for (int b = 0; b <= kMaxBonusCells; ++b) {
    const std::vector<double>& base = m.base.payOdds[static_cast<std::size_t>(b)];
    if (b < 5) {
      for (std::size_t v = 0; v < base.size(); ++v) {
        for (std::size_t t = 0; t < atLeast.size(); ++t) {
          if (static_cast<int>(v) >= kWinTitleThresholds[t]) atLeast[t] += base[v];
        }
      }
      continue;
    }
    // A trigger: the series' pay below the cap, above which every title is reached.
    const long long bonus = CommonConstant::bonusPayTable[static_cast<std::size_t>(b)];
    const long long cap = std::max<long long>(0, kPayCap - bonus) / unit;
    std::vector<double> series;
    if (cap > 0) {
      double dropped = 0.0;
      series = SeriesPayWalk(m.freeSpin, roulette, unit, cap)
                   .Run(LotteryPay::bonusCountArray[static_cast<std::size_t>(b)], dropped);
      w.dropped += dropped * m.base.bonusCells[static_cast<std::size_t>(b)];
    }
    for (std::size_t v = 0; v < base.size(); ++v) {
      if (base[v] == 0.0) continue;
      for (std::size_t t = 0; t < atLeast.size(); ++t) {
        const long long need = kWinTitleThresholds[t] - static_cast<long long>(v);  // from the series
        double below = 0.0;  // P(series pay < need)
        for (std::size_t j = 0; j < series.size() && static_cast<long long>(j) * unit < need; ++j) below += series[j];
        atLeast[t] += base[v] * (need <= 0 ? 1.0 : 1.0 - noJackpot * below);
      }
    }
  }
  w.odds[0] = 1.0 - atLeast[0];
  for (std::size_t t = 1; t < atLeast.size(); ++t) w.odds[t] = atLeast[t - 1] - atLeast[t];
  w.odds[atLeast.size()] = atLeast.back();
  return w;
}

}  // namespace tomira::maths
