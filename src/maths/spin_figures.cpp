#include "maths/spin_figures.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "maths/machine_odds.hpp"
#include "outcome/lottery_pay.hpp"

namespace tomira::maths {
namespace {

constexpr int kLines = CommonConstant::LINE_NUM;
constexpr int kWild = ToInt(SYMBOL_TYPE::WILD);
using Stops = LotteryPay::Stops;

// The three symbols each stop shows and the bonus cells among them.
struct Strips {
  std::array<std::array<std::array<std::int8_t, WINDOW_ROWS>, kCells>, REEL_NUM> symbol{};
  std::array<std::array<int, kCells>, REEL_NUM> bonus{};
};

const Strips& StripTable() {
  static const Strips strips = [] {
    Strips s;
    for (int reel = 0; reel < REEL_NUM; ++reel) {
      for (int stop = 0; stop < kCells; ++stop) {
        const Stops stops{stop, stop, stop, stop, stop};
        LotteryPay::Window w{};
        LotteryPay::SetTemporaryReelZgr(stops, w);
        for (int row = 0; row < WINDOW_ROWS; ++row) {
          s.symbol[reel][stop][row] = static_cast<std::int8_t>(w[row][reel]);
          if (IsBonusCell(w[row][reel])) ++s.bonus[reel][stop];
        }
      }
    }
    return s;
  }();
  return strips;
}

const StopOdds& StopsFor(SpinKind kind) { return kind == SpinKind::Normal ? Odds().normalStops : Odds().freeStops; }

// One line's two chains (same symbol, mixed group), reel by reel, as the line
// evaluation builds them.
struct Chain {
  std::int8_t line = 0, base = 0, group = -1;
  bool sameOpen = true, groupOpen = false;
  std::int8_t sameCount = 0, sameWild = 0, groupCount = 0, groupWild = 0;

  void Advance(int cell) {
    if (sameOpen) {
      if (cell == base || cell == kWild) {
        ++sameCount;
        if (cell == kWild) ++sameWild;
      } else {
        sameOpen = false;
      }
    }
    if (groupOpen) {
      if (cell == kWild || CommonConstant::CompoundGroupOf(static_cast<SYMBOL_TYPE>(cell)) == group) {
        ++groupCount;
        if (cell == kWild) ++groupWild;
      } else {
        groupOpen = false;
      }
    }
  }
  bool Closed() const { return !sameOpen && !groupOpen; }
};

struct LineResult {
  double pay = 0.0;
  bool mixed = false;
  int key = 0;    // symbol, or group when mixed
  int count = 0;  // reels after reel 1
  int wild = 0;
};

LineResult Result(const Chain& c) {
  double same = CommonConstant::payTable[c.base][c.sameCount];
  if (c.sameWild > 0) same *= 2.0 * c.sameWild;
  double mixed = 0.0;
  if (c.group >= 0) {
    mixed = CommonConstant::compoundPayTable[c.group][c.groupCount];
    if (c.groupWild > 0) mixed *= 2.0 * c.groupWild;
  }
  if (mixed > same) return {mixed, true, c.group, c.groupCount, c.groupWild};
  return {same, false, c.base, c.sameCount, c.sameWild};
}

// A reel-1 symbol that can start a paying line.
bool CanPay(int base) {
  if (CommonConstant::CompoundGroupOf(static_cast<SYMBOL_TYPE>(base)) >= 0) return true;
  for (int v : CommonConstant::payTable[base]) {
    if (v > 0) return true;
  }
  return false;
}

void AddLineWin(LineWins& wins, double p, bool mixed, int key, int count, int wild, double pay) {
  if (pay <= 0.0 || count < 2) return;
  LineWinFigure& f = mixed ? wins.mixed[key][count - 2][wild > 0] : wins.same[key][count - 2][wild > 0];
  f.pay += p * pay;
  f.lines += p;
}

// Walks the stop combinations as a tree, reel by reel, carrying each line's
// chains. A line whose chains are both broken is counted at once with the
// odds of the reels so far; once every line is settled, the reels left
// matter only by their bonus cells and are summed by count. Near misses
// branch into their revival and restart outcomes.
class Enumerator {
 public:
  explicit Enumerator(SpinKind kind) : kind_(kind), odds_(StopsFor(kind)), strips_(StripTable()) {
    for (std::vector<double>& odds : figures_.payOdds) odds.assign(kPayCap + 1, 0.0);
    // suffixCells_[r][k]: odds that reels r..5 show k bonus cells together.
    suffixCells_[REEL_NUM][0] = 1.0;
    for (int reel = REEL_NUM - 1; reel >= 0; --reel) {
      for (int k = 0; k <= kMaxBonusCells; ++k) {
        for (int s = 0; s < kCells; ++s) {
          const int nk = k + strips_.bonus[reel][s];
          if (nk <= kMaxBonusCells) suffixCells_[reel][nk] += suffixCells_[reel + 1][k] * odds_[reel][s];
        }
      }
    }
  }

  SpinFigures Run() {
    for (int s0 = 0; s0 < kCells; ++s0) {
      const double p = odds_[0][s0];
      if (p == 0.0) continue;
      std::array<Chain, kLines> chains{};
      const int active = InitChains(s0, chains);
      stops_[0] = s0;
      Level(1, chains, active, p, 0.0, strips_.bonus[0][s0]);
    }
    PlayRestarts();
    return figures_;
  }

 private:
  // The chains that reel 1 stopped at `s0` starts, on lines that can pay.
  int InitChains(int s0, std::array<Chain, kLines>& chains) const {
    int active = 0;
    for (int line = 0; line < kLines; ++line) {
      const int base = strips_.symbol[0][s0][CommonConstant::lineTable[line][0]];
      if (!CanPay(base)) continue;
      Chain& c = chains[active++];
      c = Chain{};
      c.line = static_cast<std::int8_t>(line);
      c.base = static_cast<std::int8_t>(base);
      c.group = static_cast<std::int8_t>(CommonConstant::CompoundGroupOf(static_cast<SYMBOL_TYPE>(base)));
      c.groupOpen = c.group >= 0;
    }
    return active;
  }

  // Records the spin that `stops` shows, line wins included; returns
  // whether it awards free spins.
  bool RecordStops(double p, const Stops& stops) {
    std::array<Chain, kLines> chains{};
    const int count = InitChains(stops[0], chains);
    double linePay = 0.0;
    for (int i = 0; i < count; ++i) {
      Chain& c = chains[i];
      for (int reel = 1; reel < REEL_NUM && !c.Closed(); ++reel) {
        c.Advance(strips_.symbol[reel][stops[reel]][CommonConstant::lineTable[c.line][reel]]);
      }
      const LineResult r = Result(c);
      if (r.pay > 0.0) {
        AddLineWin(figures_.lineWins, p, r.mixed, r.key, r.count, r.wild, r.pay);
        linePay += r.pay;
      }
    }
    int cells = 0;
    for (int reel = 0; reel < REEL_NUM; ++reel) cells += strips_.bonus[reel][stops[reel]];
    Record(p, linePay, cells);
    return cells >= 5;
  }

  void Level(int reel, const std::array<Chain, kLines>& in, int count, double prefix, double closedPay, int bonus) {
    const auto& rows = CommonConstant::lineTable;
    const bool last = reel == REEL_NUM - 1;
    for (int s = 0; s < kCells; ++s) {
      const double p = prefix * odds_[reel][s];
      if (p == 0.0) continue;
      stops_[reel] = s;
      std::array<Chain, kLines> out;
      int active = 0;
      double pay = closedPay;
      for (int i = 0; i < count; ++i) {
        Chain c = in[i];
        c.Advance(strips_.symbol[reel][s][rows[c.line][reel]]);
        if (c.Closed() || last) {
          // Later reels cannot change this line: count it once, with the
          // odds of the reels so far.
          const LineResult r = Result(c);
          if (r.pay > 0.0) {
            AddLineWin(figures_.lineWins, p, r.mixed, r.key, r.count, r.wild, r.pay);
            pay += r.pay;
          }
        } else {
          out[active++] = c;
        }
      }
      const int cells = bonus + strips_.bonus[reel][s];
      if (last) {
        Leaf(p, pay, cells);
      } else if (active == 0) {
        Settle(reel + 1, p, pay, cells);
      } else {
        Level(reel + 1, out, active, p, pay, cells);
      }
    }
  }

  // Every line is settled before `reel`: the reels left matter only by
  // their bonus cells, so they are summed by bonus count, except where a
  // near miss needs the actual stops.
  void Settle(int reel, double p, double linePay, int cells) {
    const BonusCellArray& rest = suffixCells_[reel];
    for (int k = 0; cells + k <= kMaxBonusCells; ++k) {
      if (rest[k] == 0.0) continue;
      if (kind_ == SpinKind::Normal && cells + k == 4 && linePay == 0.0) {
        ForSuffix(reel, k, p);
      } else {
        Record(p * rest[k], linePay, cells + k);
      }
    }
  }

  // Near misses over the stops of reels [reel, 5) that show `want` bonus cells.
  void ForSuffix(int reel, int want, double p) {
    if (reel == REEL_NUM) {
      if (want == 0) NearMiss(p);
      return;
    }
    for (int s = 0; s < kCells; ++s) {
      const int b = strips_.bonus[reel][s];
      if (b > want || odds_[reel][s] == 0.0) continue;
      stops_[reel] = s;
      ForSuffix(reel + 1, want - b, p * odds_[reel][s]);
    }
  }

  void Leaf(double p, double linePay, int cells) {
    if (kind_ == SpinKind::Normal && cells == 4 && linePay == 0.0) {
      NearMiss(p);
      return;
    }
    Record(p, linePay, cells);
  }

  void Record(double p, double linePay, int cells) {
    const double pay = linePay + CommonConstant::bonusPayTable[cells];
    figures_.linePay += p * linePay;
    figures_.bonusPay += p * CommonConstant::bonusPayTable[cells];
    figures_.payMoment2 += p * pay * pay;
    if (pay > 0.0) figures_.hit += p;
    if (cells >= 5) figures_.trigger += p;
    figures_.bonusCells[cells] += p;
    figures_.payWithCells[cells] += p * pay;
    figures_.pay2WithCells[cells] += p * pay * pay;
    // Pays are whole line bets.
    figures_.payOdds[cells][pay < kPayCap ? static_cast<std::size_t>(pay) : kPayCap] += p;
    if (pay > figures_.topPay) {
      figures_.topPay = pay;
      figures_.topPayOdds = 0.0;
    }
    if (pay == figures_.topPay) figures_.topPayOdds += p;
  }

  // 4 bonus cells and no line pay: a revival of reel 1 or 2 at cell 0 or 16,
  // else a restart of the first reel without a bonus cell that may restart.
  void NearMiss(double p) {
    const MachineOdds& odds = Odds();
    NearMissFigures& nm = figures_.nearMiss;
    for (int reel = 0; reel < 2; ++reel) {
      const int from = stops_[reel];
      if (from != 0 && from != 16) continue;
      const double yes = p * odds.revive[reel];
      nm.reviveTease[reel] += p;
      nm.reviveSuccess[reel] += yes;
      Stops moved = stops_;
      moved[reel] = from == 0 ? 21 : 17;
      if (RecordStops(yes, moved)) nm.triggerByRevival += yes;
      Record(p - yes, 0.0, 4);
      return;
    }
    double none = p;  // no qualifying reel restarts yet
    for (int reel = 0; reel < REEL_NUM; ++reel) {
      if (strips_.bonus[reel][stops_[reel]] != 0) continue;
      const double chosen = none * odds.restart[reel];
      none -= chosen;
      if (chosen == 0.0) continue;
      nm.restart += chosen;
      // The restart's outcome depends only on the other four reels: gather
      // the odds here and play the new stops once per key at the end.
      restartOdds_[RestartKey(reel, stops_)] += chosen;
    }
    if (none > 0.0) Record(none, 0.0, 4);
  }

  // A restarting reel and the stops of the other four, as one index.
  static std::size_t RestartKey(int reel, const Stops& stops) {
    std::size_t key = 0;
    for (int r = 0; r < REEL_NUM; ++r) {
      if (r != reel) key = key * kCells + static_cast<std::size_t>(stops[r]);
    }
    return static_cast<std::size_t>(reel) * kRestartSpan + key;
  }

  void PlayRestarts() {
    for (std::size_t key = 0; key < restartOdds_.size(); ++key) {
      const double chosen = restartOdds_[key];
      if (chosen == 0.0) continue;
      const int reel = static_cast<int>(key / kRestartSpan);
      std::size_t rest = key % kRestartSpan;
      Stops stops{};
      for (int r = REEL_NUM - 1; r >= 0; --r) {
        if (r == reel) continue;
        stops[r] = static_cast<int>(rest % kCells);
        rest /= kCells;
      }
      for (int t = 0; t < kCells; ++t) {
        const double q = chosen * Odds().normalStops[reel][t];
        if (q == 0.0) continue;
        stops[reel] = t;
        if (RecordStops(q, stops)) figures_.nearMiss.triggerByRestart += q;
      }
    }
  }

  static constexpr std::size_t kRestartSpan = kCells * kCells * kCells * kCells;

  SpinKind kind_;
  const StopOdds& odds_;
  const Strips& strips_;
  Stops stops_{};
  std::array<BonusCellArray, REEL_NUM + 1> suffixCells_{};
  std::vector<double> restartOdds_ = std::vector<double>(REEL_NUM * kRestartSpan, 0.0);
  SpinFigures figures_;
};

// Odds of each symbol on `row` of `reel`.
std::array<double, static_cast<std::size_t>(SYMBOL_TYPE::MAX)> SymbolOdds(const StopOdds& odds, int reel, int row) {
  std::array<double, static_cast<std::size_t>(SYMBOL_TYPE::MAX)> out{};
  for (int s = 0; s < kCells; ++s) out[StripTable().symbol[reel][s][row]] += odds[reel][s];
  return out;
}

// Walks the stop combinations with exactly `want` bonus cells.
template <typename Visit>
void ForBonusCombos(const StopOdds& odds, int reel, int want, double p, Stops& stops, const Visit& visit) {
  if (reel == REEL_NUM) {
    if (want == 0) visit(p, stops);
    return;
  }
  for (int s = 0; s < kCells; ++s) {
    const int b = StripTable().bonus[reel][s];
    if (b > want || odds[reel][s] == 0.0) continue;
    stops[reel] = s;
    ForBonusCombos(odds, reel + 1, want - b, p * odds[reel][s], stops, visit);
  }
}

}  // namespace

double SpinFigures::MeanBonusCells() const {
  double m = 0.0;
  for (int b = 0; b <= kMaxBonusCells; ++b) m += b * bonusCells[b];
  return m;
}

SpinFigures EnumerateSpins(SpinKind kind) { return Enumerator(kind).Run(); }

LineByLine LineByLineFigures(SpinKind kind) {
  const StopOdds& odds = StopsFor(kind);
  LineByLine f;

  // Each line on its own: the five cells it crosses are independent.
  for (int line = 0; line < kLines; ++line) {
    const auto& rows = CommonConstant::lineTable[line];
    std::array<std::array<double, static_cast<std::size_t>(SYMBOL_TYPE::MAX)>, REEL_NUM> sym{};
    for (int reel = 0; reel < REEL_NUM; ++reel) sym[reel] = SymbolOdds(odds, reel, rows[reel]);
    LotteryPay::Window w{};
    std::array<LotteryPay::PayDats, kLines> pays{};
    std::array<int, REEL_NUM> pick{};
    auto walk = [&](auto&& self, int reel, double p) -> void {
      if (reel == REEL_NUM) {
        for (auto& row : w) row.fill(ToInt(SYMBOL_TYPE::BLANK));
        for (int k = 0; k < REEL_NUM; ++k) w[rows[k]][k] = pick[k];
        LotteryPay::FindValidLine(w, pays);
        f.linePay += p * pays[line].payCount;
        return;
      }
      for (int s = 0; s < static_cast<int>(SYMBOL_TYPE::MAX); ++s) {
        if (sym[reel][s] == 0.0) continue;
        pick[reel] = s;
        self(self, reel + 1, p * sym[reel][s]);
      }
    };
    walk(walk, 0, 1.0);
  }

  // Bonus cells: the sum of five independent per-reel counts.
  BonusCellArray cells{};
  cells[0] = 1.0;
  for (int reel = 0; reel < REEL_NUM; ++reel) {
    BonusCellArray next{};
    for (int b = 0; b <= kMaxBonusCells; ++b) {
      for (int s = 0; s < kCells; ++s) {
        const int nb = b + StripTable().bonus[reel][s];
        if (nb <= kMaxBonusCells) next[nb] += cells[b] * odds[reel][s];
      }
    }
    cells = next;
  }

  // Near misses move odds away from "4 cells, no pay" to their outcomes.
  if (kind == SpinKind::Normal) {
    std::map<Stops, double> restarts;  // the other reels' stops, -1 at the restarting reel
    LotteryPay::Window w{};
    auto outcome = [&](double q, const Stops& final) {
      LotteryPay::LotteryPayState st;
      LotteryPay::FindMatch(st, final, w);
      for (const auto& line : st.payDats) f.linePay += q * line.payCount;
      cells[st.BonusCount] += q;
    };
    Stops stops{};
    ForBonusCombos(odds, 0, 4, 1.0, stops, [&](double p, const Stops& at) {
      LotteryPay::LotteryPayState first;
      LotteryPay::FindMatch(first, at, w);
      double linePay = 0.0;
      for (const auto& line : first.payDats) linePay += line.payCount;
      if (linePay != 0.0) return;
      cells[4] -= p;
      const MachineOdds& o = Odds();
      for (int reel = 0; reel < 2; ++reel) {
        if (at[reel] != 0 && at[reel] != 16) continue;
        Stops moved = at;
        moved[reel] = at[reel] == 0 ? 21 : 17;
        outcome(p * o.revive[reel], moved);
        outcome(p * (1.0 - o.revive[reel]), at);
        return;
      }
      double none = p;
      for (int reel = 0; reel < REEL_NUM; ++reel) {
        if (first.bnsCountInReel[reel] != 0) continue;
        const double chosen = none * o.restart[reel];
        none -= chosen;
        // Many near misses share the four other reels: play those once.
        Stops others = at;
        others[reel] = -1;
        restarts[others] += chosen;
      }
      outcome(none, at);
    });
    for (const auto& [others, chosen] : restarts) {
      const int reel = static_cast<int>(std::find(others.begin(), others.end(), -1) - others.begin());
      for (int t = 0; t < kCells; ++t) {
        Stops moved = others;
        moved[reel] = t;
        outcome(chosen * odds[reel][t], moved);
      }
    }
  }

  f.bonusCells = cells;
  for (int b = 0; b <= kMaxBonusCells; ++b) {
    f.bonusPay += cells[b] * CommonConstant::bonusPayTable[b];
    if (b >= 5) f.trigger += cells[b];
  }
  return f;
}

}  // namespace tomira::maths
