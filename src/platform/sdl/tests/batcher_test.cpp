/*
 * Checks how gl::Batcher turns a frame's commands into one vertex stream and a list of runs,
 * without needing a GL context. Each test calls Begin, adds commands and inspects the runs and
 * vertices that result. Between them they cover when neighbours merge, what ends a run, when glow
 * counts, and how a quad is laid out in the stream.
 */
#include <gtest/gtest.h>

#include "platform/sdl/gl/batcher.hpp"

namespace tomira::platform::sdl {
namespace {

std::vector<gfx::Vertex> Tri() { return {{0, 0, 0, 0, {}}, {10, 0, 1, 0, {}}, {0, 10, 0, 1, {}}}; }

TEST(Batcher, NeighboursSharingEverythingMergeAndAnyDifferenceSplits) {
  const auto tri = Tri();
  const std::optional<gfx::Rect> none, clip = gfx::Rect{0, 0, 5, 5};
  struct Step {
    std::uint32_t texture;
    gfx::BlendMode blend;
    std::optional<gfx::Rect> clip;
    float glow;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::size_t runs;
  };
  // Only neighbours may merge, since drawing order has to hold: textures 1, 2, 1 stay three runs
  // although the first and last agree. In the clip case the second and third steps have equal
  // clips and share a run, giving two.
  const Case cases[] = {
      {"same", {{1, gfx::BlendMode::Alpha, none, 0}, {1, gfx::BlendMode::Alpha, none, 0}, {1, gfx::BlendMode::Alpha, none, 0}}, 1},
      {"texture", {{1, gfx::BlendMode::Alpha, none, 0}, {2, gfx::BlendMode::Alpha, none, 0}, {1, gfx::BlendMode::Alpha, none, 0}}, 3},
      {"blend", {{1, gfx::BlendMode::Alpha, none, 0}, {1, gfx::BlendMode::Additive, none, 0}}, 2},
      {"clip", {{1, gfx::BlendMode::Alpha, none, 0}, {1, gfx::BlendMode::Alpha, clip, 0}, {1, gfx::BlendMode::Alpha, clip, 0}}, 2},
      {"glow", {{1, gfx::BlendMode::Alpha, none, 0}, {1, gfx::BlendMode::Alpha, none, 0.5f}}, 2},
  };
  // One batcher serves every case, so Begin must also drop the runs and vertices of the case
  // before.
  gl::Batcher b;
  for (const Case& c : cases) {
    b.Begin();
    for (const Step& s : c.steps) b.AddTriangles(tri, s.texture, s.blend, s.clip, s.glow);
    EXPECT_EQ(b.Runs().size(), c.runs) << c.name;
    EXPECT_EQ(b.Vertices().size(), 3 * c.steps.size()) << c.name;
    std::uint32_t next = 0;
    for (const gl::Run& r : b.Runs()) {
      EXPECT_EQ(r.first, next) << c.name << ": runs cover the stream in order";
      next += r.count;
    }
  }
}

TEST(Batcher, ClearsAndTargetsEndRunsAndGlowCountsOnlyOnScreen) {
  const auto tri = Tri();
  gl::Batcher b;
  b.Begin();
  b.AddTriangles(tri, 1, gfx::BlendMode::Alpha, std::nullopt, 0);
  b.AddClear({0, 0, 10, 10}, {});
  b.AddTriangles(tri, 1, gfx::BlendMode::Alpha, std::nullopt, 0);
  b.AddTarget(7, gfx::Color{0, 0, 0, 0});
  b.AddTriangles(tri, 1, gfx::BlendMode::Alpha, std::nullopt, 1.0f);
  // Triangles, clear, triangles, target, triangles: the three triangle lists share all their
  // state, yet the commands between them keep them apart.
  ASSERT_EQ(b.Runs().size(), 5u);
  EXPECT_EQ(b.Runs()[1].kind, gl::Run::Kind::Clear);
  EXPECT_EQ(b.Runs()[3].kind, gl::Run::Kind::Target);
  EXPECT_TRUE(b.Runs()[3].clearTarget);
  EXPECT_FALSE(b.HasGlow()) << "glow inside a render target is not gathered";
  b.AddTarget(gfx::kNoTexture, std::nullopt);
  b.AddTriangles(tri, 1, gfx::BlendMode::Alpha, std::nullopt, 1.0f);
  EXPECT_TRUE(b.HasGlow());
  // A whole frame's worth of vertices is kept for the next one.
  const std::size_t capacity = b.Vertices().capacity();
  b.Begin();
  EXPECT_TRUE(b.Vertices().empty());
  EXPECT_EQ(b.Vertices().capacity(), capacity);
}

TEST(Batcher, TextQuadsAndColoursBecomeStreamVertices) {
  gl::Batcher b;
  b.Begin();
  // The right edge is 10 + 30 = 40 and the bottom 20 + 40 = 60, found at index 2 of the quad's six
  // vertices. Green 0.5 becomes 127.5 of 255 and rounds up to 128.
  b.AddQuad({10, 20, 30, 40}, {0, 0, 0.5f, 0.25f}, {1, 0.5f, 0, 1}, 3, gfx::BlendMode::Alpha, std::nullopt, 0);
  ASSERT_EQ(b.Vertices().size(), 6u);
  const gl::StreamVertex& br = b.Vertices()[2];
  EXPECT_FLOAT_EQ(br.x, 40);
  EXPECT_FLOAT_EQ(br.y, 60);
  EXPECT_FLOAT_EQ(br.u, 0.5f);
  EXPECT_FLOAT_EQ(br.v, 0.25f);
  EXPECT_EQ(br.r, 255);
  EXPECT_EQ(br.g, 128);
  EXPECT_EQ(br.b, 0);
  EXPECT_FLOAT_EQ(br.w, 1.0f);
}

}  // namespace
}  // namespace tomira::platform::sdl
