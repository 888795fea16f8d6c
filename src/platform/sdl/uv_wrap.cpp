/*
 * Cuts triangles at whole-number UV lines so that a texture repeats without sampling outside 0..1.
 * For each triangle it finds the range of tiles its UVs touch, clips a copy against the four sides
 * of each tile, shifts what is left into 0..1 and appends it as a fan. Positions and colours are
 * interpolated along with the UVs, so the pieces together cover the same surface with the same
 * shading.
 */
#include "platform/sdl/uv_wrap.hpp"

#include <algorithm>
#include <cmath>

namespace tomira::platform::sdl {
namespace {

gfx::Vertex Lerp(const gfx::Vertex& a, const gfx::Vertex& b, float t) {
  const auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {mix(a.x, b.x), mix(a.y, b.y), mix(a.u, b.u), mix(a.v, b.v),
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)}};
}

// Keeps the part of the polygon where (vertex.*coord) is >= edge (keepAbove)
// or <= edge (otherwise).
void ClipAgainst(std::vector<gfx::Vertex>& poly, float gfx::Vertex::*coord, float edge, bool keepAbove,
                 std::vector<gfx::Vertex>& scratch) {
  scratch.clear();
  const auto inside = [&](const gfx::Vertex& p) { return keepAbove ? p.*coord >= edge : p.*coord <= edge; };
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const gfx::Vertex& a = poly[i];
    // The modulo joins the last corner to the first, closing the polygon.
    const gfx::Vertex& b = poly[(i + 1) % poly.size()];
    const bool ina = inside(a), inb = inside(b);
    if (ina) scratch.push_back(a);
    // Just one end is inside, so the two coordinates differ and the division is never by zero.
    // From u 0.5 to 1.5 with the edge at 1, t is 0.5.
    if (ina != inb) scratch.push_back(Lerp(a, b, (edge - a.*coord) / (b.*coord - a.*coord)));
  }
  // Hands the result back in poly and keeps both buffers' memory for the next cut.
  poly.swap(scratch);
}

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

}  // namespace

bool AppendWrappedTriangles(std::span<const gfx::Vertex> in, std::vector<gfx::Vertex>& out) {
  bool allFit = true;
  std::vector<gfx::Vertex> poly, scratch;
  // One or two leftover vertices at the end are ignored.
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    const gfx::Vertex* tri = &in[t];
    const float u0 = std::min({tri[0].u, tri[1].u, tri[2].u}), u1 = std::max({tri[0].u, tri[1].u, tri[2].u});
    const float v0 = std::min({tri[0].v, tri[1].v, tri[2].v}), v1 = std::max({tri[0].v, tri[1].v, tri[2].v});
    // A triangle with unbounded UVs has no tile range to loop over; it is dropped without changing
    // the return value.
    if (!std::isfinite(u0) || !std::isfinite(u1) || !std::isfinite(v0) || !std::isfinite(v1)) continue;
    const float iu0 = std::floor(u0), iv0 = std::floor(v0);
    // One past the last tile touched; a UV of exactly 1 still belongs to tile 0.
    const float iu1 = std::max(iu0 + 1.0f, std::ceil(u1)), iv1 = std::max(iv0 + 1.0f, std::ceil(v1));
    // Counted in float, so a huge UV range cannot overflow an integer before the limit is tested.
    if ((iu1 - iu0) * (iv1 - iv0) > kMaxTilesPerTriangle) {
      allFit = false;
      for (int k = 0; k < 3; ++k) {
        gfx::Vertex c = tri[k];
        c.u = Clamp01(c.u);
        c.v = Clamp01(c.v);
        out.push_back(c);
      }
      continue;
    }
    // For u from 0.5 to 1.5, iu0 is 0 and iu1 is 2, so tu takes the values 0 and 1.
    for (float tu = iu0; tu < iu1; tu += 1.0f) {
      for (float tv = iv0; tv < iv1; tv += 1.0f) {
        poly.assign(tri, tri + 3);
        ClipAgainst(poly, &gfx::Vertex::u, tu, true, scratch);
        ClipAgainst(poly, &gfx::Vertex::u, tu + 1.0f, false, scratch);
        ClipAgainst(poly, &gfx::Vertex::v, tv, true, scratch);
        ClipAgainst(poly, &gfx::Vertex::v, tv + 1.0f, false, scratch);
        // The tile range is a bounding box, so the triangle can miss some of its tiles entirely.
        if (poly.size() < 3) continue;
        for (gfx::Vertex& p : poly) {
          p.u = Clamp01(p.u - tu);  // clamp only rounding dust
          p.v = Clamp01(p.v - tv);
        }
        // Clipping a triangle by straight lines leaves it convex, so a fan from the first corner
        // fills it: five corners give three triangles.
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) out.insert(out.end(), {poly[0], poly[k], poly[k + 1]});
      }
    }
  }
  return allFit;
}

}  // namespace tomira::platform::sdl
