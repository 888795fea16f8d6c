/*
 * Turns an effect's kind, colour and amount into one untextured quad the size of the screen,
 * blended with what lies beneath it.
 */
#include "platform/view/screen_effect.hpp"

#include <algorithm>

#include "platform/scene/world.hpp"

namespace tomira::platform {

void ScreenEffect::Draw(DrawContext& context) {
  // Clamping comes before the context's alpha, so an overshooting tween (amount 3) holds at full
  // strength and still fades with its surroundings.
  const float a = std::clamp(amount, 0.0f, 1.0f) * context.Alpha();
  if (a <= 0.0f) return;
  gfx::Color c = color;
  gfx::BlendMode blend = gfx::BlendMode::Alpha;
  switch (kind) {
    case ScreenEffectKind::Flash:
      blend = gfx::BlendMode::Additive;
      c.a = a;
      break;
    case ScreenEffectKind::Fade:
      c.a = a;
      break;
    case ScreenEffectKind::Tint:
      // Towards the colour as the amount grows; white multiplies nothing away.
      blend = gfx::BlendMode::Multiply;
      // With a = 0.5, a green of 0.5 becomes 1 - 0.5 * 0.5 = 0.75.
      c = {1.0f + (color.r - 1.0f) * a, 1.0f + (color.g - 1.0f) * a, 1.0f + (color.b - 1.0f) * a, 1.0f};
      break;
  }
  const float w = static_cast<float>(GetWorld().ScreenWidth()), h = static_cast<float>(GetWorld().ScreenHeight());
  context.AddQuad({Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}}, gfx::kNoTexture, gfx::Rect{0, 0, 1, 1}, c, GetNode(), blend);
}

}  // namespace tomira::platform
