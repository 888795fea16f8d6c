/*
 * Cuts triangles whose corners differ in w into a grid of smaller ones, and flattens w to 1 on
 * output. SameW decides which triangles need cutting, and At computes each new corner.
 */
#include "platform/sdl/perspective_split.hpp"

#include <algorithm>
#include <cmath>

namespace tomira::platform::sdl {
namespace {

// The tolerance is relative to the first corner, so it works at any scale of w.
bool SameW(const gfx::Vertex* t) {
  return std::abs(t[0].w - t[1].w) <= 1e-6f * std::abs(t[0].w) && std::abs(t[0].w - t[2].w) <= 1e-6f * std::abs(t[0].w);
}

// The point at screen-space weights (1 - b1 - b2, b1, b2) of the triangle.
gfx::Vertex At(const gfx::Vertex* t, float b1, float b2) {
  const float b[3] = {1.0f - b1 - b2, b1, b2};
  float x = 0, y = 0, q = 0, u = 0, v = 0, r = 0, g = 0, bl = 0, a = 0;
  for (int i = 0; i < 3; ++i) {
    // Attributes are weighted by b/w and divided by the sum q, while x and y stay linear on
    // screen. Halfway between w = 1, u = 0 and w = 3, u = 1, u comes out as 0.25, not 0.5.
    const float k = b[i] / (std::abs(t[i].w) > 1e-9f ? t[i].w : 1e-9f);
    x += b[i] * t[i].x;
    y += b[i] * t[i].y;
    q += k;
    u += k * t[i].u;
    v += k * t[i].v;
    r += k * t[i].color.r;
    g += k * t[i].color.g;
    bl += k * t[i].color.b;
    a += k * t[i].color.a;
  }
  return {x, y, u / q, v / q, {r / q, g / q, bl / q, a / q}, 1.0f};
}

}  // namespace

bool NeedsPerspectiveSplit(std::span<const gfx::Vertex> in) {
  for (std::size_t t = 0; t + 2 < in.size(); t += 3)
    if (!SameW(&in[t])) return true;
  return false;
}

// `in` must not view `out`, whose storage may move as it grows.
void AppendPerspectiveTriangles(std::span<const gfx::Vertex> in, int cuts, std::vector<gfx::Vertex>& out) {
  const int n = std::max(1, cuts);
  const float step = 1.0f / static_cast<float>(n);
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    const gfx::Vertex* tri = &in[t];
    if (SameW(tri)) {
      for (int i = 0; i < 3; ++i) out.push_back({tri[i].x, tri[i].y, tri[i].u, tri[i].v, tri[i].color, 1.0f});
      continue;
    }
    for (int i = 0; i < n; ++i) {
      for (int j = 0; i + j < n; ++j) {
        const float b1 = static_cast<float>(i) * step, b2 = static_cast<float>(j) * step;
        out.insert(out.end(), {At(tri, b1, b2), At(tri, b1 + step, b2), At(tri, b1, b2 + step)});
        // The second triangle fills the gap between upright ones, and is absent along the slanted
        // edge. With n = 4 that gives 10 + 6 = 16 pieces.
        if (i + j < n - 1) out.insert(out.end(), {At(tri, b1 + step, b2), At(tri, b1 + step, b2 + step), At(tri, b1, b2 + step)});
      }
    }
  }
}

}  // namespace tomira::platform::sdl
