// Pictures and texts of the user interface (and of world space: both draw
// through whatever camera or canvas they sit under).
//
// - Graphic: colour, raycast target, optional shared material; `stateTint`
//   is the extra tint that buttons apply for pressed/disabled looks.
// - Image: a sprite stretched over the object's rectangle (or, when the
//   rectangle has no size, drawn at the sprite's pixel size). Sliced keeps
//   the sprite's border unscaled and stretches the middle (9-slice);
//   Filled shows `fillAmount` of it, cut horizontally, vertically or as a
//   clock hand sweeping round its centre (a countdown ring, a gauge).
// - Text: UTF-8 text laid out in the object's rectangle by the backend's
//   text renderer; with richText, "<sprite=N>" places picture N of
//   `sprites` inline. A Text in world space is the 3D text mesh. Styles:
//   a face ("" body, "title" brush, "digits"), letter spacing, outline,
//   drop shadow, vertical gradient and glow. With shrinkToFit the drawn size
//   drops (to minFontSize at least) until the text fits its rectangle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/resource/picture_cache.hpp"
#include "platform/resource/material.hpp"
#include "platform/text/text_measurer.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {

class Graphic : public Drawable {
 public:
  gfx::Color color;
  bool raycastTarget = true;
  std::shared_ptr<Material> material;
  gfx::Color stateTint;

  gfx::Color FinalColor() const;
  void SetAlpha(float alpha) { color.a = alpha; }
};

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
 public:
  Sprite sprite;
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
  // 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Scales the sprite's border when sliced (2 for a half-size source).
  float borderScale = 1.0f;

  void Draw(DrawContext& context) override;
  // Sets the rectangle to the sprite's pixel size.
  void SetNativeSize();

 private:
  void DrawSliced(DrawContext& context, const std::array<Vec2, 4>& corners, Vec2 size, gfx::Rect uv,
                  gfx::TextureId texture, gfx::Color tint, gfx::BlendMode blend);
  void DrawFilled(DrawContext& context, const std::array<Vec2, 4>& corners, gfx::Rect uv, gfx::TextureId texture,
                  gfx::Color tint, gfx::BlendMode blend);
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 32.0f;
  gfx::HAlign alignment = gfx::HAlign::Left;
  gfx::VAlign verticalAlignment = gfx::VAlign::Top;
  bool wrap = true;
  bool richText = false;
  std::vector<Sprite> sprites;  // inline pictures for <sprite=N>

  std::string font;  // face name
  float letterSpacing = 0.0f;
  float outlineWidth = 0.0f;
  gfx::Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  Vec2 shadowOffset{0.0f, 0.0f};  // design pixels, y up like positions
  gfx::Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  bool gradient = false;  // from `color` at the top to gradientBottom
  gfx::Color gradientBottom;
  float glow = 0.0f;
  bool shrinkToFit = false;
  float minFontSize = 10.0f;

  // The text laid out at fontSize in the object's rectangle (its width
  // matters only when it wraps); zero without fonts.
  text::TextExtent Measure() const;
  // fontSize, or the smaller size it is drawn at to fit.
  float DrawnFontSize();

  void Draw(DrawContext& context) override;

 private:
  gfx::TextCommand LocalCommand(float size) const;
  std::string fitKey_;
  float fitted_ = 0.0f;
};

}  // namespace tomira::platform
