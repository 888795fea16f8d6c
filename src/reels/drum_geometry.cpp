/*
 * Turns one reel's current state into shaded, textured triangles on a cylinder. The machine
 * supplies the drawn angle and the centre piece, the animation manager the tint and frame names,
 * and two callbacks turn names into sprites and drum-local points into screen corners. Ordinary
 * pieces are added first and bonus pictures second, each pass in its own run of commands at the
 * end of the caller's list.
 */
#include "reels/drum_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tomira::reels {

namespace {

using platform::gfx::Color;
using platform::gfx::TrianglesCommand;
using platform::gfx::Vertex;

constexpr float kRad = std::numbers::pi_v<float> / 180.0f;

// Searches only from `first`, so commands added before that point are never extended. The
// reference points into `out` and may dangle once another command is appended, so fetch it anew
// for each quad.
TrianglesCommand& CommandFor(std::vector<TrianglesCommand>& out, std::size_t first, platform::gfx::TextureId texture) {
  for (std::size_t i = first; i < out.size(); ++i) {
    if (out[i].texture == texture) return out[i];
  }
  out.emplace_back();
  out.back().texture = texture;
  return out.back();
}

}  // namespace

void BuildReelDrum(const ReelMachine& machine, const ReelZgrAnimationManager& zgr, int reel, float alpha,
                   const DrumGeometry& geometry, const SpriteLookup& sprites, const DrumProjector& project,
                   std::vector<TrianglesCommand>& out) {
  const std::size_t first = out.size();
  const ReelDrum& drum = machine.Drum();
  const float angle = machine.DrawnAngle(reel, alpha);
  const int centrePiece = drum.CenterZgrObjectIndex(reel);
  const Rgba tint = zgr.zgrMaterialColor(reel);
  const float h = geometry.width / 2.0f;
  // The bonus picture is drawn whole, three cells tall, on its centre cell,
  // over the roof and base cells' paper: it goes last, in commands of its own,
  // so which atlas page each picture sits on cannot put the paper on top.
  const auto piece = [&](int k, std::size_t from) {
    // The piece's place relative to the centre piece, taken the short way round.
    int offset = wrap22(k - centrePiece);
    // With 22 cells, a piece 20 below the centre becomes -2, two above it.
    if (offset > kCells / 2) offset -= kCells;
    const int cell = drum.GetZgrIndexNum(reel, k);
    const SYMBOL_TYPE symbol = CommonConstant::reelTable[static_cast<std::size_t>(cell)][static_cast<std::size_t>(reel)];
    const int span = symbol == SYMBOL_TYPE::BONUS_CENTER ? 3 : 1;
    const float e = PieceElevation(angle, offset);
    // Drops pieces within about 3 degrees of edge-on or behind the drum. A bonus goes on, since
    // its outer cells may face the viewer when its centre does not; each part is tested below.
    if (std::cos(e * kRad) < 0.05f && span == 1) return;
    const std::string& name = zgr.CellFrameName(reel, cell);
    if (name.empty()) return;
    const platform::Sprite* sprite = sprites(name);
    if (sprite == nullptr || !sprite->Valid()) return;
    const float top = e + kCellAngle * 0.5f * static_cast<float>(span);
    for (int part = 0; part < span; ++part) {
      const float full0 = top - kCellAngle * static_cast<float>(part);
      const float full1 = full0 - kCellAngle;
      if (std::cos((full0 + full1) * 0.5f * kRad) < 0.05f) continue;
      const float a0 = std::min(full0, geometry.maxElevation);
      const float a1 = std::max(full1, -geometry.maxElevation);
      if (a0 <= a1) continue;
      const float pv0 = sprite->uv.y + sprite->uv.h * static_cast<float>(part) / static_cast<float>(span);
      const float pv1 = sprite->uv.y + sprite->uv.h * static_cast<float>(part + 1) / static_cast<float>(span);
      // Trims the picture by the share of the cell cut off, so it is cropped and not squashed:
      // losing the top quarter moves v0 a quarter of the way to pv1.
      const float v0 = pv0 + (pv1 - pv0) * (full0 - a0) / kCellAngle;
      const float v1 = pv1 - (pv1 - pv0) * (a1 - full1) / kCellAngle;
      const float u0 = sprite->uv.x, u1 = sprite->uv.x + sprite->uv.w;
      const auto at = [&](float x, float a) {
        return project(reel, {x, geometry.radius * std::sin(a * kRad), geometry.radius * std::cos(a * kRad)});
      };
      const auto tl = at(-h, a0), tr = at(h, a0), bl = at(-h, a1), br = at(h, a1);
      if (!tl || !tr || !bl || !br) continue;
      // Darker towards the drum's top and bottom edges.
      const float s0 = 0.35f + 0.65f * std::max(0.0f, std::cos(a0 * kRad));
      // Full brightness at the pay row, 0.675 at 60 degrees and 0.35 at 90; alpha is left alone.
      const float s1 = 0.35f + 0.65f * std::max(0.0f, std::cos(a1 * kRad));
      const Color c0{tint.r * s0, tint.g * s0, tint.b * s0, tint.a}, c1{tint.r * s1, tint.g * s1, tint.b * s1, tint.a};
      const Vertex vtl{tl->x, tl->y, u0, v0, c0, tl->w}, vtr{tr->x, tr->y, u1, v0, c0, tr->w};
      const Vertex vbl{bl->x, bl->y, u0, v1, c1, bl->w}, vbr{br->x, br->y, u1, v1, c1, br->w};
      // Looked up per quad: a bonus wholly off the front makes no empty command.
      std::vector<Vertex>& vertices = CommandFor(out, from, sprite->texture).vertices;
      vertices.insert(vertices.end(), {vtl, vtr, vbr, vtl, vbr, vbl});
    }
  };
  const auto isBonus = [&](int k) {
    const int cell = drum.GetZgrIndexNum(reel, k);
    return CommonConstant::reelTable[static_cast<std::size_t>(cell)][static_cast<std::size_t>(reel)] ==
           SYMBOL_TYPE::BONUS_CENTER;
  };
  for (int k = 0; k < kCells; ++k) {
    if (!isBonus(k)) piece(k, first);
  }
  // Must be read after the loop above, or a bonus could join an earlier command that shares its
  // texture.
  const std::size_t bonusFirst = out.size();
  for (int k = 0; k < kCells; ++k) {
    if (isBonus(k)) piece(k, bonusFirst);
  }
}

}  // namespace tomira::reels
