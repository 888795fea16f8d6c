// The frame table of a packed atlas ("atlas.json" beside its pages):
//   {"pages": ["atlas_0.png", ...],
//    "frames": [{"name": "coin/coin_00", "page": 0, "x": 2, "y": 2, "w": 64, "h": 64,
//                "pivotX": 0.5, "pivotY": 0.5, "border": [l, t, r, b]}, ...]}
// Frame names are the source pictures' paths without ".png". Page paths are
// relative to the table's folder. "border" (optional, pixels) marks the
// edges a 9-sliced image keeps unscaled.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::platform {

struct AtlasFrame {
  std::string name;
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0.5f, pivotY = 0.5f;
  std::array<float, 4> border{};  // left, top, right, bottom
  friend bool operator==(const AtlasFrame&, const AtlasFrame&) = default;
};

struct AtlasTable {
  std::vector<std::string> pages;
  std::vector<AtlasFrame> frames;
};

// Reads a frame table. Nothing (and `error`) when the text is not a table;
// frames that are broken (no name, unknown page, negative size, repeated
// name) are left out, each with a line in `problems`.
std::optional<AtlasTable> ParseAtlasTable(std::string_view json, std::string& error, std::vector<std::string>& problems);
std::string WriteAtlasTable(const AtlasTable& table);

// Name order with digit runs compared as numbers: "coin_2" < "coin_10".
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace tomira::platform
