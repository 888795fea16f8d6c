// Float RGBA pictures (straight alpha, 0..1) and the few operations the
// flip-book kinds are made of: glow, tint, hue turn, vertical blur.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tomira::arttool {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<Rgba> px;

  Raster() = default;
  Raster(int w, int h) : width(w), height(h), px(static_cast<std::size_t>(w) * h) {}
  Rgba& At(int x, int y) { return px[static_cast<std::size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
};

bool LoadPng(const std::string& path, Raster& out, std::string& error);
bool SavePng(const std::string& path, const Raster& image, std::string& error);

// `top` drawn over `bottom` (same size), straight-alpha "over".
Raster Over(const Raster& bottom, const Raster& top);
// `tile` repeated downwards until `height` rows are filled.
Raster StackTile(const Raster& tile, int height);
// Box-blurred copy of the alpha channel (three passes, close to a Gaussian).
std::vector<float> BlurredAlpha(const Raster& image, int radius);
// A glow of `colour` around the picture's shape, `strength` scales its alpha.
Raster Glow(const Raster& shape, Rgba colour, int radius, float strength);
// Colours moved towards white by t (0..1); alpha kept.
void Whiten(Raster& image, float t);
// Colours scaled (0 = black); alpha kept.
void Dim(Raster& image, float factor);
// Colours brightened: c + (1 - c) * lift, then scaled by gain.
void Brighten(Raster& image, float lift, float gain);
// Hue turned by `degrees`, saturation lifted by `saturate`.
void TurnHue(Raster& image, float degrees, float saturate);
// Each pixel blended with `effect` by a per-row weight (0 keeps `image`).
Raster BlendRows(const Raster& image, const Raster& effect, const std::vector<float>& rowWeight);
// Vertical motion blur: a box of 2*radius+1 rows, twice, with edge rows held.
Raster BlurVertical(const Raster& image, int radius);
// Down-scaled copy (box filter) that fits in w x h, keeping proportions.
Raster FitInto(const Raster& image, int w, int h);
// Copies `src` into `dst` at (x, y), drawn over what is there.
void Paste(Raster& dst, const Raster& src, int x, int y);

Rgba HueColour(float degrees);

}  // namespace tomira::arttool
