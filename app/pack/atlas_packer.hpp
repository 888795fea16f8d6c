// Packs pictures into atlas pages and a frame table (resource/atlas.hpp).
// Every frame gets `padding` pixels of its own edge colours around it, so
// filtering at its border never picks up a neighbour, and its fully
// transparent pixels take the colour of the nearest visible ones, so they
// do not darken the edges when scaled.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/renderer.hpp"
#include "platform/resource/atlas.hpp"

namespace tomira::pack {

struct PackInput {
  std::string name;  // the frame name
  platform::gfx::Image image;
};

struct PackOptions {
  int pageSize = 2048;
  int padding = 2;
};

struct PackedAtlas {
  std::vector<platform::gfx::Image> pages;
  platform::AtlasTable table;  // page names "atlas_<k>.png"
};

// Nothing (and `error`) when a picture cannot fit on a page or the options
// are out of range. Frames keep the inputs' order in the table.
std::optional<PackedAtlas> PackAtlas(const std::vector<PackInput>& inputs, const PackOptions& options,
                                     std::string& error);

// Gives fully transparent pixels the colour of their visible neighbours
// (alpha stays 0).
void BleedTransparentColour(platform::gfx::Image& image);

}  // namespace tomira::pack
