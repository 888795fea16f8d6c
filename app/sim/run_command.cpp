/*
 * Plays a chosen number of paid spins with random outcomes and sets the measured return beside the
 * exactly computed one. Arguments become options, the simulation runs while a separate task works
 * out the exact figure, and both results then go to a text or JSON report and, if asked for, an
 * SVG chart. The report functions only read the finished result and share the same win bands, so
 * the text, the JSON and the chart agree with each other.
 */
#include "run_command.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <iomanip>
#include <limits>
#include <sstream>
#include <thread>

#include "args.hpp"
#include "maths/series_figures.hpp"
#include "outcome/machine.hpp"

namespace tomira::sim {
namespace {

using maths::kWinEdges;

constexpr std::string_view kUsage =
    "usage: tomira-sim run -n N [options]\n"
    "  -n N            paid spins to play, each with the free-spin series it starts (required)\n"
    "  --seed S        seed (default 1); a seed gives the same figures on every run\n"
    "  --threads T     threads (default: every core)\n"
    "  --bet-index I   bet index 0..14 (default 11, line bet 1.0)\n"
    "  --json          print the figures as JSON\n"
    "  --plot FILE.svg write the win distribution and the running return as SVG\n";

// Bands include their lower edge and exclude the upper one. The first two are named by hand:
// exactly zero, and more than zero but below one total bet. An edge of 5 followed by 10 gives "[5,
// 10)", and the last band is open-ended.
std::string BandName(std::size_t i) {
  std::ostringstream s;
  if (i == 0) return "0";
  if (i == 1) return "(0, 1)";
  s << "[" << kWinEdges[i] << ", ";
  if (i + 1 < kWinEdges.size()) {
    s << kWinEdges[i + 1] << ")";
  } else {
    s << "...)";
  }
  return s.str();
}

// Redraws one line in place by starting with a carriage return. After 250 of 1000 spins it shows
// 10 of 40 marks and 25%. done must not exceed total, or the count of dots would go below zero.
class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& err) : err_(err) {}
  void operator()(long long done, long long total) {
    const int width = 40;
    // A total of zero counts as complete, which avoids the division.
    const double f = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const int filled = static_cast<int>(f * width);
    err_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(width - filled), '.') << "] " << std::setw(3)
         << static_cast<int>(f * 100.0) << "%  " << done << "/" << total << " spins" << std::flush;
    // The line is ended once only, even when the finished state is reported again.
    if (done >= total && !closed_) {
      err_ << "\n";
      closed_ = true;
    }
  }

 private:
  std::ostream& err_;
  bool closed_ = false;
};

}  // namespace

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string_view>& args, std::string& error) {
  RunOptions o;
  // hardware_concurrency may return 0 when the number of cores is unknown, so at least one thread
  // is used.
  o.sim.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool haveN = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    if (flag == "--json") {
      o.json = true;
      continue;
    }
    // Checked before a value is looked for, so an unknown option at the end is called unknown and
    // not blamed for a missing value.
    if (flag != "-n" && flag != "--seed" && flag != "--threads" && flag != "--bet-index" && flag != "--plot") {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "missing value after " + std::string(flag);
      return std::nullopt;
    }
    const std::string_view value = args[++i];
    // Parses the current value within the limits and, on failure, fills in the error with the
    // wording for that option. The callers below only have to return.
    auto need = [&](long long lo, long long hi, const char* what) -> std::optional<long long> {
      const auto n = ParseInt(value, lo, hi);
      if (!n) error = std::string(flag) + " needs " + what + ", got '" + std::string(value) + "'";
      return n;
    };
    if (flag == "-n") {
      const auto n = need(1, 1000000000000LL, "a whole number from 1 to 10^12");
      if (!n) return std::nullopt;
      o.sim.rounds = *n;
      haveN = true;
    } else if (flag == "--seed") {
      // The number is parsed as a signed 64-bit value, so seeds stop at its maximum although the
      // seed itself is stored unsigned.
      const auto n = need(0, std::numeric_limits<long long>::max(), "a whole number from 0");
      if (!n) return std::nullopt;
      o.sim.seed = static_cast<std::uint64_t>(*n);
    } else if (flag == "--threads") {
      const auto n = need(1, 1024, "a whole number from 1 to 1024");
      if (!n) return std::nullopt;
      o.sim.threads = static_cast<int>(*n);
    } else if (flag == "--bet-index") {
      const auto n = need(0, 14, "a whole number from 0 to 14");
      if (!n) return std::nullopt;
      o.sim.betIndex = static_cast<int>(*n);
    } else {
      // An empty path is how RunRun recognises that no plot was asked for, so an empty name can't
      // be accepted here.
      if (value.empty()) {
        error = "--plot needs a file name";
        return std::nullopt;
      }
      o.plotPath = std::string(value);
    }
  }
  if (!haveN) {
    error = "-n is required";
    return std::nullopt;
  }
  return o;
}

nlohmann::ordered_json RunJson(const maths::SimResult& r, double exactReturn) {
  const maths::SimTotals& t = r.totals;
  // Wins are reported both in money and in total bets; a total bet is the line bet times the
  // number of lines.
  const double totalBet = CommonConstant::bettingTable[static_cast<std::size_t>(r.options.betIndex)] *
                          CommonConstant::LINE_NUM;
  nlohmann::ordered_json j;
  j["spins"] = t.rounds;
  j["freeSpins"] = t.freeSpins;
  j["seed"] = r.options.seed;
  j["threads"] = r.options.threads;
  j["lineBet"] = CommonConstant::bettingTable[static_cast<std::size_t>(r.options.betIndex)];
  j["seconds"] = r.seconds;
  // Free spins count as work done: 1000 paid and 200 free spins in 2 seconds give 600 per second.
  // A zero running time gives 0 instead of a division by zero.
  j["spinsPerSecond"] = r.seconds > 0 ? static_cast<double>(t.rounds + t.freeSpins) / r.seconds : 0.0;
  j["bet"] = t.bet;
  j["win"] = t.win;
  j["return"] = r.Return();
  // Low and high ends of the 95 % interval, as fractions like the return itself; the text report
  // multiplies them by 100.
  j["returnCi95"] = {r.Return() - r.ReturnHalfWidth(), r.Return() + r.ReturnHalfWidth()};
  j["exactReturn"] = exactReturn;
  j["hitFrequency"] = r.HitFrequency();
  j["freeSpinFrequency"] = r.SeriesFrequency();
  j["series"] = t.series;
  j["meanSeriesWin"] = r.MeanSeriesWin();
  j["meanSeriesWinTotalBets"] = r.MeanSeriesWin() / totalBet;
  j["jackpots"] = {{"NONE", t.jackpots[0]}, {"MINI", t.jackpots[1]}, {"BIG", t.jackpots[2]}, {"GIGA", t.jackpots[3]}};
  j["biggestWin"] = t.biggest;
  j["biggestWinTotalBets"] = t.biggest / totalBet;
  j["winStdDevTotalBets"] = r.WinStdDev();
  nlohmann::ordered_json bands = nlohmann::ordered_json::array();
  // Relies on the histogram having one count for each entry of kWinEdges, in the same order. The
  // text report and the chart do too.
  for (std::size_t i = 0; i < kWinEdges.size(); ++i) {
    bands.push_back({{"totalBets", BandName(i)}, {"spins", t.histogram[i]}});
  }
  j["winDistribution"] = bands;
  return j;
}

void PrintRun(const maths::SimResult& r, double exactReturn, std::ostream& out) {
  const maths::SimTotals& t = r.totals;
  const double lineBet = CommonConstant::bettingTable[static_cast<std::size_t>(r.options.betIndex)];
  const double totalBet = lineBet * CommonConstant::LINE_NUM;
  out << std::fixed;
  out << "Simulated " << t.rounds << " paid spins and " << t.freeSpins << " free spins at line bet "
      << std::setprecision(2) << lineBet << " (seed " << r.options.seed << ", " << r.options.threads
      << " threads) in " << std::setprecision(2) << r.seconds << " s: " << std::setprecision(0)
      << (r.seconds > 0 ? static_cast<double>(t.rounds + t.freeSpins) / r.seconds : 0.0) << " spins/s\n";
  // A precision holds until the next one is set: three decimals for the return and hit frequency,
  // four for the series frequency, and two from the mean series win down to the standard
  // deviation.
  out << std::setprecision(3) << "  return to player   " << 100.0 * r.Return() << " %  (95% CI "
      << 100.0 * (r.Return() - r.ReturnHalfWidth()) << " .. " << 100.0 * (r.Return() + r.ReturnHalfWidth())
      << " %; exact " << 100.0 * exactReturn << " %)\n"
      << "  hit frequency      " << 100.0 * r.HitFrequency() << " %\n"
      << "  free-spin series   " << std::setprecision(4) << 100.0 * r.SeriesFrequency() << " %  (" << t.series
      << " series)\n"
      << "  mean series win    " << std::setprecision(2) << r.MeanSeriesWin() << " medals ("
      << r.MeanSeriesWin() / totalBet << " total bets), jackpots and free spins\n"
      << "  jackpots           MINI " << t.jackpots[1] << ", BIG " << t.jackpots[2] << ", GIGA " << t.jackpots[3]
      << "\n"
      << "  biggest win        " << t.biggest << " medals (" << t.biggest / totalBet << " total bets)\n"
      << "  win std deviation  " << r.WinStdDev() << " total bets\n"
      << "  win distribution (a paid spin with its series, in total bets)\n";
  for (std::size_t i = 0; i < kWinEdges.size(); ++i) {
    // The share is taken of paid spins, because a spin and its free-spin series fall into one band
    // together: 250 of 1000 gives 25.00000 %. The lower limit of 1 avoids dividing by zero.
    out << "    " << std::left << std::setw(14) << BandName(i) << std::right << std::setw(14) << t.histogram[i]
        << "  " << std::setprecision(5) << std::setw(9)
        << 100.0 * static_cast<double>(t.histogram[i]) / static_cast<double>(std::max(1LL, t.rounds)) << " %\n";
  }
}

// Builds the whole picture as text, so the caller decides where it goes and checks the writing.
// The left panel holds the histogram, the right one the running return.
std::string RunSvg(const maths::SimResult& r, double exactReturn) {
  const maths::SimTotals& t = r.totals;
  std::ostringstream s;
  s << std::fixed << std::setprecision(1);
  // With these sizes each panel is 400 wide and the plots are 290 high. The left panel runs from x
  // = 50 to 450 and the right one from 550 to 950; the space below the plots is for the slanted
  // band names.
  const double w = 1000, h = 420, pad = 50, panel = (w - 4 * pad) / 2, top = 50, plotH = h - top - 80;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
    << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
    << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
    << "<text x=\"" << pad << "\" y=\"25\" font-size=\"14\">Win distribution (paid spins, log scale)</text>\n"
    << "<text x=\"" << 3 * pad + panel << "\" y=\"25\" font-size=\"14\">Running return to player</text>\n";

  // Histogram: bar height by log10 of the count.
  long long most = 1;
  for (long long c : t.histogram) most = std::max(most, c);
  // Adding 1 to the logarithm gives a band with a single spin a visible bar, since log10 of 1 is
  // 0. If the fullest band holds 1000, logMax is 4: a count of 1 is drawn a quarter of the plot
  // high and 1000 fills it. Empty bands are kept out of the logarithm and get height 0.
  const double logMax = std::log10(static_cast<double>(most)) + 1.0;
  const double barW = panel / static_cast<double>(kWinEdges.size());
  for (std::size_t i = 0; i < kWinEdges.size(); ++i) {
    const double c = static_cast<double>(t.histogram[i]);
    const double bh = c > 0 ? plotH * (std::log10(c) + 1.0) / logMax : 0.0;
    const double x = pad + barW * static_cast<double>(i);
    // SVG y values grow downwards, so a bar starts its own height above the base line. The 2 units
    // taken off each side leave gaps between neighbours.
    s << "<rect x=\"" << x + 2 << "\" y=\"" << top + plotH - bh << "\" width=\"" << barW - 4 << "\" height=\"" << bh
      << "\" fill=\"#d9534f\"/>\n"
      << "<text x=\"" << x + barW / 2 << "\" y=\"" << top + plotH - bh - 4
      << "\" text-anchor=\"middle\" font-size=\"8\">"
      << t.histogram[i] << "</text>\n"
      << "<text transform=\"translate(" << x + barW / 2 << "," << top + plotH + 12
      << ") rotate(45)\">" << BandName(i) << "</text>\n";
  }
  s << "<line x1=\"" << pad << "\" y1=\"" << top + plotH << "\" x2=\"" << pad + panel << "\" y2=\"" << top + plotH
    << "\" stroke=\"black\"/>\n";

  // Running return against the exact figure.
  const double x0 = 3 * pad + panel;
  // Starting from the exact return keeps its dashed line inside the panel whatever the curve does.
  double lo = exactReturn, hi = exactReturn;
  for (double v : r.curveReturn) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // A nearly flat curve gets a wider scale, which keeps small noise from filling the panel and the
  // divisor in py above zero. If every value is 0.95, the scale runs from 0.94 to 0.96.
  if (hi - lo < 0.02) {
    lo -= 0.01;
    hi += 0.01;
  }
  const double total = static_cast<double>(std::max(1LL, t.rounds));
  // Maps spins played to x: 0 falls on the panel's left edge and the full number of spins on its
  // right edge.
  auto px = [&](double n) { return x0 + panel * n / total; };
  // Maps a return to y, turned over because y grows downwards: lo lands on the base line and hi at
  // the top of the plot.
  auto py = [&](double v) { return top + plotH - plotH * (v - lo) / (hi - lo); };
  s << "<polyline fill=\"none\" stroke=\"#337ab7\" stroke-width=\"1.5\" points=\"";
  // The two curve vectors are read in step, so curveRounds needs an entry for each return.
  for (std::size_t i = 0; i < r.curveReturn.size(); ++i) {
    s << px(static_cast<double>(r.curveRounds[i])) << "," << py(r.curveReturn[i]) << " ";
  }
  s << "\"/>\n"
    << "<line x1=\"" << x0 << "\" y1=\"" << py(exactReturn) << "\" x2=\"" << x0 + panel << "\" y2=\""
    << py(exactReturn) << "\" stroke=\"#5cb85c\" stroke-dasharray=\"6,4\"/>\n"
    << "<text x=\"" << x0 + panel << "\" y=\"" << py(exactReturn) - 4 << "\" text-anchor=\"end\" fill=\"#5cb85c\">exact "
    << std::setprecision(3) << 100.0 * exactReturn << " %</text>\n"
    << "<text x=\"" << x0 - 4 << "\" y=\"" << top + 4 << "\" text-anchor=\"end\">" << 100.0 * hi << " %</text>\n"
    << "<text x=\"" << x0 - 4 << "\" y=\"" << top + plotH << "\" text-anchor=\"end\">" << 100.0 * lo << " %</text>\n"
    << "<text x=\"" << x0 + panel << "\" y=\"" << top + plotH + 16 << "\" text-anchor=\"end\">" << t.rounds
    << " spins</text>\n"
    << "<line x1=\"" << x0 << "\" y1=\"" << top + plotH << "\" x2=\"" << x0 + panel << "\" y2=\"" << top + plotH
    << "\" stroke=\"black\"/>\n"
    << "</svg>\n";
  return s.str();
}

// Returns success only when the report has been printed and any requested plot has been written.
int RunRun(Args args, std::ostream& out, std::ostream& err) {
  const std::vector<std::string_view> list(args.begin(), args.end());
  auto read = ReadCommandOptions("run", kUsage, list, ParseRunOptions, out, err);
  if (const int* status = std::get_if<int>(&read)) return *status;
  // Refers into the variant, which lives until the end of the function.
  const RunOptions& options = std::get<RunOptions>(read);
  // Open the plot first: a long run should not end in an unwritable file.
  std::ofstream plot;
  if (!options.plotPath.empty()) {
    // Opening empties an existing file straight away, so an earlier plot of that name is gone even
    // if the run is interrupted.
    plot.open(options.plotPath);
    if (!plot) {
      err << "tomira-sim run: cannot write the plot to '" << options.plotPath << "'\n";
      return kExitFailure;
    }
  }
  // The task below copies this value, so it shares no data with the simulation's options.
  const double lineBet = CommonConstant::bettingTable[static_cast<std::size_t>(options.sim.betIndex)];
  // The exact return to compare with is worked out while the spins play.
  std::future<double> exact =
      std::async(std::launch::async, [lineBet] { return maths::ComputeMachine().TotalReturn(lineBet); });
  ProgressBar bar(err);
  // The lambda refers to the one bar object, so its record of having ended the line holds even if
  // the callback is copied.
  const maths::SimResult result = maths::Simulate(options.sim, [&](long long done, long long total) { bar(done, total); });
  // Waits for the task if the spins finished first, and passes on an exception thrown in it.
  const double exactReturn = exact.get();
  if (options.json) {
    out << RunJson(result, exactReturn).dump(2) << "\n";
  } else {
    PrintRun(result, exactReturn, out);
  }
  if (plot.is_open()) {
    plot << RunSvg(result, exactReturn);
    // Closing flushes the buffered text, so a write error such as a full disk shows in the check
    // that follows. The figures have been printed by then and are not lost.
    plot.close();
    if (!plot) {
      err << "tomira-sim run: cannot write the plot to '" << options.plotPath << "'\n";
      return kExitFailure;
    }
  }
  return kExitOk;
}

}  // namespace tomira::sim
