/*
 * Runs one ScreenEffect under a canvas through a table of kinds, colours and amounts, and compares
 * the blend, vertex colour and extent of the quad it draws. The same component is changed in
 * place, with one frame stepped per case so that the new fields take effect.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/view/screen_effect.hpp"

namespace tomira::platform {
namespace {

TEST(ScreenEffect, EachKindCoversTheScreenWithItsBlendAndAmount) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Overlay");
  canvas.AddComponent<Canvas>();
  Node& fx = w.CreateNode("Effect", &canvas);
  auto& effect = fx.AddComponent<ScreenEffect>();
  struct Case {
    ScreenEffectKind kind;
    gfx::Color color;
    float amount;
    gfx::BlendMode blend;
    // Vertex colour expected after the amount is applied: Flash and Fade carry it in alpha, Tint
    // mixes it into the channels and keeps alpha at 1.
    gfx::Color drawn;
  };
  const Case cases[] = {
      {ScreenEffectKind::Flash, {1, 1, 1, 1}, 0.75f, gfx::BlendMode::Additive, {1, 1, 1, 0.75f}},
      {ScreenEffectKind::Fade, {0, 0, 0, 1}, 0.5f, gfx::BlendMode::Alpha, {0, 0, 0, 0.5f}},
      {ScreenEffectKind::Tint, {1, 0.5f, 0, 1}, 0.5f, gfx::BlendMode::Multiply, {1, 0.75f, 0.5f, 1}},
      {ScreenEffectKind::Fade, {0, 0, 0, 1}, 3.0f, gfx::BlendMode::Alpha, {0, 0, 0, 1}},  // held at full
  };
  for (const Case& c : cases) {
    effect.kind = c.kind;
    effect.color = c.color;
    effect.amount = c.amount;
    run.StepFrames(1);
    const auto items = run.DrawnBy("Overlay/Effect");
    ASSERT_EQ(items.size(), 1u);
    const auto& tris = std::get<gfx::TrianglesCommand>(items[0]->command);
    EXPECT_EQ(tris.blend, c.blend);
    // Exact comparison works because values such as 0.75 and 0.5 have exact binary forms.
    EXPECT_EQ(tris.vertices[0].color, c.drawn) << static_cast<int>(c.kind);
    float x1 = 0, y1 = 0;
    for (const gfx::Vertex& v : tris.vertices) x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    EXPECT_FLOAT_EQ(x1, static_cast<float>(w.ScreenWidth()));
    EXPECT_FLOAT_EQ(y1, static_cast<float>(w.ScreenHeight()));
  }
  // Draw returns before adding a quad, so the list is empty rather than holding an invisible item.
  effect.amount = 0.0f;
  run.StepFrames(1);
  EXPECT_TRUE(run.DrawnBy("Overlay/Effect").empty()) << "nothing drawn at amount 0";
}

}  // namespace
}  // namespace tomira::platform
