// Turns a frame's commands into few draw calls: vertices go into one stream
// (uploaded once per frame) and neighbouring commands that share texture,
// blend mode, clip and glow become one run. Clears and target switches end
// a run. Pure CPU work, so it is tested without a GPU; vectors keep their
// capacity between frames, so a steady frame allocates nothing here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gfx/draw_list.hpp"

namespace tomira::platform::sdl::gl {

// What the vertex buffer holds: design pixels, texture coordinates, the
// clip-space w and the straight-alpha tint (premultiplied by the shader).
struct StreamVertex {
  float x = 0.0f, y = 0.0f, u = 0.0f, v = 0.0f, w = 1.0f;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
static_assert(sizeof(StreamVertex) == 24);

struct Run {
  enum class Kind : std::uint8_t { Draw, Clear, Target };
  Kind kind = Kind::Draw;
  std::uint32_t texture = 0;  // the backend's texture name
  gfx::BlendMode blend = gfx::BlendMode::Alpha;
  std::optional<gfx::Rect> clip;  // Draw: design pixels; Clear: the viewport
  float glow = 0.0f;
  std::uint32_t first = 0, count = 0;  // vertices of a Draw run
  gfx::Color color;                    // Clear, or a Target's clear colour
  bool clearTarget = false;
  gfx::TextureId target = gfx::kNoTexture;  // Target: kNoTexture is the screen
};

class Batcher {
 public:
  void Begin();
  void AddTriangles(std::span<const gfx::Vertex> vertices, std::uint32_t texture, gfx::BlendMode blend,
                    const std::optional<gfx::Rect>& clip, float glow);
  // An axis-aligned textured quad (text glyphs, inline pictures); its lower
  // edge takes bottomColor when given (gradient text).
  void AddQuad(const gfx::Rect& dst, const gfx::Rect& uv, const gfx::Color& color, std::uint32_t texture,
               gfx::BlendMode blend, const std::optional<gfx::Rect>& clip, float glow,
               const gfx::Color* bottomColor = nullptr);
  void AddClear(const gfx::Rect& viewport, const gfx::Color& color);
  void AddTarget(gfx::TextureId target, const std::optional<gfx::Color>& clear);

  const std::vector<StreamVertex>& Vertices() const { return vertices_; }
  const std::vector<Run>& Runs() const { return runs_; }
  bool HasGlow() const { return hasGlow_; }

 private:
  Run& DrawRun(std::uint32_t texture, gfx::BlendMode blend, const std::optional<gfx::Rect>& clip, float glow);

  std::vector<StreamVertex> vertices_;
  std::vector<Run> runs_;
  bool hasGlow_ = false;
  bool onScreen_ = true;
};

}  // namespace tomira::platform::sdl::gl
