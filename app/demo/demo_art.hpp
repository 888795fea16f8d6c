// Pictures the demo makes in code: the drum's 22-cell strip and the soft
// dot the fireworks are drawn with.
#pragma once

#include "platform/gfx/renderer.hpp"

namespace tomira::demo {

inline constexpr int kDrumCells = 22;
// A cell is wider than tall, as on the drum: 220 across, about 86 of arc.
inline constexpr int kCellWidth = 200;
inline constexpr int kCellHeight = 80;

// One column of 22 cells, each its own hue with a white medallion.
platform::gfx::Image MakeDrumStrip();
// A white disc fading to transparent at its rim.
platform::gfx::Image MakeSoftDot(int size = 32);

}  // namespace tomira::demo
