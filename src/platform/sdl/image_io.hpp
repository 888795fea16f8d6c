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

// A magenta-and-black checkerboard that stands in for a missing picture.
gfx::Image PlaceholderImage(int size = 64);

}  // namespace tomira::platform::sdl
