#include "drum.hpp"

#include <cmath>
#include <numbers>

#include "demo_art.hpp"

namespace tomira::demo {

ScreenPoint ProjectDrumPoint(const DrumView& view, float x, float angle) {
  const float y = view.radius * std::sin(angle);                    // up
  const float z = view.distance - view.radius * std::cos(angle);    // away from the camera
  return {view.centreX + view.focal * (view.axisX + x) / z, view.centreY - view.focal * y / z};
}

platform::gfx::TrianglesCommand BuildDrum(const DrumView& view, float angle, platform::gfx::TextureId strip) {
  using platform::gfx::Vertex;
  platform::gfx::TrianglesCommand out;
  out.texture = strip;
  const float cell = 2.0f * std::numbers::pi_v<float> / kDrumCells;
  const float texel = 1.0f / static_cast<float>(kCellHeight * kDrumCells);
  const int strips = std::max(1, view.stripsPerCell);
  for (int k = 0; k < kDrumCells; ++k) {
    // Cell k sits at k cells above the front when the drum is at angle 0.
    const float centre = std::remainder(angle + static_cast<float>(k) * cell, 2.0f * std::numbers::pi_v<float>);
    if (std::cos(centre) < 0.05f) continue;  // facing away
    // Cell rows in the strip picture, inset half a texel so neighbours never bleed in.
    const float v0 = static_cast<float>(k) / kDrumCells + texel * 0.5f;
    const float v1 = static_cast<float>(k + 1) / kDrumCells - texel * 0.5f;
    for (int s = 0; s < strips; ++s) {
      // From the cell's top edge (higher angle) down.
      const float a0 = centre + cell * (0.5f - static_cast<float>(s) / strips);
      const float a1 = centre + cell * (0.5f - static_cast<float>(s + 1) / strips);
      const float t0 = v0 + (v1 - v0) * static_cast<float>(s) / strips;
      const float t1 = v0 + (v1 - v0) * static_cast<float>(s + 1) / strips;
      const float shade0 = 0.3f + 0.7f * std::max(0.0f, std::cos(a0));
      const float shade1 = 0.3f + 0.7f * std::max(0.0f, std::cos(a1));
      const float h = view.width / 2.0f;
      const ScreenPoint tl = ProjectDrumPoint(view, -h, a0), tr = ProjectDrumPoint(view, h, a0);
      const ScreenPoint bl = ProjectDrumPoint(view, -h, a1), br = ProjectDrumPoint(view, h, a1);
      const platform::gfx::Color c0{shade0, shade0, shade0, 1.0f}, c1{shade1, shade1, shade1, 1.0f};
      const Vertex vtl{tl.x, tl.y, 0.0f, t0, c0}, vtr{tr.x, tr.y, 1.0f, t0, c0};
      const Vertex vbl{bl.x, bl.y, 0.0f, t1, c1}, vbr{br.x, br.y, 1.0f, t1, c1};
      out.vertices.insert(out.vertices.end(), {vtl, vtr, vbr, vtl, vbr, vbl});
    }
  }
  return out;
}

}  // namespace tomira::demo
