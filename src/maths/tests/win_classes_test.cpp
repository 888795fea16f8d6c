#include "maths/win_classes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "maths/series_player.hpp"

namespace tomira::maths {
namespace {

const MachineFigures& Machine() {
  static const MachineFigures m = ComputeMachine();
  return m;
}

const WinClassFigures& Titles() {
  static const WinClassFigures w = ComputeWinClasses(Machine(), RouletteMoments());
  return w;
}

TEST(WinClasses, OddsAddUpAndEveryTriggerIsAtLeastAMegaWin) {
  const WinClassFigures& w = Titles();
  EXPECT_NEAR(std::accumulate(w.odds.begin(), w.odds.end(), 0.0), 1.0, 1e-12);
  EXPECT_LT(w.dropped, 1e-12);
  // A trigger pays 500 or more on its own; without one a spin reaches 500
  // only by its lines.
  const SpinFigures& base = Machine().base;
  double linesFrom500 = 0.0;
  for (int b = 0; b < 5; ++b) {
    for (std::size_t v = 500; v < base.payOdds[b].size(); ++v) linesFrom500 += base.payOdds[b][v];
  }
  EXPECT_NEAR(w.odds[2] + w.odds[3] + w.odds[4], base.trigger + linesFrom500, 1e-12);
}

// Paid spins played with their series through the pay lottery, their wins
// sorted by title, against the exact odds (99.9 % intervals).
TEST(WinClasses, AgreeWithPlayedRounds) {
  constexpr int kRounds = 150000;
  SeriesPlayer player(11, std::uint64_t{77}, 1e12);  // line bet 1.0: medals are line bets
  std::array<int, kWinTitleThresholds.size() + 1> counts{};
  for (int i = 0; i < kRounds; ++i) {
    const double win = player.PlayRound().Win();
    std::size_t title = 0;
    while (title < kWinTitleThresholds.size() && win >= kWinTitleThresholds[title]) ++title;
    ++counts[title];
  }
  for (std::size_t t = 0; t < counts.size(); ++t) {
    const double p = Titles().odds[t];
    EXPECT_NEAR(static_cast<double>(counts[t]) / kRounds, p, 3.29 * std::sqrt(p * (1.0 - p) / kRounds)) << t;
  }
}

}  // namespace
}  // namespace tomira::maths
