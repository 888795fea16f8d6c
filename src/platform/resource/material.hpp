// A material: texture, texture offset and scale, and colour, shared by the
// drawables that point at it (changing it changes all of them, which is
// how the game scrolls a background or fades a group of quads together).
#pragma once

#include <memory>

#include "platform/core/math.hpp"
#include "platform/gfx/draw_list.hpp"
#include "platform/resource/picture_cache.hpp"

namespace tomira::platform {

struct Material {
  Sprite texture;
  Vec2 textureOffset{0.0f, 0.0f};
  Vec2 textureScale{1.0f, 1.0f};
  gfx::Color color;
  gfx::BlendMode blend = gfx::BlendMode::Alpha;
  float glow = 0.0f;  // bloom strength of everything drawn with it (lamps, coins); 0 = none

  // The sprite's texture rectangle after offset and scale (in units of the
  // sprite's own rectangle).
  gfx::Rect MapUv(gfx::Rect uv) const {
    return {uv.x + textureOffset.x * uv.w, uv.y + textureOffset.y * uv.h, uv.w * textureScale.x, uv.h * textureScale.y};
  }
};

inline gfx::Color operator*(gfx::Color a, gfx::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace tomira::platform
