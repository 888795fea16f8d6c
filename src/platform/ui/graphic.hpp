// Pictures and texts of the user interface (and of world space: both draw
// through whatever camera or canvas they sit under).
//
// - Graphic: colour, raycast target, optional shared material; `stateTint`
//   is the extra tint that buttons apply for pressed/disabled looks.
// - Image: a sprite stretched over the object's rectangle (or, when the
//   rectangle has no size, drawn at the sprite's pixel size).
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

class Image : public Graphic {
 public:
  Sprite sprite;
  bool preserveAspect = false;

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
