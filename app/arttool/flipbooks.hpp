// The reel symbols' flip-books: every row of the flip-book table names a
// picture folder, the symbol picture it starts from, the effect that turns
// it into frames and whether it is the blurred set of a moving reel.
#pragma once

#include <string>
#include <vector>

namespace tomira::arttool {

struct FlipbookRow {
  std::string folder;
  std::string source;
  std::string effect;
  int frames = 1;
  bool blurred = false;
};

// Rows of a tab-separated table ('#' lines are comments). Rows that do not
// parse are reported in `error` and the result is empty.
std::vector<FlipbookRow> ReadFlipbookTable(const std::string& path, std::string& error);

// The folder a symbol's pictures sit under ("zu_bar1", "zu_bonus", "blank").
std::string SymbolHead(const std::string& source);

// Writes the frames of every row whose source is `source`:
// <outRoot>/<head>/<folder>/<folder>_NNNN.png. `pictures` holds
// <source>.png for each symbol and blank.png (the strip paper).
bool MakeFlipbooks(const std::vector<FlipbookRow>& rows, const std::string& source, const std::string& pictures,
                   const std::string& outRoot, std::string& error);

}  // namespace tomira::arttool
