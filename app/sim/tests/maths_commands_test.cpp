/*
 * Runs the run and par commands in-process and checks their exit statuses, messages and figures.
 * Bad arguments for both commands share one table, driven through RunCommand by function pointer.
 * The simulator tests compare two seeded runs and look for inner consistency, such as the win
 * bands adding up to the number of spins. The par tests check that the parts of each return add up
 * and that simulated figures appear only on request.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.hpp"

namespace tomira::sim {
namespace {

struct BadArgs {
  const char* name;
  // Run and par have the same signature, so a plain function pointer lets one loop drive both.
  int (*command)(Args, std::ostream&, std::ostream&);
  std::vector<std::string_view> args;
  const char* message;
};

TEST(MathsCommands, BadArgumentsExitWithStatus2) {
  const std::vector<BadArgs> cases = {
      {"run without -n", RunRun, {"--seed", "3"}, "-n is required"},
      {"run n zero", RunRun, {"-n", "0"}, "-n needs"},
      {"run n text", RunRun, {"-n", "many"}, "-n needs"},
      {"run n missing value", RunRun, {"-n"}, "missing value"},
      {"run bad threads", RunRun, {"-n", "10", "--threads", "0"}, "--threads needs"},
      {"run bad bet", RunRun, {"-n", "10", "--bet-index", "15"}, "--bet-index needs"},
      {"run negative seed", RunRun, {"-n", "10", "--seed", "-1"}, "--seed needs"},
      {"run unknown", RunRun, {"-n", "10", "--fast"}, "unknown option --fast"},
      {"par unknown", RunPar, {"--plot", "x.svg"}, "unknown option --plot"},
      {"par bad bet", RunPar, {"--bet-index", "x"}, "--bet-index needs"},
      {"par few series", RunPar, {"--series", "5"}, "--series needs"},
  };
  for (const BadArgs& c : cases) {
    const CommandRun o = RunCommand(c.command, c.args);
    EXPECT_EQ(o.status, kExitUsage) << c.name;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.name << ": " << o.err;
    EXPECT_TRUE(o.out.empty()) << c.name;
  }
}

// Runs the simulator and parses its output; the arguments must include --json. It uses EXPECT
// because ASSERT cannot be used in a function that returns a value, so after a failed run it is
// the parse of the empty or partial text that throws.
nlohmann::json RunJson(std::vector<std::string_view> args) {
  const CommandRun o = RunCommand(RunRun, args);
  EXPECT_EQ(o.status, kExitOk) << o.err;
  // The progress bar goes to standard error and ends at 100%.
  EXPECT_NE(o.err.find("100%"), std::string::npos);
  return nlohmann::json::parse(o.out);
}

TEST(MathsCommands, RunIsRepeatableAndConsistent) {
  nlohmann::json a = RunJson({"-n", "3000", "--seed", "9", "--threads", "2", "--json"});
  nlohmann::json b = RunJson({"-n", "3000", "--seed", "9", "--threads", "2", "--json"});
  // These two figures depend on the wall clock and differ between equal runs, so they go before
  // the comparison. Everything else must match for the same seed and thread count.
  for (nlohmann::json* j : {&a, &b}) {
    j->erase("seconds");
    j->erase("spinsPerSecond");
  }
  EXPECT_EQ(a, b);
  EXPECT_EQ(a["spins"], 3000);
  // Each spin stakes 30, so 3000 spins bet 90000.
  EXPECT_DOUBLE_EQ(a["bet"].get<double>(), 3000 * 30.0);
  EXPECT_DOUBLE_EQ(a["return"].get<double>(), a["win"].get<double>() / a["bet"].get<double>());
  EXPECT_LE(a["returnCi95"][0].get<double>(), a["return"].get<double>());
  EXPECT_GE(a["returnCi95"][1].get<double>(), a["return"].get<double>());
  // Each spin must fall in exactly one band: a gap between bands would bring the sum below 3000,
  // and an overlap would push it above.
  long long banded = 0;
  for (const auto& band : a["winDistribution"]) banded += band["spins"].get<long long>();
  EXPECT_EQ(banded, 3000);
}

TEST(MathsCommands, RunWritesThePlot) {
  // The process id in the name keeps test processes running at the same time from writing to the
  // same file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tomira_run_plot_test_" + std::to_string(::getpid()) + ".svg");
  // The argument list holds string views, so the path needs a string that outlives the call.
  const std::string file = path.string();
  const CommandRun o = RunCommand(RunRun, {"-n", "500", "--threads", "1", "--plot", file});
  ASSERT_EQ(o.status, kExitOk) << o.err;
  EXPECT_NE(o.out.find("return to player"), std::string::npos);
  std::ifstream in(path);
  std::stringstream svg;
  svg << in.rdbuf();
  // rfind with position 0 can match only at the very start, so this checks that the file begins
  // with the tag.
  EXPECT_EQ(svg.str().rfind("<svg", 0), 0u);
  EXPECT_NE(svg.str().find("<polyline"), std::string::npos);
  std::filesystem::remove(path);

  // These arguments are well formed and the failure comes from writing the file, so the status is
  // kExitFailure and not kExitUsage.
  const CommandRun bad = RunCommand(RunRun, {"-n", "5", "--plot", "/nonexistent-dir/plot.svg"});
  EXPECT_EQ(bad.status, kExitFailure);
  EXPECT_NE(bad.err.find("cannot write the plot"), std::string::npos);
}

TEST(MathsCommands, ParFiguresAddUp) {
  const CommandRun o = RunCommand(RunPar, {"--json"});
  ASSERT_EQ(o.status, kExitOk) << o.err;
  const nlohmann::json j = nlohmann::json::parse(o.out);
  const auto& r = j["return"];
  // The tolerance allows for rounding when three doubles are added.
  EXPECT_NEAR(r["total"].get<double>(),
              r["baseGame"].get<double>() + r["freeSpins"].get<double>() + r["jackpot"].get<double>(), 1e-12);
  // One entry for each bet index from 0 to 14, which fits index 15 being refused in the table
  // above.
  ASSERT_EQ(r["byLineBet"].size(), 15u);
  for (const auto& bet : r["byLineBet"]) {
    EXPECT_NEAR(bet["total"].get<double>(),
                bet["baseGame"].get<double>() + bet["freeSpins"].get<double>() + bet["jackpot"].get<double>(), 1e-12);
  }
  EXPECT_EQ(j["baseGame"]["bonusCells"].size(), 11u);
  // Exact, and nothing played unless asked.
  EXPECT_EQ(j["volatility"]["method"], "exact");
  EXPECT_GT(j["volatility"]["stdDevTotalBets"].get<double>(), 0.0);
  EXPECT_FALSE(j["volatility"].contains("simulatedCheck"));
  const auto& sheet = j["parSheet"];
  EXPECT_EQ(sheet["returnRanges"].size(), 8u);
  EXPECT_FALSE(sheet["lineWinFrequencies"].empty());
  EXPECT_EQ(sheet["topAwards"].size(), 2u);
  ASSERT_EQ(sheet["winTitles"]["classes"].size(), 5u);
  EXPECT_EQ(sheet["winTitles"]["classes"][4]["fromLineBets"], 2000);
  EXPECT_FALSE(j["freeSpins"]["series"]["lengthOdds"].empty());

  const CommandRun checked = RunCommand(RunPar, {"--json", "--series", "200", "--threads", "2"});
  ASSERT_EQ(checked.status, kExitOk) << checked.err;
  // The 200 asked for is not the total: the run plays six times as many series, 6 x 200 = 1200.
  EXPECT_EQ(nlohmann::json::parse(checked.out)["volatility"]["simulatedCheck"]["seriesPlayed"], 1200);

  const CommandRun text = RunCommand(RunPar, {});
  ASSERT_EQ(text.status, kExitOk);
  // EXPECT inside the loop reports every missing label in one run instead of stopping at the
  // first.
  for (const char* figure : {"return to player", "hit frequency", "free spins start", "volatility", "series length odds",
                             "return range", "split by line bet", "top award", "super giga win"}) {
    EXPECT_NE(text.out.find(figure), std::string::npos) << figure;
  }
}

}  // namespace
}  // namespace tomira::sim
