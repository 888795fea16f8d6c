/*
 * Reshapes machine figures that are already computed into report rows; nothing is drawn or
 * enumerated here. The functions share no state and can be called in any order. Pays arrive in
 * line bets, so dividing by kLines turns them into total bets.
 */
#include "maths/par_sheet.hpp"

#include <cmath>

#include "outcome/machine.hpp"

namespace tomira::maths {
namespace {

constexpr double kLines = CommonConstant::LINE_NUM;

}  // namespace

std::vector<ReturnRange> ReturnRanges(double meanReturn, double winStdDev) {
  struct Level {
    double confidence, z;
  };
  constexpr Level levels[] = {{0.90, 1.6448536269514722}, {0.95, 1.959963984540054}};
  std::vector<ReturnRange> out;
  for (long long spins = 10000; spins <= 10000000; spins *= 10) {
    for (const Level& l : levels) {
      // The half width shrinks with the square root of the spins: a deviation of 10 over 10,000
      // spins at 95% gives 1.96 x 10 / 100 = 0.196 either side.
      const double half = l.z * winStdDev / std::sqrt(static_cast<double>(spins));
      out.push_back({spins, l.confidence, meanReturn - half, meanReturn + half});
    }
  }
  return out;
}

std::vector<BetSplit> SplitByBet(const MachineFigures& m) {
  std::vector<BetSplit> out;
  for (double bet : CommonConstant::bettingTable) {
    out.push_back({bet, m.BaseReturn(), m.SeriesReturn(), m.JackpotReturn(bet)});
  }
  return out;
}

std::vector<LineWinFrequency> LineWinFrequencies(const SpinFigures& spin) {
  std::vector<LineWinFrequency> out;
  auto add = [&](std::string name, const auto& byLength) {
    for (int len = 0; len < 3; ++len) {
      const LineWinFigure& plain = byLength[len][0];
      const LineWinFigure& wild = byLength[len][1];
      // A symbol and length that never wins gets no row.
      if (plain.lines + wild.lines == 0.0) continue;
      out.push_back({name, len + 3, plain.lines + wild.lines, wild.lines, (plain.pay + wild.pay) / kLines});
    }
  };
  for (int s = 0; s < static_cast<int>(SYMBOL_TYPE::MAX); ++s) {
    add(ToString(static_cast<SYMBOL_TYPE>(s)), spin.lineWins.same[static_cast<std::size_t>(s)]);
  }
  add("ANY_BAR", spin.lineWins.mixed[0]);
  add("ANY_SEVEN", spin.lineWins.mixed[1]);
  return out;
}

std::vector<TopAward> TopAwards(const MachineFigures& m) {
  const int giga = static_cast<int>(JACKPOT_TYPE::GIGA);
  return {
      {"paid spin", m.base.topPay, m.base.topPayOdds},
      {"GIGA jackpot", CommonConstant::JACK_POT_BASES[giga], m.base.trigger * m.jackpot.odds[giga]},
  };
}

}  // namespace tomira::maths
