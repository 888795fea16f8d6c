/*
 * Reports the slot machine's theoretical figures, either as JSON or as a text sheet. The options
 * select the bet index used for the jackpot and an optional simulation that checks the volatility.
 * ComputePar does the calculation once and stores it in a report; the two writers only format that
 * report, so both show the same machine. Pays are held in line bets and become returns when
 * divided by the number of lines.
 */
#include "par_command.hpp"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <ostream>
#include <thread>

#include "args.hpp"
#include "par_sheet_output.hpp"
#include "maths/par_sheet.hpp"
#include "outcome/lottery_pay.hpp"

namespace tomira::sim {
namespace {

using maths::kMaxBonusCells;
using maths::LineWinFigure;
using maths::MachineFigures;

constexpr std::string_view kUsage =
    "usage: tomira-sim par [options]\n"
    "  --json                 print the figures as JSON\n"
    "  --bet-index I          bet index 0..14 the jackpot is rounded at (default 11, line bet 1.0)\n"
    "  --series N             also play N series per trigger size to check the exact volatility\n"
    "  --seed S               seed of those series (default 1)\n"
    "  --threads T            threads for those series (default: every core)\n";

// Held as a double so that dividing by it gives a fraction: a mean pay of 15 line bets over 30
// lines is a return of 0.5.
constexpr double kLines = CommonConstant::LINE_NUM;

// Indexed by the first index of `wins.mixed`, so the order here must match the order of its
// groups.
const char* kGroupNames[] = {"ANY_BAR", "ANY_SEVEN"};

// Uses the steady clock, so a change of the system time during a run cannot distort the measured
// duration.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Zero or less means that no count was chosen. hardware_concurrency may return 0 when the number
// is unknown, and the max then still gives one thread.
int Threads(int requested) {
  if (requested > 0) return requested;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Indexes the table with no check of its own; it relies on ParseParOptions having kept betIndex
// within 0..14.
double LineBet(const ParOptions& o) { return CommonConstant::bettingTable[static_cast<std::size_t>(o.betIndex)]; }

// Calls `visit(name, length index, with wild, figure)` for every line win kind that occurs.
template <typename Visit>
void ForLineWins(const maths::LineWins& wins, const Visit& visit) {
  for (int s = 0; s < static_cast<int>(SYMBOL_TYPE::MAX); ++s) {
    for (int len = 0; len < 3; ++len) {
      for (int w = 0; w < 2; ++w) {
        const LineWinFigure& f = wins.same[s][len][w];
        // The length passed on is an index: 0, 1 and 2 stand for three, four and five symbols in a
        // row, which is why SpinJson adds 3.
        if (f.lines > 0.0) visit(ToString(static_cast<SYMBOL_TYPE>(s)), len, w == 1, f);
      }
    }
  }
  for (int g = 0; g < 2; ++g) {
    for (int len = 0; len < 3; ++len) {
      for (int w = 0; w < 2; ++w) {
        const LineWinFigure& f = wins.mixed[g][len][w];
        if (f.lines > 0.0) visit(kGroupNames[g], len, w == 1, f);
      }
    }
  }
}

// Serves both the base game and a free spin. Pays stay in line bets while each "return" is divided
// by the lines, so a line win paying 3 per spin adds 0.1 to the return.
nlohmann::ordered_json SpinJson(const maths::SpinFigures& f) {
  nlohmann::ordered_json j;
  j["linePay"] = f.linePay;
  j["bonusPay"] = f.bonusPay;
  j["return"] = f.Pay() / kLines;
  j["hitFrequency"] = f.hit;
  j["freeSpinAward"] = f.trigger;
  j["meanBonusCells"] = f.MeanBonusCells();
  j["bonusCells"] = f.bonusCells;
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  ForLineWins(f.lineWins, [&](const char* name, int len, bool wild, const LineWinFigure& w) {
    lines.push_back({{"symbol", name},
                     {"length", len + 3},
                     {"wild", wild},
                     {"linesPerSpin", w.lines},
                     {"payPerSpin", w.pay},
                     {"return", w.pay / kLines}});
  });
  j["lineWins"] = lines;
  return j;
}

// Odds indexed by a count, as {"count": odds} for the counts that occur.
nlohmann::ordered_json OddsJson(const std::vector<double>& odds) {
  // Starts as an explicit object, so that odds which are all zero print as {} instead of null. For
  // example {0, 0.25, 0.75} becomes {"1": 0.25, "2": 0.75}.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (std::size_t n = 0; n < odds.size(); ++n) {
    if (odds[n] > 0.0) j[std::to_string(n)] = odds[n];
  }
  return j;
}

// Dividing by `s.spins` presumes a series that has at least some free spins on average.
nlohmann::ordered_json SeriesJson(const maths::SeriesFigures& s) {
  return {{"spins", s.spins},       {"linePay", s.linePay}, {"bonusPay", s.bonusPay},
          {"prizePay", s.prizePay}, {"pay", s.Pay()},       {"payStdDev", s.PayStdDev()},
          {"payPerFreeSpin", s.Pay() / s.spins},            {"shots", s.shots},
          {"lengthOdds", OddsJson(s.lengthOdds)},           {"shotsOdds", OddsJson(s.shotsOdds)}};
}

// Takes a fraction, so 0.12345 prints as "12.345 %". Formatting in its own stream keeps the result
// independent of the precision set on the caller's stream, and leaves that stream's settings
// alone.
std::string Percent(double x, int digits = 3) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(digits) << 100.0 * x << " %";
  return s.str();
}

// Turns a probability into odds: 0.25 gives "1 in 4.00" and 0.002 gives "1 in 500.0". Zero is
// handled first because it would divide by zero.
std::string OneIn(double p) {
  if (p <= 0.0) return "never";
  std::ostringstream s;
  s << "1 in " << std::fixed << std::setprecision(p > 0.01 ? 2 : 1) << 1.0 / p;
  return s.str();
}

}  // namespace

// Walks the list itself instead of using FlagReader, because `--json` stands alone and FlagReader
// would take the next argument as its value. A repeated flag overrides the earlier one.
std::optional<ParOptions> ParseParOptions(const std::vector<std::string_view>& args, std::string& error) {
  ParOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    if (flag == "--json") {
      o.json = true;
      continue;
    }
    // Tested before the value is looked for, so a misspelt flag at the end is reported as unknown
    // and not as lacking a value.
    if (flag != "--bet-index" && flag != "--series" && flag != "--seed" && flag != "--threads") {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "missing value after " + std::string(flag);
      return std::nullopt;
    }
    const std::string_view value = args[++i];
    if (flag == "--bet-index") {
      if (!ReadIntFlag(flag, value, 0, 14, o.betIndex, error)) return std::nullopt;
    } else if (flag == "--series") {
      // The range starts at 100, so 0 is not accepted as a way to say "no simulation"; leave the
      // flag out for that.
      if (!ReadIntFlag(flag, value, 100, 1000000000, o.seriesPerTrigger, error)) return std::nullopt;
    } else if (flag == "--seed") {
      if (!ReadIntFlag(flag, value, 0, std::numeric_limits<long long>::max(), o.seed, error)) return std::nullopt;
    } else {
      // Only `--threads` can get here, thanks to the name test above. A flag added to that test
      // without a branch of its own would be read as a thread count.
      if (!ReadIntFlag(flag, value, 1, 1024, o.threads, error)) return std::nullopt;
    }
  }
  return o;
}

// The win classes are computed from the machine, so the machine must come first. The clock is
// restarted before the simulation to time the two parts separately.
ParReport ComputePar(const ParOptions& o) {
  ParReport r;
  auto start = std::chrono::steady_clock::now();
  r.machine = maths::ComputeMachine();
  r.winClasses = maths::ComputeWinClasses(r.machine, maths::RouletteMoments());
  r.seconds = Seconds(start);
  // When this is skipped, `r.simulated` stays as constructed, and the writers decide by its
  // seriesPlayed whether to show the played check.
  if (o.seriesPerTrigger > 0) {
    start = std::chrono::steady_clock::now();
    r.simulated = maths::ComputeVolatility(r.machine, o.seriesPerTrigger, o.seed, Threads(o.threads));
    r.simulationSeconds = Seconds(start);
  }
  return r;
}

// Builds the whole tree before anything is printed. Figures that depend on the bet use the chosen
// line bet, except the "byLineBet" list, which has an entry for each bet from SplitByBet.
nlohmann::ordered_json ParJson(const ParReport& r, const ParOptions& o) {
  const MachineFigures& m = r.machine;
  const double lineBet = LineBet(o);
  nlohmann::ordered_json j;
  j["lineBet"] = lineBet;
  j["totalBetLines"] = CommonConstant::LINE_NUM;

  nlohmann::ordered_json base = SpinJson(m.base);
  const maths::NearMissFigures& nm = m.base.nearMiss;
  base["nearMiss"] = {{"revivalTease", nm.reviveTease},
                      {"revivalSuccess", nm.reviveSuccess},
                      {"restart", nm.restart},
                      {"freeSpinsByRevival", nm.triggerByRevival},
                      {"freeSpinsByRestart", nm.triggerByRestart}};
  j["baseGame"] = base;

  nlohmann::ordered_json free;
  free["spin"] = SpinJson(m.freeSpin);
  free["retrigger"] = m.series.retrigger;
  nlohmann::ordered_json byCells = nlohmann::ordered_json::object();
  // Bonus cells index the series, the shots and the odds alike. The loop starts at 5 cells, the
  // lowest trigger size reported, and keys each entry by its cell count.
  for (int b = 5; b <= kMaxBonusCells; ++b) {
    nlohmann::ordered_json one = SeriesJson(m.seriesByCells[b]);
    one["triggerShots"] = LotteryPay::bonusCountArray[static_cast<std::size_t>(b)];
    one["odds"] = m.base.bonusCells[b];
    byCells[std::to_string(b)] = one;
  }
  free["seriesByTriggerCells"] = byCells;
  free["series"] = SeriesJson(m.series);
  nlohmann::ordered_json prizes = nlohmann::ordered_json::object();
  // Keyed by the number of shots, from 1 to 15; PrintPar shows a selection of the same values.
  for (int shots = 1; shots <= 15; ++shots) prizes[std::to_string(shots)] = m.roulette.Expected(shots);
  free["roulettePrizeSumAfterShots"] = prizes;
  free["jackpot"] = {{"odds", m.jackpot.odds},
                     {"expectedBase", m.jackpot.base},
                     {"expectedCredited", m.jackpot.Credited(lineBet)}};
  j["freeSpins"] = free;

  nlohmann::ordered_json byBet = nlohmann::ordered_json::array();
  for (const maths::BetSplit& b : maths::SplitByBet(m)) {
    byBet.push_back({{"lineBet", b.lineBet},
                     {"baseGame", b.base},
                     {"freeSpins", b.freeSpins},
                     {"jackpot", b.jackpot},
                     {"total", b.Total()}});
  }
  j["return"] = {{"baseGame", m.BaseReturn()},
                 {"freeSpins", m.SeriesReturn()},
                 {"jackpot", m.JackpotReturn(lineBet)},
                 {"total", m.TotalReturn(lineBet)},
                 {"byLineBet", byBet}};
  j["volatility"] = {{"stdDevTotalBets", m.WinStdDev(lineBet)}, {"method", "exact"}};
  // Adds to the volatility object made just above, so that assignment must come first. The key is
  // absent when no series were played.
  if (r.simulated.seriesPlayed > 0) {
    j["volatility"]["simulatedCheck"] = {{"stdDevTotalBets", r.simulated.stdDev},
                                         {"ci95HalfWidth", r.simulated.halfWidth},
                                         {"seriesPlayed", r.simulated.seriesPlayed}};
  }
  // Assigned before "winTitles" is added, since assigning the sheet afterwards would replace the
  // object and drop the titles.
  j["parSheet"] = ParSheetJson(m, lineBet);
  j["parSheet"]["winTitles"] = WinTitlesJson(r.winClasses);
  j["seconds"] = {{"exact", r.seconds}, {"simulation", r.simulationSeconds}};
  return j;
}

// Stream settings persist from one number to the next, so each section sets the precision it
// needs. Values passed through Percent or OneIn arrive as finished text and ignore those settings.
void PrintPar(const ParReport& r, const ParOptions& o, std::ostream& out) {
  const MachineFigures& m = r.machine;
  const double lineBet = LineBet(o);
  const maths::NearMissFigures& nm = m.base.nearMiss;
  out << std::fixed;
  out << "The machine's figures (exact from the weight tables unless marked)\n"
      << "Returns are per paid spin in total bets (30 line bets); pays in line bets.\n\n";

  out << "Base game (a paid spin's own pays)\n"
      << "  return             " << Percent(m.BaseReturn()) << "  (lines " << Percent(m.base.linePay / kLines)
      << ", bonus cells " << Percent(m.base.bonusPay / kLines) << ")\n"
      << "  hit frequency      " << Percent(m.base.hit) << "  (" << OneIn(m.base.hit) << ")\n"
      << "  free spins start   " << Percent(m.base.trigger, 4) << "  (" << OneIn(m.base.trigger) << ")\n"
      << "    by a revival     " << Percent(nm.triggerByRevival, 4) << "\n"
      << "    by a restart     " << Percent(nm.triggerByRestart, 4) << "\n"
      << "  revival staging    reel 1 " << Percent(nm.reviveTease[0], 4) << " (succeeds "
      << Percent(nm.reviveSuccess[0], 4) << "), reel 2 " << Percent(nm.reviveTease[1], 4) << " (succeeds "
      << Percent(nm.reviveSuccess[1], 4) << ")\n"
      << "  restart staging    " << Percent(nm.restart, 4) << "\n"
      << "  bonus cells        ";
  // Default notation makes the precision count significant digits, so a small chance such as
  // 0.00001234 prints as 1.234e-05 instead of 0.0000. Fixed notation is restored after the loop.
  out << std::defaultfloat;
  for (int b = 0; b <= kMaxBonusCells; ++b) {
    out << b << ": " << std::setprecision(4) << m.base.bonusCells[b] << (b < kMaxBonusCells ? "  " : "\n");
  }
  out << std::fixed;
  // The precision of 3 set here also covers the series length, pays and spread further down this
  // statement.
  out << "\nFree spins\n"
      << "  one free spin      lines " << std::setprecision(3) << m.freeSpin.linePay << ", bonus cells "
      << m.freeSpin.bonusPay << ", plus " << m.freeSpin.MeanBonusCells()
      << " x the roulette prize sum (mean bonus cells)\n"
      << "  retrigger          " << Percent(m.series.retrigger) << " per free spin\n"
      << "  series length      " << m.series.spins << " free spins on average\n"
      << "  series pay         " << m.series.Pay() << " (lines " << m.series.linePay << ", bonus cells "
      << m.series.bonusPay << ", roulette prizes x cells " << m.series.prizePay << ")\n"
      << "  per free spin      " << m.series.Pay() / m.series.spins << " on average (roulette prizes x cells "
      << m.series.prizePay / m.series.spins << ")\n"
      << "  series pay spread  standard deviation " << m.series.PayStdDev() << "\n";
  // The padded titles line up with the column of labels printed above.
  PrintOdds("series length odds ", m.series.lengthOdds, out);
  PrintOdds("shots odds         ", m.series.shotsOdds, out);
  out << "  by trigger cells   ";
  // Precision is set inside the loop, after the cell and shot counts, and affects only the pay
  // that follows them. The last cell count ends the line.
  for (int b = 5; b <= kMaxBonusCells; ++b) {
    out << b << " (" << LotteryPay::bonusCountArray[static_cast<std::size_t>(b)]
        << " shots): " << std::setprecision(1) << m.seriesByCells[b].Pay() << (b < kMaxBonusCells ? "  " : "\n");
  }
  out << "  roulette prize sum after shots  ";
  // The line break hangs on the value 15, so 15 must remain the last entry if this list is
  // changed.
  for (int shots : {1, 2, 3, 5, 7, 10, 15}) {
    out << shots << ": " << std::setprecision(2) << m.roulette.Expected(shots) << (shots < 15 ? "  " : "\n");
  }
  // The four odds are stored in the order NONE, MINI, BIG, GIGA. The second line shows the
  // expected prize before and after crediting at the chosen bet.
  out << "  jackpot            NONE " << std::setprecision(6) << m.jackpot.odds[0] << ", MINI " << m.jackpot.odds[1]
      << ", BIG " << m.jackpot.odds[2] << ", GIGA " << m.jackpot.odds[3] << "\n"
      << "                     expected " << std::setprecision(3) << m.jackpot.base << " line bets, "
      << m.jackpot.Credited(lineBet) << " as credited at line bet " << std::setprecision(2) << lineBet << "\n";

  out << "\nTotal (line bet " << std::setprecision(2) << lineBet << ")\n"
      << "  return to player   " << Percent(m.TotalReturn(lineBet)) << "  (base " << Percent(m.BaseReturn())
      << ", free spins " << Percent(m.SeriesReturn()) << ", jackpot " << Percent(m.JackpotReturn(lineBet)) << ")\n"
      << "  volatility         standard deviation " << std::setprecision(4) << m.WinStdDev(lineBet)
      << " total bets (exact)\n";
  // Printed under the exact deviation for comparison, with the half-width of the 95% interval
  // after the sign.
  if (r.simulated.seriesPlayed > 0) {
    out << "    played series    " << std::setprecision(2) << r.simulated.stdDev << " +/- " << r.simulated.halfWidth
        << " (95%, from " << r.simulated.seriesPlayed << " series)\n";
  }
  // The return at line bet 1.0 is the reference; the loop below appends the bets that differ from
  // it.
  out
      << "  by line bet        " << Percent(m.TotalReturn(1.0), 4) << " at every line bet";
  // Where line bet x jackpot base is not a whole number, the jackpot is
  // raised to one and the return grows a little.
  for (double bet : CommonConstant::bettingTable) {
    // The threshold is half of the last printed digit: four decimals of a percent are steps of
    // 0.000001 in the return, so differences up to 0.0000005 are treated as equal.
    if (std::abs(m.TotalReturn(bet) - m.TotalReturn(1.0)) > 5e-7) {
      out << ", but " << std::setprecision(2) << bet << ": " << Percent(m.TotalReturn(bet), 4);
    }
  }
  out << "\n";
  PrintParSheet(m, lineBet, out);
  PrintWinTitles(r.winClasses, out);
  // Set again after the sheet and the win titles have been printed to the same stream, so the
  // times show three decimals.
  out << "\nComputed in " << std::setprecision(3) << r.seconds << " s";
  if (r.simulated.seriesPlayed > 0) out << " + " << r.simulationSeconds << " s (played series)";
  out << ".\n";
}

// Help or bad options end the command before the costly calculation. After that the report is
// computed once and goes to exactly one writer, chosen by `--json`.
int RunPar(Args args, std::ostream& out, std::ostream& err) {
  const std::vector<std::string_view> list(args.begin(), args.end());
  auto read = ReadCommandOptions("par", kUsage, list, ParseParOptions, out, err);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const ParOptions& options = std::get<ParOptions>(read);
  const ParReport report = ComputePar(options);
  if (options.json) {
    out << ParJson(report, options).dump(2) << "\n";
  } else {
    PrintPar(report, options, out);
  }
  return kExitOk;
}

}  // namespace tomira::sim
