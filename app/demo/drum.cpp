/*
 * Turns a drum shape and a turning angle into a list of textured, shaded triangles. Cells that
 * face away are dropped, and the rest are cut into strips whose corners go through the caller's
 * projector, so nothing here knows about cameras.
 */
#include "drum.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "demo_art.hpp"

namespace tomira::demo {

// Angle 0 gives the front point (x, 0, radius), and a quarter turn up gives the top (x, radius,
// 0).
platform::Vec3 DrumPoint(const DrumShape& shape, float x, float angle) {
  return {x, shape.radius * std::sin(angle), shape.radius * std::cos(angle)};
}

platform::gfx::TrianglesCommand BuildDrum(const DrumShape& shape, float angle, platform::gfx::TextureId strip,
                                          const DrumProjector& project) {
  using platform::gfx::Vertex;
  platform::gfx::TrianglesCommand out;
  out.texture = strip;
  const float cell = 2.0f * std::numbers::pi_v<float> / kDrumCells;
  const float texel = 1.0f / static_cast<float>(kCellHeight * kDrumCells);
  // At least one strip, since the count is a divisor below.
  const int strips = std::max(1, shape.stripsPerCell);
  const float h = shape.width / 2.0f;
  for (int k = 0; k < kDrumCells; ++k) {
    // Cell k sits k cells above the front when the drum is at angle 0.
    const float centre = std::remainder(angle + static_cast<float>(k) * cell, 2.0f * std::numbers::pi_v<float>);
    // Drops cells whose centre is more than about 87 degrees from the front.
    if (std::cos(centre) < 0.05f) continue;  // facing away
    // Cell rows in the strip picture, inset half a texel so neighbours never bleed in.
    const float v0 = static_cast<float>(k) / kDrumCells + texel * 0.5f;
    // Cell 1 covers rows 80 to 160 of 1760, so v runs from 80.5/1760 to 159.5/1760.
    const float v1 = static_cast<float>(k + 1) / kDrumCells - texel * 0.5f;
    for (int s = 0; s < strips; ++s) {
      // From the cell's top edge (higher angle) down.
      const float a0 = centre + cell * (0.5f - static_cast<float>(s) / strips);
      const float a1 = centre + cell * (0.5f - static_cast<float>(s + 1) / strips);
      const auto tl = project(DrumPoint(shape, -h, a0)), tr = project(DrumPoint(shape, h, a0));
      const auto bl = project(DrumPoint(shape, -h, a1)), br = project(DrumPoint(shape, h, a1));
      // One corner that cannot be projected drops the whole strip, not the whole cell.
      if (!tl || !tr || !bl || !br) continue;
      const float t0 = v0 + (v1 - v0) * static_cast<float>(s) / strips;
      const float t1 = v0 + (v1 - v0) * static_cast<float>(s + 1) / strips;
      // Full brightness at the front, falling to 0.3 at the edge. The max matters because a
      // strip's edge can lie past 90 degrees while its cell's centre does not.
      const float shade0 = 0.3f + 0.7f * std::max(0.0f, std::cos(a0));
      const float shade1 = 0.3f + 0.7f * std::max(0.0f, std::cos(a1));
      const platform::gfx::Color c0{shade0, shade0, shade0, 1.0f}, c1{shade1, shade1, shade1, 1.0f};
      const Vertex vtl{tl->x, tl->y, 0.0f, t0, c0}, vtr{tr->x, tr->y, 1.0f, t0, c0};
      const Vertex vbl{bl->x, bl->y, 0.0f, t1, c1}, vbr{br->x, br->y, 1.0f, t1, c1};
      out.vertices.insert(out.vertices.end(), {vtl, vtr, vbr, vtl, vbr, vbl});
    }
  }
  return out;
}

}  // namespace tomira::demo
