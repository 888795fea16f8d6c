// Whole-screen effects that result presentations and notices use: a white
// flash, a fade to black, a colour tint. Put one on an object under a
// screen canvas that sorts above the rest; `amount` (0 = nothing, 1 = full)
// is a plain field, so a tween or an animator drives it.
#pragma once

#include "platform/view/view.hpp"

namespace tomira::platform {

enum class ScreenEffectKind : int {
  Flash = 0,  // adds light: the picture goes towards `color` brighter
  Fade = 1,   // covers the picture with `color` (black by default)
  Tint = 2,   // multiplies the picture by `color`
};

class ScreenEffect final : public Drawable {
 public:
  ScreenEffect() { sortingOrder = 30000; }
  ScreenEffectKind kind = ScreenEffectKind::Fade;
  gfx::Color color{0.0f, 0.0f, 0.0f, 1.0f};
  float amount = 0.0f;

  void Draw(DrawContext& context) override;
};

}  // namespace tomira::platform
