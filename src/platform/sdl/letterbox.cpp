/*
 * Fits the design picture into the output at one scale for both axes. FixedAspectViewport finds
 * the picture as fractions of the screen, and ComputeLetterbox turns those into the pixel scale
 * and offsets that the conversions use.
 */
#include "platform/sdl/letterbox.hpp"

#include <algorithm>

namespace tomira::platform::sdl {

gfx::Rect Letterbox::Picture() const {
  return {offsetX, offsetY, static_cast<float>(designWidth) * scale, static_cast<float>(designHeight) * scale};
}

gfx::Rect Letterbox::ToOutput(const gfx::Rect& design) const {
  return {ToOutputX(design.x), ToOutputY(design.y), design.w * scale, design.h * scale};
}

gfx::Rect FixedAspectViewport(float designWidth, float designHeight, float screenWidth, float screenHeight) {
  // Any size that is not positive counts as a full-screen picture, which avoids dividing by zero
  // below.
  if (designWidth <= 0 || designHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {0, 0, 1, 1};
  const float base = designHeight / designWidth;
  const float now = screenHeight / screenWidth;
  if (base > now) {  // screen wider than the design
    const float c = now / base;
    return {(1.0f - c) / 2.0f, 0.0f, c, 1.0f};
  }
  // A 1080x1920 design on a 1080x2400 screen: 1.778 / 2.222 = 0.8 of the height, with a bar of 0.1
  // (240 pixels) above and below.
  const float c = base / now;
  return {0.0f, (1.0f - c) / 2.0f, 1.0f, c};
}

Letterbox ComputeLetterbox(int designWidth, int designHeight, int outputWidth, int outputHeight) {
  Letterbox box;
  // Sizes are raised to at least 1 so the scale stays above zero, because ToDesignX and ToDesignY
  // divide by it.
  box.designWidth = std::max(1, designWidth);
  box.designHeight = std::max(1, designHeight);
  box.outputWidth = std::max(1, outputWidth);
  box.outputHeight = std::max(1, outputHeight);
  const gfx::Rect view = FixedAspectViewport(static_cast<float>(box.designWidth), static_cast<float>(box.designHeight),
                                             static_cast<float>(box.outputWidth), static_cast<float>(box.outputHeight));
  box.scale = view.w * static_cast<float>(box.outputWidth) / static_cast<float>(box.designWidth);
  box.offsetX = view.x * static_cast<float>(box.outputWidth);
  box.offsetY = view.y * static_cast<float>(box.outputHeight);
  return box;
}

}  // namespace tomira::platform::sdl
