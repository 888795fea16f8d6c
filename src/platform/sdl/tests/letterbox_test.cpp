/*
 * Checks the letterbox arithmetic on its own, without SDL or a window: first the picture's place
 * as fractions of the screen, then the mapping between design and output pixels in both
 * directions.
 */
#include <gtest/gtest.h>

#include "platform/sdl/letterbox.hpp"

namespace tomira::platform::sdl {
namespace {

TEST(FixedAspect, ViewportFractions) {
  struct Case {
    float designW, designH, screenW, screenH;
    gfx::Rect expected;
  };
  // For 1136x640 on 2000x1000 the height limits: the scale is 1000 / 640 = 1.5625, the picture
  // 1775 wide, so w = 0.8875 and x = (1 - 0.8875) / 2 = 0.05625. A zero-sized screen gives the
  // full viewport instead of a division by zero.
  const Case cases[] = {
      {1136, 640, 2000, 1000, {0.05625f, 0.0f, 0.8875f, 1.0f}},  // wider screen: bars left and right
      {1136, 640, 1000, 1000, {0.0f, 0.2183f, 1.0f, 0.5634f}},   // taller screen: bars above and below
      {1080, 1920, 1080, 1920, {0.0f, 0.0f, 1.0f, 1.0f}},
      {1080, 1920, 1920, 1080, {0.341797f, 0.0f, 0.316406f, 1.0f}},
      {1080, 1920, 0, 0, {0.0f, 0.0f, 1.0f, 1.0f}},  // a window with no size yet
  };
  for (const Case& c : cases) {
    const gfx::Rect r = FixedAspectViewport(c.designW, c.designH, c.screenW, c.screenH);
    EXPECT_NEAR(r.x, c.expected.x, 1e-4f) << c.screenW << "x" << c.screenH;
    EXPECT_NEAR(r.y, c.expected.y, 1e-4f) << c.screenW << "x" << c.screenH;
    EXPECT_NEAR(r.w, c.expected.w, 1e-4f) << c.screenW << "x" << c.screenH;
    EXPECT_NEAR(r.h, c.expected.h, 1e-4f) << c.screenW << "x" << c.screenH;
  }
}

TEST(Letterbox, MapsBothWays) {
  // The height limits here: 1920 shrinks to 1000, the picture is 562.5 wide and each side bar is
  // 218.75.
  const Letterbox box = ComputeLetterbox(1080, 1920, 1000, 1000);
  EXPECT_NEAR(box.scale, 1000.0f / 1920.0f, 1e-5f);
  EXPECT_NEAR(box.offsetX, (1000.0f - 1080.0f * box.scale) / 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(box.offsetY, 0.0f);
  // The design's right edge must land as far from the right side as the left edge does from the
  // left.
  EXPECT_NEAR(box.ToOutputX(1080.0f), 1000.0f - box.offsetX, 1e-3f);
  EXPECT_NEAR(box.ToDesignX(box.ToOutputX(321.0f)), 321.0f, 1e-3f);
  EXPECT_NEAR(box.ToDesignY(box.ToOutputY(1234.0f)), 1234.0f, 1e-3f);
  const gfx::Rect picture = box.Picture();
  EXPECT_NEAR(picture.w / picture.h, 1080.0f / 1920.0f, 1e-4f);
}

}  // namespace
}  // namespace tomira::platform::sdl
