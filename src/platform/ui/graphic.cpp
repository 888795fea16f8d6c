/*
 * Draws images and text by turning a node's rectangle into commands for the draw context. The
 * context supplies the four corners on screen, or none, in which case nothing is drawn. Images
 * become a quad or a list of triangles mapped onto those corners, so partial and bordered pictures
 * follow a tilted rectangle too. Text becomes a command with an upright box and sizes scaled to
 * match its projection, after an optional fit that finds the font size in the node's own units.
 */
#include "platform/ui/graphic.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/scene/world.hpp"

namespace tomira::platform {
namespace {

// The upright box around four corners in whatever order or tilt they come.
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

// A point of the rectangle on screen: s across from the left, t down from
// the top, both 0..1.
struct RectMap {
  // Held by reference, so the map must not outlive the corners it was made from.
  const std::array<Vec2, 4>& c;  // top left, top right, bottom right, bottom left
  gfx::Rect uv;
  // Goes s along the top and bottom edges, then t between those two points, so it also works when
  // the corners do not form a true rectangle.
  gfx::Vertex At(float s, float t, gfx::Color color) const {
    const Vec2 top{c[0].x + (c[1].x - c[0].x) * s, c[0].y + (c[1].y - c[0].y) * s};
    const Vec2 bottom{c[3].x + (c[2].x - c[3].x) * s, c[3].y + (c[2].y - c[3].y) * s};
    return {top.x + (bottom.x - top.x) * t, top.y + (bottom.y - top.y) * t, uv.x + uv.w * s, uv.y + uv.h * t, color};
  }
  // Takes the texture position apart from the screen position, which lets a border keep its part
  // of the picture while the rectangle stretches.
  gfx::Vertex At(float s, float t, float u, float v, gfx::Color color) const {
    gfx::Vertex p = At(s, t, color);
    p.u = uv.x + uv.w * u;
    p.v = uv.y + uv.h * v;
    return p;
  }
};

void AddTriangle(std::vector<gfx::Vertex>& out, const gfx::Vertex& a, const gfx::Vertex& b, const gfx::Vertex& c) {
  out.insert(out.end(), {a, b, c});
}

// Part [s0, s1] x [t0, t1] of the rectangle.
void AddPart(std::vector<gfx::Vertex>& out, const RectMap& m, float s0, float s1, float t0, float t1, gfx::Color c) {
  if (s1 <= s0 || t1 <= t0) return;
  const gfx::Vertex tl = m.At(s0, t0, c), tr = m.At(s1, t0, c), br = m.At(s1, t1, c), bl = m.At(s0, t1, c);
  out.insert(out.end(), {tl, tr, br, tl, br, bl});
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
  // The size is cut to the sprite's shape: a 100 by 50 sprite in a 300 by 100 rectangle is drawn
  // 200 by 100. This changes the local copy, not the node. Sliced images are left out, since their
  // middle is meant to stretch.
  if (preserveAspect && type != ImageType::Sliced && sprite.width > 0.0f && sprite.height > 0.0f && size.x > 0.0f &&
      size.y > 0.0f) {
    const float aspect = sprite.width / sprite.height;
    if (size.x / size.y > aspect) {
      size.x = size.y * aspect;
    } else {
      size.y = size.x / aspect;
    }
  }
  // A picture placed in the world stands on its sprite's pivot (feet on the
  // ground, a flag on its pole); UI rectangles keep their own centre.
  Vec2 shift{};
  // A pivot of 0.5, 0 moves the picture by half its height, which puts its lower edge on the
  // node's position.
  if (!context.InCanvas()) shift = {(0.5f - sprite.pivotX) * size.x, (0.5f - sprite.pivotY) * size.y};
  const auto corners = context.RectCorners(node, size, shift);
  if (!corners) return;
  gfx::TextureId texture = sprite.texture;
  gfx::Rect uv = sprite.uv;
  gfx::BlendMode blend = gfx::BlendMode::Alpha;
  if (material) {
    // The material's picture is used just when the sprite has none.
    if (texture == gfx::kNoTexture) {
      texture = material->texture.texture;
      uv = material->texture.uv;
    }
    uv = material->MapUv(uv);
    blend = material->blend;
    // The larger value wins, so a material can raise the glow already set but not lower it.
    context.SetGlow(std::max(context.Glow(), material->glow));
  }
  gfx::Color c = FinalColor();
  c.a *= context.Alpha();
  if (c.a <= 0.0f) return;
  // DrawSliced() divides by the sprite's width and height, so both must be above zero here. A
  // sliced image without a border falls through to the plain quad.
  const bool hasBorder = sprite.border != std::array<float, 4>{} && sprite.width > 0.0f && sprite.height > 0.0f;
  if (type == ImageType::Sliced && hasBorder) {
    DrawSliced(context, *corners, size, uv, texture, c, blend);
  } else if (type == ImageType::Filled && fillAmount < 1.0f) {
    DrawFilled(context, *corners, uv, texture, c, blend);
  } else {
    context.AddQuad(*corners, texture, uv, c, node, blend);
  }
}

void Image::DrawSliced(DrawContext& context, const std::array<Vec2, 4>& corners, Vec2 size, gfx::Rect uv,
                       gfx::TextureId texture, gfx::Color tint, gfx::BlendMode blend) {
  // Borders in rectangle pixels, shrunk together when the rectangle is
  // smaller than the two borders of a side.
  const float k = std::max(borderScale, 1e-3f);
  float l = sprite.border[0] / k, t = sprite.border[1] / k, r = sprite.border[2] / k, b = sprite.border[3] / k;
  const float w = std::abs(size.x), h = std::abs(size.y);
  if (w <= 0.0f || h <= 0.0f) return;
  // Two borders of 30 in a width of 40 are both scaled by 40 / 60 to 20, and the middle column
  // disappears.
  if (l + r > w) {
    const float f = w / (l + r);
    l *= f;
    r *= f;
  }
  if (t + b > h) {
    const float f = h / (t + b);
    t *= f;
    b *= f;
  }
  const float xs[4] = {0.0f, l / w, 1.0f - r / w, 1.0f};
  const float ys[4] = {0.0f, t / h, 1.0f - b / h, 1.0f};
  // Cuts in the picture, against the cuts in the rectangle above. A border of 10 on a sprite 40
  // wide lies at 0.25 here, but at 0.05 in a rectangle 200 wide. Shrunk borders still show their
  // full part of the picture, squeezed.
  const float us[4] = {0.0f, sprite.border[0] / sprite.width, 1.0f - sprite.border[2] / sprite.width, 1.0f};
  const float vs[4] = {0.0f, sprite.border[1] / sprite.height, 1.0f - sprite.border[3] / sprite.height, 1.0f};
  const RectMap m{corners, uv};
  gfx::TrianglesCommand cmd;
  cmd.texture = texture;
  cmd.blend = blend;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      const gfx::Vertex tl = m.At(xs[col], ys[row], us[col], vs[row], tint);
      const gfx::Vertex tr = m.At(xs[col + 1], ys[row], us[col + 1], vs[row], tint);
      const gfx::Vertex br = m.At(xs[col + 1], ys[row + 1], us[col + 1], vs[row + 1], tint);
      const gfx::Vertex bl = m.At(xs[col], ys[row + 1], us[col], vs[row + 1], tint);
      cmd.vertices.insert(cmd.vertices.end(), {tl, tr, br, tl, br, bl});
    }
  }
  context.Add(std::move(cmd), GetNode());
}

void Image::DrawFilled(DrawContext& context, const std::array<Vec2, 4>& corners, gfx::Rect uv, gfx::TextureId texture,
                       gfx::Color tint, gfx::BlendMode blend) {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const RectMap m{corners, uv};
  gfx::TrianglesCommand cmd;
  cmd.texture = texture;
  cmd.blend = blend;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the right, other values from the left. The texture is cut along with
      // the rectangle, so the picture is uncovered rather than squeezed.
      if (fillOrigin == 1) {
        AddPart(cmd.vertices, m, 1.0f - amount, 1.0f, 0.0f, 1.0f, tint);
      } else {
        AddPart(cmd.vertices, m, 0.0f, amount, 0.0f, 1.0f, tint);
      }
      break;
    case FillMethod::Vertical:
      // Since t runs downwards, origin 1 fills from the top and other values from the bottom.
      if (fillOrigin == 1) {
        AddPart(cmd.vertices, m, 0.0f, 1.0f, 0.0f, amount, tint);
      } else {
        AddPart(cmd.vertices, m, 0.0f, 1.0f, 1.0f - amount, 1.0f, tint);
      }
      break;
    case FillMethod::Radial360: {
      // Angles clockwise on screen from straight up; the hand starts at the
      // origin's side and sweeps `amount` of a turn.
      const float startByOrigin[4] = {180.0f, 90.0f, 0.0f, 270.0f};
      const float start = startByOrigin[std::clamp(fillOrigin, 0, 3)];
      const float sweep = amount * 360.0f;
      const float dir = fillClockwise ? 1.0f : -1.0f;
      // Angles from the hand's start at which the fan gets a point. Half a turn clockwise from the
      // top gives 0, 45, 135 and 180, so three triangles.
      std::vector<float> steps{0.0f};
      for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // A corner inside the sweep needs its own point, or the triangle would cut it off. Adding
        // 720 keeps fmod's input positive: from the top, anticlockwise, the corner at 315 becomes
        // 405 and then 45.
        const float along = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (along > 0.0f && along < sweep) steps.push_back(along);
      }
      steps.push_back(sweep);
      std::sort(steps.begin(), steps.end());
      const auto edgePoint = [&](float along) {
        const float a = (start + dir * along) * std::numbers::pi_v<float> / 180.0f;
        const float dx = std::sin(a), dy = -std::cos(a);
        // Stretches the direction until its longer part is 0.5, which lands on the edge of the
        // unit square. At 45 degrees that is s 1, t 0, the top right corner.
        const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
        return m.At(0.5f + dx * reach, 0.5f + dy * reach, tint);
      };
      const gfx::Vertex centre = m.At(0.5f, 0.5f, tint);
      for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i + 1] - steps[i] <= 0.0f) continue;
        AddTriangle(cmd.vertices, centre, edgePoint(steps[i]), edgePoint(steps[i + 1]));
      }
      break;
    }
  }
  if (!cmd.vertices.empty()) context.Add(std::move(cmd), GetNode());
}

void Image::SetNativeSize() { GetNode().transform.size = {sprite.width, sprite.height}; }

// Holds what measuring needs, in the node's units and before any projection; colours, effects and
// sprites are not filled in.
gfx::TextCommand Text::LocalCommand(float size) const {
  gfx::TextCommand cmd;
  cmd.text = text;
  cmd.fontSize = size;
  const Vec2 rect = GetNode().transform.size;
  cmd.box = {0.0f, 0.0f, rect.x, rect.y};
  cmd.halign = alignment;
  cmd.valign = verticalAlignment;
  cmd.wrap = wrap;
  cmd.rich = richText;
  cmd.style.face = font;
  cmd.style.letterSpacing = letterSpacing;
  return cmd;
}

text::TextExtent Text::Measure() const {
  text::TextMeasurer* measure = GetWorld().TextMeasure();
  if (measure == nullptr || text.empty()) return {};
  return measure->Measure(LocalCommand(fontSize));
}

float Text::DrawnFontSize() {
  text::TextMeasurer* measure = GetWorld().TextMeasure();
  const Vec2 rect = GetNode().transform.size;
  // Fitting needs a measurer, some text and a real box; without them the set size is used
  // unchanged.
  if (!shrinkToFit || measure == nullptr || text.empty() || rect.x <= 0.0f || rect.y <= 0.0f) return fontSize;
  // Fitting lays the text out several times: do it again only when
  // something it depends on changed.
  std::string key = text;
  // The raw bytes go into the key, so the slightest change of a number leads to a new fit.
  const float inputs[] = {fontSize, minFontSize, rect.x, rect.y, letterSpacing};
  key.append(reinterpret_cast<const char*>(inputs), sizeof inputs);
  key.append(font);
  key.push_back(wrap ? 'w' : '-');
  key.push_back(richText ? 'r' : '-');
  if (key != fitKey_) {
    fitKey_ = std::move(key);
    // A minimum above the font size is lowered to it, because FitFontSize() may return the minimum
    // and shrinking must not enlarge the text.
    fitted_ = text::FitFontSize(*measure, LocalCommand(fontSize), std::min(minFontSize, fontSize));
  }
  return fitted_;
}

void Text::Draw(DrawContext& context) {
  if (text.empty()) return;
  const Node& node = GetNode();
  Vec2 size = node.transform.size;
  // A node without a size gets a rough box: 10 bytes at size 20 make 120 by 24. The count is in
  // bytes, so Japanese text gets a wider box than its characters suggest.
  if (size.x == 0.0f || size.y == 0.0f) size = {fontSize * static_cast<float>(text.size()) * 0.6f, fontSize * 1.2f};
  const auto corners = context.RectCorners(node, size);
  if (!corners) return;
  gfx::Color c = FinalColor();
  c.a *= context.Alpha();
  if (c.a <= 0.0f) return;
  gfx::TextCommand cmd = context.NewText();
  cmd.text = text;
  cmd.box = Bounds(*corners);
  // World-space text shrinks and grows with its projection.
  const float scale = size.y > 0.0f ? cmd.box.h / size.y : 1.0f;
  // The fit runs before scaling, so a change of projection alone does not cause a new one.
  cmd.fontSize = DrawnFontSize() * scale;
  cmd.color = c;
  cmd.halign = alignment;
  cmd.valign = verticalAlignment;
  cmd.wrap = wrap;
  cmd.rich = richText;
  for (const Sprite& s : sprites) cmd.sprites.push_back(s.texture);
  cmd.style.face = font;
  cmd.style.letterSpacing = letterSpacing * scale;
  cmd.style.outlineWidth = outlineWidth * scale;
  cmd.style.outlineColor = outlineColor;
  cmd.style.shadowX = shadowOffset.x * scale;
  // The offset counts upwards while the command's y grows downwards, hence the sign.
  cmd.style.shadowY = -shadowOffset.y * scale;
  cmd.style.shadowColor = shadowColor;
  cmd.style.gradient = gradient;
  cmd.style.gradientBottom = gradientBottom;
  cmd.glow = glow;
  context.Add(std::move(cmd), node);
}

}  // namespace tomira::platform
