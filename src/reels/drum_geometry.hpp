// The drum as triangles: each reel's 22 pieces on a cylinder about a
// horizontal axis, the pieces facing the viewer drawn with their cell's
// current flip-book frame (blurred while the reel runs fast). Corners carry
// their clip-space w so the pictures map perspective-correctly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/gfx/draw_list.hpp"
#include "platform/resource/picture_cache.hpp"
#include "reels/reel_machine.hpp"
#include "reels/symbol_animation.hpp"

namespace tomira::reels {

struct DrumGeometry {
  float radius = 150.0f;  // world units
  float width = 180.0f;
  // Pieces are cut off beyond this elevation (degrees), so a drum larger
  // than its window stays inside the frame around it.
  float maxElevation = 90.0f;
};

// A drum-local point (x across, y up, z towards the viewer) to screen x, y,
// depth and clip-space w; nothing when it cannot be seen.
using DrumProjector = std::function<std::optional<platform::Vec4>(int reel, platform::Vec3 local)>;
// The sprite of a frame name; null when there is none.
using SpriteLookup = std::function<const platform::Sprite*(const std::string& frameName)>;

// Height of a cell's elevation above the pay row, in degrees, for the piece
// `offset` cells below the centre piece at drum angle `angle`.
inline float PieceElevation(float angle, int offset) { return angle - kCellAngle * static_cast<float>(offset); }

// Appends reel `reel`'s visible pieces to `out`, one command per texture.
// alpha: how far the frame is from the last tick towards the next.
void BuildReelDrum(const ReelMachine& machine, const ReelZgrAnimationManager& zgr, int reel, float alpha,
                   const DrumGeometry& geometry, const SpriteLookup& sprites, const DrumProjector& project,
                   std::vector<platform::gfx::TrianglesCommand>& out);

}  // namespace tomira::reels
