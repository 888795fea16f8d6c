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
  const float h = shape.width / 2.0f;
  for (int k = 0; k < kDrumCells; ++k) {
    // Cell k sits k cells above the front when the drum is at angle 0.
    const float centre = std::remainder(angle + static_cast<float>(k) * cell, 2.0f * std::numbers::pi_v<float>);
    if (std::cos(centre) < 0.05f) continue;  // facing away
    // The cell's rows in the strip picture, inset half a texel so neighbours never bleed in.
    const float v0 = static_cast<float>(k) / kDrumCells + texel * 0.5f;
    const float v1 = static_cast<float>(k + 1) / kDrumCells - texel * 0.5f;
    const float a0 = centre + cell * 0.5f, a1 = centre - cell * 0.5f;  // top edge, bottom edge
    const auto tl = project(DrumPoint(shape, -h, a0)), tr = project(DrumPoint(shape, h, a0));
    const auto bl = project(DrumPoint(shape, -h, a1)), br = project(DrumPoint(shape, h, a1));
    if (!tl || !tr || !bl || !br) continue;
    const float shade0 = 0.3f + 0.7f * std::max(0.0f, std::cos(a0));
    const float shade1 = 0.3f + 0.7f * std::max(0.0f, std::cos(a1));
    const platform::gfx::Color c0{shade0, shade0, shade0, 1.0f}, c1{shade1, shade1, shade1, 1.0f};
    const Vertex vtl{tl->x, tl->y, 0.0f, v0, c0, tl->z}, vtr{tr->x, tr->y, 1.0f, v0, c0, tr->z};
    const Vertex vbl{bl->x, bl->y, 0.0f, v1, c1, bl->z}, vbr{br->x, br->y, 1.0f, v1, c1, br->z};
    out.vertices.insert(out.vertices.end(), {vtl, vtr, vbr, vtl, vbr, vbl});
  }
  return out;
}

}  // namespace tomira::demo
