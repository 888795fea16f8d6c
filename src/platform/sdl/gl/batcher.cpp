/*
 * Gathers triangles, clears and render-target switches into one vertex array and an ordered list
 * of runs. Neighbouring geometry with equal state shares a run, which keeps the draw order while
 * saving runs. Begin has to come before a new batch, since it resets the vertices, the runs and
 * the flags that later calls update.
 */
#include "platform/sdl/gl/batcher.hpp"

#include <algorithm>
#include <cmath>

namespace tomira::platform::sdl::gl {
namespace {

// Clamping first keeps out-of-range colours from wrapping; 0.5 gives 127.5, which rounds to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

StreamVertex ToStream(const gfx::Vertex& v) {
  return {v.x, v.y, v.u, v.v, v.w, Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
}

}  // namespace

void Batcher::Begin() {
  vertices_.clear();
  runs_.clear();
  hasGlow_ = false;
  onScreen_ = true;
}

// The reference points into runs_, so it holds only until the next run is pushed.
Run& Batcher::DrawRun(std::uint32_t texture, gfx::BlendMode blend, const std::optional<gfx::Rect>& clip, float glow) {
  // Glow is gathered from what lands on the screen only.
  if (!onScreen_) glow = 0.0f;
  if (!runs_.empty()) {
    // Only the last run may grow: joining an earlier one would change the draw order, and a clear
    // or target switch in between ends the merging.
    Run& last = runs_.back();
    if (last.kind == Run::Kind::Draw && last.texture == texture && last.blend == blend && last.clip == clip &&
        last.glow == glow)
      return last;
  }
  Run run;
  run.texture = texture;
  run.blend = blend;
  run.clip = clip;
  run.glow = glow;
  // Callers append their vertices right after this, so a run's vertices stay contiguous from here.
  run.first = static_cast<std::uint32_t>(vertices_.size());
  if (glow > 0.0f) hasGlow_ = true;
  runs_.push_back(run);
  return runs_.back();
}

void Batcher::AddTriangles(std::span<const gfx::Vertex> vertices, std::uint32_t texture, gfx::BlendMode blend,
                           const std::optional<gfx::Rect>& clip, float glow) {
  // Drops an incomplete last triangle: 8 vertices become 6. Fewer than 3 add no run.
  const std::size_t n = vertices.size() - vertices.size() % 3;
  if (n == 0) return;
  Run& run = DrawRun(texture, blend, clip, glow);
  for (std::size_t i = 0; i < n; ++i) vertices_.push_back(ToStream(vertices[i]));
  run.count += static_cast<std::uint32_t>(n);
}

void Batcher::AddQuad(const gfx::Rect& dst, const gfx::Rect& uv, const gfx::Color& color, std::uint32_t texture,
                      gfx::BlendMode blend, const std::optional<gfx::Rect>& clip, float glow,
                      const gfx::Color* bottomColor) {
  Run& run = DrawRun(texture, blend, clip, glow);
  const std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  // A bottom colour makes a vertical gradient; without one the quad is flat.
  const gfx::Color& lower = bottomColor != nullptr ? *bottomColor : color;
  const std::uint8_t r2 = Byte(lower.r), g2 = Byte(lower.g), b2 = Byte(lower.b), a2 = Byte(lower.a);
  const StreamVertex tl{dst.x, dst.y, uv.x, uv.y, 1.0f, r, g, b, a};
  const StreamVertex tr{dst.x + dst.w, dst.y, uv.x + uv.w, uv.y, 1.0f, r, g, b, a};
  const StreamVertex br{dst.x + dst.w, dst.y + dst.h, uv.x + uv.w, uv.y + uv.h, 1.0f, r2, g2, b2, a2};
  const StreamVertex bl{dst.x, dst.y + dst.h, uv.x, uv.y + uv.h, 1.0f, r2, g2, b2, a2};
  // Two triangles sharing the tl-br diagonal, hence six vertices.
  vertices_.insert(vertices_.end(), {tl, tr, br, tl, br, bl});
  run.count += 6;
}

void Batcher::AddClear(const gfx::Rect& viewport, const gfx::Color& color) {
  Run run;
  run.kind = Run::Kind::Clear;
  // The area to clear travels in the clip field.
  run.clip = viewport;
  run.color = color;
  runs_.push_back(run);
}

void Batcher::AddTarget(gfx::TextureId target, const std::optional<gfx::Color>& clear) {
  Run run;
  run.kind = Run::Kind::Target;
  run.target = target;
  run.clearTarget = clear.has_value();
  if (clear) run.color = *clear;
  onScreen_ = target == gfx::kNoTexture;
  runs_.push_back(run);
}

}  // namespace tomira::platform::sdl::gl
