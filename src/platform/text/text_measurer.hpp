// Measuring text for game code (without drawing it): the extent of a
// TextCommand's layout, and the largest font size at which it fits.
#pragma once

#include "platform/gfx/draw_list.hpp"

namespace tomira::platform::text {

struct TextExtent {
  float width = 0.0f;  // of the longest line, design pixels
  float height = 0.0f;
  int lines = 0;
};

class TextMeasurer {
 public:
  virtual TextExtent Measure(const gfx::TextCommand& command) = 0;

 protected:
  ~TextMeasurer() = default;
};

// The largest whole font size from command.fontSize down to minFontSize at
// which the text fits its box: its width, and its height too when it wraps.
// minFontSize when even that does not fit.
inline float FitFontSize(TextMeasurer& measurer, gfx::TextCommand command, float minFontSize) {
  const auto fits = [&](float size) {
    command.fontSize = size;
    const TextExtent e = measurer.Measure(command);
    return e.width <= command.box.w + 0.5f && (!command.wrap || e.height <= command.box.h + 0.5f);
  };
  const float top = command.fontSize;
  if (fits(top)) return top;
  int lo = static_cast<int>(minFontSize), hi = static_cast<int>(top) - 1;  // answer in [lo, hi]
  if (lo < 1) lo = 1;
  if (hi < lo) return minFontSize;
  if (!fits(static_cast<float>(lo))) return minFontSize;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (fits(static_cast<float>(mid))) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<float>(lo);
}

}  // namespace tomira::platform::text
