// tomira-sim par: the machine's figures, every one computed exactly from the
// weight tables; on request it also plays series to check the volatility.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands.hpp"
#include "maths/series_figures.hpp"
#include "maths/volatility.hpp"
#include "maths/win_classes.hpp"

namespace tomira::sim {

struct ParOptions {
  bool json = false;
  int betIndex = 11;               // the line bet the jackpot is rounded at
  long long seriesPerTrigger = 0;  // series played to check the volatility (0: none)
  std::uint64_t seed = 1;
  int threads = 0;                 // 0: every core
};

std::optional<ParOptions> ParseParOptions(const std::vector<std::string_view>& args, std::string& error);

struct ParReport {
  maths::MachineFigures machine;
  maths::WinClassFigures winClasses;
  maths::VolatilityFigures simulated;  // the check by played series, when asked for
  double seconds = 0.0;               // the exact figures
  double simulationSeconds = 0.0;
};

ParReport ComputePar(const ParOptions& options);

nlohmann::ordered_json ParJson(const ParReport& report, const ParOptions& options);
void PrintPar(const ParReport& report, const ParOptions& options, std::ostream& out);

}  // namespace tomira::sim
