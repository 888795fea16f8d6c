/*
 * Compares the two ways a DrawContext can place a rectangle on screen: RectCorners for the whole
 * rectangle, and Project for one world point at a time. One node under a moved and turned parent
 * is reused for the cases, with its transform rewritten before each.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

// RectCorners works in clip space from the rectangle's half axes; it must
// land where projecting each corner's world point does, in 3D as on a canvas.
TEST(DrawContext, RectCornersMatchProjectingEachCorner) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& parent = w.CreateNode("Parent");
  parent.transform.position = {0.5f, -0.25f, -1.0f};
  parent.transform.rotation = {0, 0, 15};
  Node& node = w.CreateNode("Quad", &parent);
  struct Case {
    Vec3 position, rotation, scale;
    bool perspective;
  };
  // Two flat canvas cases, one of them mirrored by a negative y scale, and two perspective cases
  // turned out of the plane.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, false},
      {{120, -40, 0}, {0, 0, 33}, {2, -1, 1}, false},
      {{0.2f, 0.1f, -2}, {25, 60, 10}, {1.5f, 0.5f, 1}, true},
      {{-0.3f, 0, -4}, {0, -70, 0}, {1, 1, 1}, true},
  };
  gfx::DrawList list;
  const gfx::Rect viewport{0, 0, 1136, 640};
  for (const Case& c : cases) {
    node.transform.position = c.position;
    node.transform.rotation = c.rotation;
    node.transform.scale = c.scale;
    // The orthographic bounds match the 1136 by 640 viewport, so one world unit is one pixel
    // there.
    const Mat4 vp = c.perspective ? Mat4::Perspective(60, 1136.0f / 640.0f, 0.1f, 100) * Mat4::Translation({0, 0, -3})
                                  : Mat4::Orthographic(-568, 568, -320, 320, -1000, 1000);
    const DrawContext ctx(list, vp, viewport, nullptr);
    const Vec2 size{1.5f, 0.75f};
    const auto corners = ctx.RectCorners(node, size);
    ASSERT_TRUE(corners);
    // Half of the size to either side of the centre. The order matters, as corners are compared
    // index by index.
    const Vec3 local[4] = {{-0.75f, 0.375f, 0}, {0.75f, 0.375f, 0}, {0.75f, -0.375f, 0}, {-0.75f, -0.375f, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
      const auto p = ctx.Project(node.WorldMatrix().TransformPoint(local[i]));
      ASSERT_TRUE(p);
      EXPECT_NEAR((*corners)[i].x, p->x, 1e-2f) << i;
      EXPECT_NEAR((*corners)[i].y, p->y, 1e-2f) << i;
    }
  }
  // A corner behind the eye: nothing, as Project gives.
  node.transform.position = {0, 0, 5};
  // Local z 5 under the parent's -1 gives world z 4; the view's -3 leaves +1, behind an eye that
  // looks down negative z.
  node.transform.rotation = {};
  const DrawContext behind(list, Mat4::Perspective(60, 1.0f, 0.1f, 100) * Mat4::Translation({0, 0, -3}), viewport, nullptr);
  EXPECT_FALSE(behind.RectCorners(node, {1, 1}));
}

}  // namespace
}  // namespace tomira::platform
