#include <gtest/gtest.h>

#include "platform/sdl/perspective_split.hpp"

namespace tomira::platform::sdl {
namespace {

TEST(PerspectiveSplit, PiecesCarryPerspectiveCorrectUvs) {
  // Near corner at w 1, far corners at w 3: halfway across the screen the
  // true u is (0.5 / 3) / (0.5 / 1 + 0.5 / 3) = 0.25, not 0.5.
  const std::vector<gfx::Vertex> tri = {{0, 0, 0, 0, {}, 1.0f}, {100, 0, 1, 0, {}, 3.0f}, {0, 100, 0, 1, {}, 1.0f}};
  EXPECT_TRUE(NeedsPerspectiveSplit(tri));
  std::vector<gfx::Vertex> out;
  AppendPerspectiveTriangles(tri, 4, out);
  EXPECT_EQ(out.size(), 16u * 3u);
  bool sawHalfway = false;
  for (const gfx::Vertex& v : out) {
    EXPECT_FLOAT_EQ(v.w, 1.0f);
    if (v.y == 0.0f && v.x == 50.0f) {
      EXPECT_NEAR(v.u, 0.25f, 1e-5f);
      sawHalfway = true;
    }
  }
  EXPECT_TRUE(sawHalfway);

  // Flat triangles pass through untouched.
  const std::vector<gfx::Vertex> flat = {{0, 0, 0, 0, {}, 2.0f}, {100, 0, 1, 0, {}, 2.0f}, {0, 100, 0, 1, {}, 2.0f}};
  EXPECT_FALSE(NeedsPerspectiveSplit(flat));
  out.clear();
  AppendPerspectiveTriangles(flat, 4, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_FLOAT_EQ(out[1].u, 1.0f);
}

}  // namespace
}  // namespace tomira::platform::sdl
