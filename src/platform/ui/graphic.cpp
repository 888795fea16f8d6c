/*
 * Turns Image and Text components into draw commands. Both pick a size, ask the context for the
 * projected corners, and stop if there are none or the final alpha is zero. An image then becomes
 * a quad, while text becomes a TextCommand.
 */
#include "platform/ui/graphic.hpp"

#include <algorithm>

namespace tomira::platform {
namespace {

// Smallest upright rectangle around the corners, which may be rotated.
gfx::Rect Bounds(const std::array<Vec2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

gfx::Color Graphic::FinalColor() const {
  gfx::Color c = color * stateTint;
  if (material) c = c * material->color;
  return c;
}

void Image::Draw(DrawContext& context) {
  const Node& node = GetNode();
  Vec2 size = node.transform.size;
  if (size.x == 0.0f && size.y == 0.0f) size = {sprite.width, sprite.height};
  if (preserveAspect && sprite.width > 0.0f && sprite.height > 0.0f && size.x > 0.0f && size.y > 0.0f) {
    const float aspect = sprite.width / sprite.height;
    // Shrinks the side that is too long. For a 200x100 sprite (aspect 2), a 300x100 box becomes
    // 200x100 and a 100x100 box becomes 100x50.
    if (size.x / size.y > aspect) {
      size.x = size.y * aspect;
    } else {
      size.y = size.x / aspect;
    }
  }
  const auto corners = context.RectCorners(node, size);
  if (!corners) return;
  gfx::TextureId texture = sprite.texture;
  gfx::Rect uv = sprite.uv;
  gfx::BlendMode blend = gfx::BlendMode::Alpha;
  if (material) {
    // The material's picture only fills in for a missing sprite texture; its MapUv and blend mode
    // apply in both cases.
    if (texture == gfx::kNoTexture) {
      texture = material->texture.texture;
      uv = material->texture.uv;
    }
    uv = material->MapUv(uv);
    blend = material->blend;
  }
  gfx::Color c = FinalColor();
  c.a *= context.Alpha();
  if (c.a <= 0.0f) return;
  context.AddQuad(*corners, texture, uv, c, node, blend);
}

void Image::SetNativeSize() { GetNode().transform.size = {sprite.width, sprite.height}; }

void Text::Draw(DrawContext& context) {
  if (text.empty()) return;
  const Node& node = GetNode();
  Vec2 size = node.transform.size;
  // Either side being zero replaces both, unlike Image, which needs both zero. The estimate counts
  // bytes: 10 bytes at font size 20 give 120x24.
  if (size.x == 0.0f || size.y == 0.0f) size = {fontSize * static_cast<float>(text.size()) * 0.6f, fontSize * 1.2f};
  const auto corners = context.RectCorners(node, size);
  if (!corners) return;
  gfx::Color c = FinalColor();
  c.a *= context.Alpha();
  if (c.a <= 0.0f) return;
  gfx::TextCommand cmd;
  cmd.text = text;
  cmd.box = Bounds(*corners);
  // World-space text shrinks and grows with its projection.
  cmd.fontSize = fontSize * (size.y > 0.0f ? cmd.box.h / size.y : 1.0f);
  cmd.color = c;
  cmd.halign = alignment;
  cmd.valign = verticalAlignment;
  cmd.wrap = wrap;
  cmd.rich = richText;
  for (const Sprite& s : sprites) cmd.sprites.push_back(s.texture);
  context.Add(std::move(cmd), node);
}

}  // namespace tomira::platform
