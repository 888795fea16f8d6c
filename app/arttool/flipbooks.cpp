/*
 * Turns one symbol picture into numbered PNG frames, following the rows of a text table.
 * ReadFlipbookTable validates the rows, and MakeFlipbooks picks those of one source and asks
 * MakeFrame for each frame. MakeFrame splits off a half-picture suffix, lets Frame compose paper,
 * glow and symbol, and blurs the result if the row asks for it. A frame depends only on its row,
 * its index and the two input pictures, so frames can be made in any order.
 */
#include "flipbooks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "raster.hpp"

namespace tomira::arttool {

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.14159265f;
// The blurred set is drawn only while a reel spins: half the resolution is
// enough and keeps the bundle small.
constexpr int kBlurScale = 2;
constexpr int kBlurRadius = 6;  // rows at the blurred set's resolution

const Rgba kWarm{1.0f, 0.93f, 0.55f, 1.0f};
const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Pulse 0..1..0 over one loop of the flip-book.
float Pulse(float phase) { return 0.5f - 0.5f * std::cos(2.0f * kPi * phase); }

// The glow lies between paper and layer, so it shows around the shape and through its translucent
// parts but does not tint solid ones.
Raster WithGlow(const Raster& paper, const Raster& layer, Rgba colour, int radius, float strength) {
  return Over(Over(paper, Glow(layer, colour, radius, strength)), layer);
}

// One frame of an effect over the whole picture.
Raster Frame(const std::string& effect, const Raster& paper, const Raster& symbol, int index, int frames) {
  // The phase stops short of 1: four frames give 0, 0.25, 0.5 and 0.75. The step from the last
  // frame back to the first is then as large as the others.
  const float phase = frames > 0 ? static_cast<float>(index) / static_cast<float>(frames) : 0.0f;
  if (effect == "black") {
    Raster out = Over(paper, symbol);
    Dim(out, 0.3f);
    return out;
  }
  if (effect == "highlight") {
    Raster lit = symbol;
    Brighten(lit, 0.08f + 0.06f * Pulse(phase), 1.08f);
    return WithGlow(paper, lit, kWarm, 22, 2.4f + 1.2f * Pulse(phase));
  }
  if (effect == "softflash") {
    Raster lit = symbol;
    Whiten(lit, 0.55f * Pulse(phase));
    return WithGlow(paper, lit, kWarm, 18, 1.6f * Pulse(phase));
  }
  if (effect == "flash") {
    // A white burst on the first frame that fades over the loop.
    const float burst = std::pow(1.0f - phase, 2.0f);
    Raster lit = symbol;
    Whiten(lit, 0.85f * burst);
    Raster bright = paper;
    Whiten(bright, 0.6f * burst);
    return WithGlow(bright, lit, kWhite, 26, 1.5f + 3.0f * burst);
  }
  if (effect == "rainbow") {
    Raster lit = symbol;
    // The hue makes one full turn per loop, and the glow stays half a turn away from it so the two
    // contrast.
    TurnHue(lit, 360.0f * phase, 1.25f);
    Brighten(lit, 0.1f, 1.05f);
    return WithGlow(paper, lit, HueColour(360.0f * phase + 180.0f), 22, 3.0f);
  }
  if (effect == "glow") {
    return WithGlow(paper, symbol, kWarm, 20, 1.2f + 1.4f * Pulse(phase));
  }
  return Over(paper, symbol);  // normal
}

// Effects lit on one half only: the other half keeps the normal picture,
// with a soft seam between them.
Raster HalfFrame(const std::string& effect, bool top, const Raster& paper, const Raster& symbol, int index,
                 int frames) {
  // Both pictures are complete frames of equal size; only the row weights decide which one shows.
  const Raster normal = Frame("normal", paper, symbol, index, frames);
  const Raster lit = Frame(effect, paper, symbol, index, frames);
  std::vector<float> weight(static_cast<std::size_t>(symbol.height));
  // The seam is centred on the middle and reaches soft rows to each side. For a height of 300 it
  // runs from row 140 to 160, and t at row 145 is 0.25.
  const float mid = symbol.height / 2.0f, soft = symbol.height / 30.0f;
  for (int y = 0; y < symbol.height; ++y) {
    const float t = std::clamp((y - mid) / soft * 0.5f + 0.5f, 0.0f, 1.0f);
    weight[static_cast<std::size_t>(y)] = top ? 1.0f - t : t;
  }
  return BlendRows(normal, lit, weight);
}

Raster MakeFrame(const FlipbookRow& row, const Raster& paper, const Raster& symbol, int index) {
  const std::string& e = row.effect;
  const auto underscore = e.rfind('_');
  Raster frame;
  // Only a last part of "top" or "under" selects a half: "flash_under" lights the lower half with
  // "flash". Other names go to Frame whole.
  if (underscore != std::string::npos && (e.substr(underscore + 1) == "top" || e.substr(underscore + 1) == "under")) {
    frame = HalfFrame(e.substr(0, underscore), e.substr(underscore + 1) == "top", paper, symbol, index, row.frames);
  } else {
    frame = Frame(e, paper, symbol, index, row.frames);
  }
  if (row.blurred) {
    // Shrinking comes before blurring, because the blur radius counts rows of the smaller picture.
    frame = BlurVertical(FitInto(frame, frame.width / kBlurScale, frame.height / kBlurScale), kBlurRadius);
  }
  return frame;
}

// Frame draws an unknown name as the normal picture, so this check is what turns a misspelt effect
// into an error. A new effect has to be added both here and in Frame.
bool KnownEffect(const std::string& e) {
  for (const char* k : {"normal", "highlight", "black", "softflash", "flash", "rainbow", "glow", "flash_top",
                        "flash_under", "rainbow_top", "rainbow_under"}) {
    if (e == k) return true;
  }
  return false;
}

}  // namespace

std::vector<FlipbookRow> ReadFlipbookTable(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read";
    return {};
  }
  std::vector<FlipbookRow> rows;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    FlipbookRow row;
    int blurred = -1;
    // Extraction splits at any whitespace, so a field cannot contain a space, and text after the
    // fifth field is ignored. The first bad row discards the rows already read.
    if (!(fields >> row.folder >> row.source >> row.effect >> row.frames >> blurred) || row.frames < 1 ||
        row.frames > 64 || (blurred != 0 && blurred != 1) || !KnownEffect(row.effect)) {
      error = path + ":" + std::to_string(lineNo) + ": bad row: " + line;
      return {};
    }
    row.blurred = blurred == 1;
    rows.push_back(row);
  }
  return rows;
}

// Sources that begin with "bonus" share one head folder, so their rows need different folder
// names; otherwise the later run replaces the earlier one's frames.
std::string SymbolHead(const std::string& source) {
  if (source == "blank") return "blank";
  if (source.rfind("bonus", 0) == 0) return "zu_bonus";
  return "zu_" + source;
}

bool MakeFlipbooks(const std::vector<FlipbookRow>& rows, const std::string& source, const std::string& pictures,
                   const std::string& outRoot, std::string& error) {
  Raster tile, symbol;
  if (!LoadPng(pictures + "/blank.png", tile, error) || !LoadPng(pictures + "/" + source + ".png", symbol, error)) {
    return false;
  }
  // Over a 100-row tile, a symbol of 300 rows is three cells and passes, while 250 rows is
  // refused. This also lets the stacked paper match the symbol's size, which Over relies on.
  if (symbol.width != tile.width || symbol.height % tile.height != 0) {
    error = source + ": a symbol must be whole cells of the paper's size";
    return false;
  }
  const Raster paper = StackTile(tile, symbol.height);
  const Raster empty(symbol.width, symbol.height);
  // For "blank" the picture is the paper itself, so a transparent layer takes the symbol's place
  // and adds neither a second copy nor a glow.
  const Raster& layer = source == "blank" ? empty : symbol;
  for (const FlipbookRow& row : rows) {
    if (row.source != source) continue;
    const fs::path folder = fs::path(outRoot) / SymbolHead(source) / row.folder;
    std::error_code ec;
    // Clearing the folder first keeps old high-numbered frames from surviving when a row's frame
    // count is lowered.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
      error = folder.string() + ": " + ec.message();
      return false;
    }
    for (int i = 0; i < row.frames; ++i) {
      char name[32];
      // The contact sheet recognises flip-books by this exact pattern, so the two must change
      // together.
      std::snprintf(name, sizeof name, "_%04d.png", i);
      if (!SavePng((folder / (row.folder + name)).string(), MakeFrame(row, paper, layer, i), error)) return false;
    }
  }
  return true;
}

}  // namespace tomira::arttool
