// A reel drum: 22 cells on a cylinder turning about its local X axis. Each
// cell is cut into thin horizontal strips so the affine texture mapping of
// the triangles stays close to the true picture in perspective.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/gfx/draw_list.hpp"

namespace tomira::demo {

struct DrumShape {
  float radius = 300.0f;  // world units
  float width = 200.0f;
  int stripsPerCell = 4;
};

// Local drum point (x across, y up, z towards the viewer) to screen pixels;
// nothing when it cannot be seen.
using DrumProjector = std::function<std::optional<platform::Vec2>(platform::Vec3)>;

// The drum surface point at `x` across and `angle` radians up from the front.
platform::Vec3 DrumPoint(const DrumShape& shape, float x, float angle);

// Triangles of the cells facing the viewer; `angle` turns the drum (radians).
platform::gfx::TrianglesCommand BuildDrum(const DrumShape& shape, float angle, platform::gfx::TextureId strip,
                                          const DrumProjector& project);

}  // namespace tomira::demo
