// A reel drum: 22 cells on a cylinder turning about a horizontal axis, seen
// in perspective. Each cell is cut into thin horizontal strips so the
// affine texture mapping of the triangles stays close to the true picture.
#pragma once

#include "platform/gfx/draw_list.hpp"

namespace tomira::demo {

struct DrumView {
  float centreX = 540.0f, centreY = 1100.0f;  // where the axis projects, design pixels
  float axisX = 0.0f;                         // world units across from the view's centre
  float radius = 300.0f;                      // world units
  float width = 200.0f;
  float distance = 1500.0f;  // camera to axis
  float focal = 1320.0f;     // pixels per world unit at distance 1
  int stripsPerCell = 4;
};

// Projects a point of the drum surface (x across, angle from the front).
struct ScreenPoint {
  float x, y;
};
ScreenPoint ProjectDrumPoint(const DrumView& view, float x, float angle);

// Triangles of the cells facing the camera; `angle` turns the drum (radians).
platform::gfx::TrianglesCommand BuildDrum(const DrumView& view, float angle, platform::gfx::TextureId strip);

}  // namespace tomira::demo
