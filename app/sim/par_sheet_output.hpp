// The PAR sheet part of `tomira-sim par`: return ranges, the split at every
// bet step, line-win frequencies and top awards, as text and as JSON.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "maths/series_figures.hpp"
#include "maths/win_classes.hpp"

namespace tomira::sim {

nlohmann::ordered_json ParSheetJson(const maths::MachineFigures& machine, double lineBet);
void PrintParSheet(const maths::MachineFigures& machine, double lineBet, std::ostream& out);
// The odds of each win title per paid spin with its series.
nlohmann::ordered_json WinTitlesJson(const maths::WinClassFigures& titles);
void PrintWinTitles(const maths::WinClassFigures& titles, std::ostream& out);
// "  <label> n: odds  n: odds ..." for the counts that occur, the rarest ones
// that together weigh less than a millionth folded into the last one shown.
void PrintOdds(std::string_view label, const std::vector<double>& odds, std::ostream& out);

}  // namespace tomira::sim
