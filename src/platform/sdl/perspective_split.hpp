// Perspective for renderers that map textures affinely (SDL's geometry
// drawing): a triangle whose corners carry different w is cut into smaller
// ones whose corners get u, v and colour interpolated perspective-correctly,
// so each piece's affine mapping stays close to the true picture.
#pragma once

#include <span>
#include <vector>

#include "platform/gfx/draw_list.hpp"

namespace tomira::platform::sdl {

// True when some triangle of `in` has corners of different w.
bool NeedsPerspectiveSplit(std::span<const gfx::Vertex> in);

// Appends the triangles of `in` to `out`, each one with different w cut
// into cuts x cuts pieces; every vertex written has w = 1.
void AppendPerspectiveTriangles(std::span<const gfx::Vertex> in, int cuts, std::vector<gfx::Vertex>& out);

}  // namespace tomira::platform::sdl
