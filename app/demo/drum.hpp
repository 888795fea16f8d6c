// A reel drum: 22 cells on a cylinder turning about its local X axis, one
// flat quad per cell. Its corners carry their clip-space w, so the GPU maps
// the cell's picture perspective-correctly (a renderer without that cuts
// the quad itself).
#pragma once

#include <functional>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/gfx/draw_list.hpp"

namespace tomira::demo {

struct DrumShape {
  float radius = 300.0f;  // world units
  float width = 200.0f;
};

// Local drum point (x across, y up, z towards the viewer) to screen pixels
// (x, y) with the clip-space w; nothing when it cannot be seen.
using DrumProjector = std::function<std::optional<platform::Vec3>(platform::Vec3)>;

// The drum surface point at `x` across and `angle` radians up from the front.
platform::Vec3 DrumPoint(const DrumShape& shape, float x, float angle);

// Triangles of the cells facing the viewer; `angle` turns the drum (radians).
platform::gfx::TrianglesCommand BuildDrum(const DrumShape& shape, float angle, platform::gfx::TextureId strip,
                                          const DrumProjector& project);

}  // namespace tomira::demo
