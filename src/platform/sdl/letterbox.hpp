// Fitting the fixed design resolution into any output size with its aspect
// kept: the scale, the offset of the picture and the bars around it. Pure
// arithmetic, shared by drawing (design to pixels) and input (pixels back).
#pragma once

#include "platform/gfx/draw_list.hpp"

namespace tomira::platform::sdl {

struct Letterbox {
  int designWidth = 1080;
  int designHeight = 1920;
  int outputWidth = 1080;
  int outputHeight = 1920;
  float scale = 1.0f;    // output pixels per design pixel
  float offsetX = 0.0f;  // left bar width in output pixels
  float offsetY = 0.0f;  // top bar height in output pixels

  float ToOutputX(float x) const { return offsetX + x * scale; }
  float ToOutputY(float y) const { return offsetY + y * scale; }
  float ToDesignX(float px) const { return (px - offsetX) / scale; }
  float ToDesignY(float py) const { return (py - offsetY) / scale; }
  // The picture area in output pixels.
  gfx::Rect Picture() const;
  // A design-pixel rectangle in output pixels.
  gfx::Rect ToOutput(const gfx::Rect& design) const;
};

Letterbox ComputeLetterbox(int designWidth, int designHeight, int outputWidth, int outputHeight);

// The picture area as fractions of the screen (x, y, width, height): bars
// left and right on a screen wider than the design, above and below on a
// taller one.
gfx::Rect FixedAspectViewport(float designWidth, float designHeight, float screenWidth, float screenHeight);

}  // namespace tomira::platform::sdl
