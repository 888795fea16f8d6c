// tomira-sim run: the Monte Carlo simulator on the command line, with a
// progress bar on standard error, text or JSON figures and an SVG plot.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands.hpp"
#include "maths/simulator.hpp"

namespace tomira::sim {

struct RunOptions {
  maths::SimOptions sim;
  bool json = false;
  std::string plotPath;  // empty: no plot
};

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string_view>& args, std::string& error);

nlohmann::ordered_json RunJson(const maths::SimResult& result, double exactReturn);
void PrintRun(const maths::SimResult& result, double exactReturn, std::ostream& out);
// The win-distribution histogram and the running return curve, as SVG.
std::string RunSvg(const maths::SimResult& result, double exactReturn);

}  // namespace tomira::sim
