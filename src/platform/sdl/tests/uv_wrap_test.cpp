/*
 * Checks texture repeat twice: first on bare vertices, where the cut triangles must keep their UVs
 * in 0..1 and their total area, then on pixels drawn by the software renderer from a striped
 * texture. The first part needs no canvas, so a failure there points at the cutting, and one only
 * in the second at the drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/log.hpp"
#include "platform/sdl/software_canvas.hpp"
#include "platform/sdl/uv_wrap.hpp"

namespace tomira::platform::sdl {
namespace {

gfx::TrianglesCommand Quad(gfx::Rect r, gfx::Rect uv, gfx::TextureId t) {
  gfx::TrianglesCommand q;
  q.texture = t;
  const gfx::Color c{1, 1, 1, 1};
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  const gfx::Vertex a{r.x, r.y, u0, v0, c}, b{r.x + r.w, r.y, u1, v0, c}, d{r.x + r.w, r.y + r.h, u1, v1, c}, e{r.x, r.y + r.h, u0, v1, c};
  q.vertices = {a, b, d, a, d, e};
  return q;
}

float Area(const std::vector<gfx::Vertex>& tris) {
  float sum = 0.0f;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const gfx::Vertex &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
    // Half the cross product of two edges, made positive so that winding does not matter. A lost
    // piece lowers the sum and a doubled one raises it.
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
  }
  return sum;
}

TEST(UvWrap, TilesAreCutIntoRangeAndCoverTheSameArea) {
  struct Case {
    const char* name;
    gfx::Rect uv;
    std::size_t minTriangles;
  };
  // The minimum is two triangles for each tile touched. Scrolling by half makes u run from 0.5 to
  // 1.5, across the line at 1, so 2 tiles and 4 triangles; 3 by 2 tiles need 12. The far tile
  // crosses no whole number and is only shifted.
  const Case cases[] = {
      {"inside one tile", {0, 0, 1, 1}, 2},
      {"scrolled by half", {0.5f, 0, 1, 1}, 4},
      {"tiled 3 x 2 from below zero", {-1, 0, 3, 2}, 12},
      {"far away tile", {40.25f, -7.5f, 0.5f, 0.25f}, 2},
  };
  for (const Case& c : cases) {
    const gfx::TrianglesCommand q = Quad({10, 20, 300, 120}, c.uv, 1);
    std::vector<gfx::Vertex> out;
    EXPECT_TRUE(AppendWrappedTriangles(q.vertices, out)) << c.name;
    ASSERT_EQ(out.size() % 3, 0u) << c.name;
    EXPECT_GE(out.size() / 3, c.minTriangles) << c.name;
    EXPECT_NEAR(Area(out), 300.0f * 120.0f, 1.0f) << c.name;
    for (const gfx::Vertex& v : out) {
      EXPECT_GE(v.u, 0.0f) << c.name;
      EXPECT_LE(v.u, 1.0f) << c.name;
      EXPECT_GE(v.v, 0.0f) << c.name;
      EXPECT_LE(v.v, 1.0f) << c.name;
    }
  }
  // Too many repeats in one triangle: clamped, not cut into thousands.
  std::vector<gfx::Vertex> out;
  // 100 by 100 repeats are far above kMaxTilesPerTriangle, so the two triangles come out uncut, as
  // 6 vertices.
  EXPECT_FALSE(AppendWrappedTriangles(Quad({0, 0, 10, 10}, {0, 0, 100, 100}, 1).vertices, out));
  EXPECT_EQ(out.size(), 6u);
}

TEST(UvWrap, SoftwareRendererRepeatsATexture) {
  text::TextSystem text;
  std::string error;
  RendererConfig config;
  config.designWidth = 100;
  config.designHeight = 40;
  config.present = false;
  auto canvas = SoftwareCanvas::Create(100, 40, text, config, error);
  ASSERT_TRUE(canvas) << error;
  // Left half red, right half blue.
  gfx::Image stripes;
  stripes.width = 4;
  stripes.height = 1;
  stripes.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  const gfx::TextureId tex = canvas->Renderer().CreateTexture(stripes);
  const auto redAt = [&](const gfx::Image& img, int x) {
    // Row 20 is the middle of the 40-pixel-high output, away from the edges.
    const std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(20) * img.width + x) * 4;
    return p[0] > 200 && p[2] < 60;
  };
  const auto blueAt = [&](const gfx::Image& img, int x) {
    const std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(20) * img.width + x) * 4;
    return p[2] > 200 && p[0] < 60;
  };

  ScopedLogCapture log;
  gfx::DrawList tiled;
  tiled.items.push_back({Quad({0, 0, 100, 40}, {0, 0, 2, 1}, tex)});  // tiled twice
  canvas->Renderer().Submit(tiled);
  auto img = canvas->ReadPixels();
  ASSERT_TRUE(img);
  // Two repeats over 100 pixels are 50 each, so the colour changes at 25, 50 and 75 and each
  // sample sits well inside a stripe.
  EXPECT_TRUE(redAt(*img, 10) && blueAt(*img, 40) && redAt(*img, 60) && blueAt(*img, 90));

  gfx::DrawList scrolled;
  scrolled.items.push_back({Quad({0, 0, 100, 40}, {0.5f, 0, 1, 1}, tex)});  // scrolled by half
  canvas->Renderer().Submit(scrolled);
  img = canvas->ReadPixels();
  ASSERT_TRUE(img);
  // With u from 0.5 to 1.5, the blue half fills the first 50 pixels and the red half of the next
  // repeat the rest.
  EXPECT_TRUE(blueAt(*img, 10) && blueAt(*img, 40) && redAt(*img, 60) && redAt(*img, 90));
  EXPECT_FALSE(log.Contains("renderer:")) << log.Text();
}

}  // namespace
}  // namespace tomira::platform::sdl
