// Texture repeat for renderers that only sample inside 0..1 (SDL's
// geometry drawing clamps): triangles whose UVs run outside one tile are
// cut along the whole-number UV lines and each piece is shifted into 0..1,
// so a scrolled or tiled material repeats its texture.
#pragma once

#include <span>
#include <vector>

#include "platform/gfx/draw_list.hpp"

namespace tomira::platform::sdl {

// At most this many tiles per triangle are cut out; beyond that the
// triangle's UVs are clamped instead (and the caller is told).
inline constexpr int kMaxTilesPerTriangle = 256;

// Appends the triangles of `in` (a multiple of 3 vertices) to `out` with
// every UV inside 0..1. False when some triangle covered too many tiles.
bool AppendWrappedTriangles(std::span<const gfx::Vertex> in, std::vector<gfx::Vertex>& out);

}  // namespace tomira::platform::sdl
