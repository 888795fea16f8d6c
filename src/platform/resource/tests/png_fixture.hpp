// Small PNG pictures made in code for resource tests.
#pragma once

#include <cstdint>

#include "platform/gfx/renderer.hpp"
#include "platform/resource/resources.hpp"

namespace tomira::platform::testing {

// A w x h picture of one colour.
gfx::Image Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
Bytes EncodePng(const gfx::Image& image);

}  // namespace tomira::platform::testing
