/*
 * Formats machine figures that the maths code has already computed, as ordered JSON objects and as
 * fixed-width text. The JSON functions store plain numbers, while the printing functions turn
 * fractions into percentages and "1 in N" odds through two small string helpers. Number formatting
 * set on the output stream stays in force from one line to the next, so each row sets the
 * precision it needs, and each printing function here that changes the float format leaves the
 * stream in fixed notation.
 */
#include "par_sheet_output.hpp"

#include <iomanip>
#include <sstream>
#include <string>

#include "maths/par_sheet.hpp"

namespace tomira::sim {
namespace {

// Takes a fraction, not a percentage: 0.9534 with 2 digits gives "95.34 %". Formatting in a stream
// of its own keeps the caller's width, fill and precision untouched.
std::string Percent(double x, int digits) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(digits) << 100.0 * x << " %";
  return s.str();
}

// Common events keep two decimals and rare ones none: 0.25 gives "1 in 4.00" and 0.001 gives "1 in
// 1000". Zero or less gives "never", which also avoids dividing by zero.
std::string OneIn(double p) {
  if (p <= 0.0) return "never";
  std::ostringstream s;
  s << "1 in " << std::fixed << std::setprecision(p > 0.01 ? 2 : 0) << 1.0 / p;
  return s.str();
}

}  // namespace

nlohmann::ordered_json ParSheetJson(const maths::MachineFigures& m, double lineBet) {
  nlohmann::ordered_json j;
  nlohmann::ordered_json ranges = nlohmann::ordered_json::array();
  for (const maths::ReturnRange& r : maths::ReturnRanges(m.TotalReturn(lineBet), m.WinStdDev(lineBet))) {
    ranges.push_back({{"spins", r.spins}, {"confidence", r.confidence}, {"low", r.low}, {"high", r.high}});
  }
  j["returnRanges"] = ranges;
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const maths::LineWinFrequency& f : maths::LineWinFrequencies(m.base)) {
    lines.push_back({{"symbol", f.symbol},
                     {"length", f.length},
                     {"linesPerSpin", f.linesPerSpin},
                     {"withWild", f.withWild},
                     {"return", f.returnShare}});
  }
  j["lineWinFrequencies"] = lines;
  nlohmann::ordered_json top = nlohmann::ordered_json::array();
  for (const maths::TopAward& a : maths::TopAwards(m)) {
    top.push_back({{"award", a.what}, {"lineBets", a.lineBets}, {"odds", a.odds}});
  }
  j["topAwards"] = top;
  return j;
}

void PrintParSheet(const maths::MachineFigures& m, double lineBet, std::ostream& out) {
  out << std::fixed << "\nPAR sheet\n";
  out << "  return range       spins        90 %                   95 %\n";
  const auto ranges = maths::ReturnRanges(m.TotalReturn(lineBet), m.WinStdDev(lineBet));
  // Entries are read in pairs, the 90 % range first and the 95 % range for the same number of
  // spins right after it, so the order of ReturnRanges matters here. An unpaired last entry would
  // be left out.
  for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
    out << "                     " << std::left << std::setw(12) << ranges[i].spins << std::right << " "
        << Percent(ranges[i].low, 2) << " .. " << Percent(ranges[i].high, 2) << "   "
        << Percent(ranges[i + 1].low, 2) << " .. " << Percent(ranges[i + 1].high, 2) << "\n";
  }
  out << "  split by line bet  line bet   base       free spins  jackpot    total\n";
  for (const maths::BetSplit& b : maths::SplitByBet(m)) {
    // The width applies to the next value only, and Percent carries its own precision, so these
    // two settings shape just the line bet.
    out << "                     " << std::setprecision(2) << std::setw(8) << b.lineBet << "   "
        << Percent(b.base, 4) << "  " << Percent(b.freeSpins, 4) << "  " << Percent(b.jackpot, 4) << "  "
        << Percent(b.Total(), 4) << "\n";
  }
  out << "  line wins          symbol      length  lines/spin    frequency       with wild   return\n";
  for (const maths::LineWinFrequency& f : maths::LineWinFrequencies(m.base)) {
    // The "with wild" column is a share of this win's own frequency, not of all spins:
    // linesPerSpin 0.02 and withWild 0.005 print as 25.0 %.
    out << "                     " << std::left << std::setw(11) << f.symbol << " " << std::setw(7) << f.length
        << std::right << std::setprecision(8) << std::setw(10) << f.linesPerSpin << "    " << std::left
        << std::setw(15) << OneIn(f.linesPerSpin) << std::right << " " << Percent(f.withWild / f.linesPerSpin, 1)
        << "  " << Percent(f.returnShare, 4) << "\n";
  }
  for (const maths::TopAward& a : maths::TopAwards(m)) {
    out << "  top award          " << a.what << ": " << std::setprecision(0) << a.lineBets << " line bets, "
        << OneIn(a.odds) << " paid spins\n";
  }
}

namespace {

// Indexed by win class. Class 0 lies below the first threshold, so class i starts at
// kWinTitleThresholds[i - 1]; a new class needs a name here and a threshold there.
constexpr const char* kTitleNames[] = {"none", "big win", "mega win", "giga win", "super giga win"};

}  // namespace

nlohmann::ordered_json WinTitlesJson(const maths::WinClassFigures& titles) {
  nlohmann::ordered_json classes = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < titles.odds.size(); ++i) {
    classes.push_back({{"title", kTitleNames[i]},
                       {"fromLineBets", i == 0 ? 0 : maths::kWinTitleThresholds[i - 1]},
                       {"odds", titles.odds[i]}});
  }
  return {{"classes", classes}, {"errorBound", titles.dropped}};
}

void PrintWinTitles(const maths::WinClassFigures& titles, std::ostream& out) {
  out << "  win titles         per paid spin, its series and jackpot counted with it\n";
  for (std::size_t i = 0; i < titles.odds.size(); ++i) {
    out << "                     " << std::left << std::setw(15) << kTitleNames[i] << std::right;
    if (i == 0) {
      out << " below " << std::setw(4) << maths::kWinTitleThresholds[0];
    } else {
      out << " from  " << std::setw(4) << maths::kWinTitleThresholds[i - 1];
    }
    out << " line bets  " << Percent(titles.odds[i], 5) << "  (" << OneIn(titles.odds[i]) << ")\n";
  }
}

void PrintOdds(std::string_view label, const std::vector<double>& odds, std::ostream& out) {
  out << "  " << label << std::defaultfloat << std::setprecision(4);
  double rest = 0.0;
  for (double p : odds) rest += p;
  for (std::size_t n = 0; n < odds.size(); ++n) {
    // Skipped counts still advance n, so the printed number remains the index into odds and may
    // jump.
    if (odds[n] <= 0.0) continue;
    // After the subtraction, rest holds only what lies beyond n. With odds 0.9, 0.0999995 and
    // 0.0000005 it falls to 0.0000005 at n = 1, so the line ends with "1+: 0.1". The last count
    // that occurs leaves about zero and therefore gets the plus sign as well.
    rest -= odds[n];
    if (rest < 1e-6) {
      out << " " << n << "+: " << odds[n] + rest;
      break;
    }
    out << " " << n << ": " << odds[n];
  }
  // Puts back the fixed notation that the other printing functions leave on the stream; the
  // precision stays at 4.
  out << std::fixed << "\n";
}

}  // namespace tomira::sim
