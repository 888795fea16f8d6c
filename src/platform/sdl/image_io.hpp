// Pictures in and out through SDL2_image: decode a file to RGBA, write a
// PNG (screen captures). Needs no window.
#pragma once

#include <optional>
#include <string>

#include "platform/gfx/renderer.hpp"

namespace tomira::platform::sdl {

std::optional<gfx::Image> LoadImageFile(const std::string& path, std::string& error);

// Writes to a temporary name and renames it, so a reader polling for the
// file never sees half of it.
bool SavePng(const gfx::Image& image, const std::string& path, std::string& error);

// Gives fully transparent pixels the colour of their visible neighbours
// (`passes` pixels deep), keeping alpha. SDL's renderer blends straight
// alpha, so a filtered edge would otherwise darken towards the black that
// transparent pixels usually hold.
void BleedTransparentEdges(gfx::Image& image, int passes = 2);

// A magenta-and-black checkerboard that stands in for a missing picture.
gfx::Image PlaceholderImage(int size = 64);

}  // namespace tomira::platform::sdl
