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
//   `sprites` inline. A Text in world space is the 3D text mesh.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/resource/picture_cache.hpp"
#include "platform/resource/material.hpp"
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

  void Draw(DrawContext& context) override;
};

}  // namespace tomira::platform
