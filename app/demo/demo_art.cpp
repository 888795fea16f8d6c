/*
 * Paints the demo's pictures pixel by pixel into RGBA images, four bytes to a pixel, without
 * reading a file. The drum strip stacks its cells from top to bottom, and BuildDrum picks its
 * texture rows by the same order and the same constants. Colours are worked out as floats from 0
 * to 1 and become bytes last, through a clamp.
 */
#include "demo_art.hpp"

#include <algorithm>
#include <cmath>

namespace tomira::demo {
namespace {

// h must not be negative, as fmod keeps the sign. At h = 0 the three x values are 5, 3 and 1,
// which gives red (1, 0, 0); at 1/3 they are 1, 5 and 3, which gives green.
void HueToRgb(float h, float& r, float& g, float& b) {
  const float k[3] = {5.0f, 3.0f, 1.0f};
  float* out[3] = {&r, &g, &b};
  for (int i = 0; i < 3; ++i) {
    const float x = std::fmod(k[i] + h * 6.0f, 6.0f);
    *out[i] = 1.0f - std::clamp(std::min(x, 4.0f - x), 0.0f, 1.0f);
  }
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

platform::gfx::Image MakeDrumStrip() {
  platform::gfx::Image img;
  img.width = kCellWidth;
  img.height = kCellHeight * kDrumCells;
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  const float cx = kCellWidth / 2.0f, cy = kCellHeight / 2.0f;
  for (int cell = 0; cell < kDrumCells; ++cell) {
    float r, g, b;
    HueToRgb(static_cast<float>(cell) / kDrumCells, r, g, b);
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        float pr = r * 0.85f, pg = g * 0.85f, pb = b * 0.85f;
        if (y < 3 || y >= kCellHeight - 3) pr = pg = pb = 0.08f;  // seam between cells
        else if (d < 17.0f) { pr = r; pg = g; pb = b; }
        else if (d < 28.0f) pr = pg = pb = 1.0f;
        std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(cell * kCellHeight + y) * img.width + x) * 4;
        p[0] = Byte(pr);
        p[1] = Byte(pg);
        p[2] = Byte(pb);
        p[3] = 255;
      }
    }
  }
  return img;
}

platform::gfx::Image MakeSoftDot(int size) {
  platform::gfx::Image img;
  img.width = img.height = size;
  img.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  const float c = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) / c;
      std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4;
      p[0] = p[1] = p[2] = 255;  // white even where transparent: no dark fringe when filtered
      // In the corners d passes 1 and this turns negative; Byte clamps it to 0.
      p[3] = Byte(1.0f - d * d);
    }
  }
  return img;
}

}  // namespace tomira::demo
