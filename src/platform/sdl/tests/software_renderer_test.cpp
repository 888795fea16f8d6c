/*
 * Draws small command lists with the software renderer and checks single pixels of the result, so
 * no display or GPU is needed. A test builds a DrawList in design coordinates, the fixture's Draw
 * submits it and reads the output back, and ExpectColour compares pixels in output coordinates.
 * Since the design is centred between the bars, output x is design x plus 100 while y is the same.
 * Captures, render targets, glow and the picture file helpers are checked too, partly through the
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/log/log.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/software_canvas.hpp"

namespace tomira::platform::sdl {
namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba At(const gfx::Image& img, int x, int y) {
  // Four bytes per pixel, rows from the top without padding: in a 300-pixel-wide image, pixel (10,
  // 2) starts at byte (2 * 300 + 10) * 4 = 2440. There is no range check, so callers must stay
  // inside the image.
  const std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Alpha is not compared, whatever `want` says; the tolerance absorbs rounding in blending and
// scaling.
void ExpectColour(const gfx::Image& img, int x, int y, Rgba want, int tolerance = 3) {
  const Rgba got = At(img, x, y);
  EXPECT_NEAR(got.r, want.r, tolerance) << "red at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, tolerance) << "green at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, tolerance) << "blue at " << x << "," << y;
}

gfx::TrianglesCommand Quad(gfx::Rect r, gfx::Color c, gfx::TextureId t = gfx::kNoTexture) {
  gfx::TrianglesCommand q;
  q.texture = t;
  const gfx::Vertex a{r.x, r.y, 0, 0, c}, b{r.x + r.w, r.y, 1, 0, c}, d{r.x + r.w, r.y + r.h, 1, 1, c}, e{r.x, r.y + r.h, 0, 1, c};
  // Two triangles share the diagonal from a to d, and the UVs cover the whole texture once.
  q.vertices = {a, b, d, a, d, e};
  return q;
}

gfx::Image Solid(int w, int h, Rgba c) {
  gfx::Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i)
    img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b),
                                     static_cast<std::uint8_t>(c.a)});
  return img;
}

class SoftwareRendererTest : public ::testing::Test {
 protected:
  // A 100x200 design drawn into a 300x200 output: 100-pixel bars each side.
  void SetUp() override {
    RendererConfig config;
    // The scale is the smaller of 300 / 100 and 200 / 200, so 1, which leaves (300 - 100) / 2 =
    // 100 pixels on each side.
    config.designWidth = 100;
    config.designHeight = 200;
    config.barColor = {0.0f, 1.0f, 0.0f, 1.0f};
    std::string error;
    canvas_ = SoftwareCanvas::Create(300, 200, text_, config, error);
    ASSERT_TRUE(canvas_) << error;
  }

  gfx::Image Draw(const gfx::DrawList& list) {
    canvas_->Renderer().Submit(list);
    auto img = canvas_->ReadPixels();
    EXPECT_TRUE(img);
    return img ? *img : gfx::Image{};
  }

  // Declared before canvas_, which is created with it: members are destroyed in reverse order, so
  // the canvas goes first.
  text::TextSystem text_;
  std::unique_ptr<SoftwareCanvas> canvas_;
};

TEST_F(SoftwareRendererTest, ClearsTrianglesAndBars) {
  gfx::DrawList list;
  list.items.push_back({gfx::ClearCommand{{0, 0, 100, 200}, {0.0f, 0.0f, 1.0f, 1.0f}}});  // camera
  list.items.push_back({Quad({0, 0, 50, 100}, {1.0f, 0.0f, 0.0f, 1.0f})});  // quad
  list.items.push_back({Quad({-500, 150, 2000, 10}, {1.0f, 1.0f, 1.0f, 1.0f})});  // must stay out of the bars
  const gfx::Image img = Draw(list);
  ASSERT_EQ(img.width, 300);
  ExpectColour(img, 50, 100, {0, 255, 0, 255});   // left bar
  ExpectColour(img, 250, 100, {0, 255, 0, 255});  // right bar
  ExpectColour(img, 50, 155, {0, 255, 0, 255});   // bar, even where the wide quad passes
  ExpectColour(img, 125, 50, {255, 0, 0, 255});
  ExpectColour(img, 175, 130, {0, 0, 255, 255});
  ExpectColour(img, 150, 155, {255, 255, 255, 255});
}

TEST_F(SoftwareRendererTest, TintAlphaAdditiveAndClip) {
  const gfx::TextureId white = canvas_->Renderer().CreateTexture(Solid(4, 4, {255, 255, 255, 255}));
  ASSERT_NE(white, gfx::kNoTexture);
  EXPECT_EQ(canvas_->Renderer().TextureSize(white), std::make_pair(4, 4));
  gfx::DrawList list;
  list.items.push_back({gfx::ClearCommand{{0, 0, 100, 200}, {0.0f, 0.0f, 0.0f, 1.0f}}});
  list.items.push_back({Quad({0, 0, 100, 40}, {0.0f, 0.0f, 1.0f, 1.0f})});
  list.items.push_back({Quad({0, 0, 100, 40}, {1.0f, 0.0f, 0.0f, 0.5f}, white)});  // half red over blue
  gfx::TrianglesCommand red = Quad({0, 50, 100, 40}, {1.0f, 0.0f, 0.0f, 1.0f});
  gfx::TrianglesCommand green = Quad({0, 50, 100, 40}, {0.0f, 1.0f, 0.0f, 1.0f}, white);
  green.blend = gfx::BlendMode::Additive;
  list.items.push_back({red});
  list.items.push_back({green});  // additive
  gfx::TrianglesCommand clipped = Quad({0, 100, 100, 40}, {1.0f, 1.0f, 1.0f, 1.0f});
  // The clip is in design units like the quad: x 0 to 50 is output 100 to 150, so the pixel at 120
  // is white and the one at 180 stays black.
  clipped.clip = gfx::Rect{0, 100, 50, 40};
  list.items.push_back({clipped});  // clipped
  list.items.push_back({Quad({0, 150, 100, 40}, {1, 1, 1, 1}, 999)});  // unknown texture draws nothing
  const gfx::Image img = Draw(list);
  // Half of 255 red plus half of the 255 blue beneath gives about 128 and 127.
  ExpectColour(img, 150, 20, {128, 0, 127, 255}, 4);
  // Red and green add up to yellow; ordinary blending would have left plain green, as the second
  // quad is opaque.
  ExpectColour(img, 150, 70, {255, 255, 0, 255});
  ExpectColour(img, 120, 120, {255, 255, 255, 255});
  ExpectColour(img, 180, 120, {0, 0, 0, 255});
  ExpectColour(img, 150, 170, {0, 0, 0, 255});
  canvas_->Renderer().DestroyTexture(white);
  // A destroyed texture reports a size of 0 by 0.
  EXPECT_EQ(canvas_->Renderer().TextureSize(white), std::make_pair(0, 0));
}

TEST_F(SoftwareRendererTest, TextAndInlineSprites) {
  if (!text_.HasFont()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  const gfx::TextureId red = canvas_->Renderer().CreateTexture(Solid(8, 8, {255, 0, 0, 255}));
  gfx::TextCommand t;
  t.text = "祭<sprite=0>";
  t.rich = true;
  t.sprites = {red};
  t.fontSize = 40.0f;
  t.box = {0, 0, 100, 60};
  t.color = {1.0f, 1.0f, 1.0f, 1.0f};
  gfx::DrawList list;
  list.items.push_back({gfx::ClearCommand{{0, 0, 100, 200}, {0.0f, 0.0f, 0.0f, 1.0f}}});
  list.items.push_back({t});  // label
  const gfx::Image img = Draw(list);
  int white = 0, redPixels = 0;
  for (int y = 0; y < 60; ++y) {
    // These bounds are the text box in output pixels: design x 0 to 100, y 0 to 60.
    for (int x = 100; x < 200; ++x) {
      const Rgba c = At(img, x, y);
      if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
      if (c.r > 200 && c.g < 50 && c.b < 50) ++redPixels;
    }
  }
  EXPECT_GT(white, 100) << "the glyph should be drawn in the first 40 pixels";
  // A full 40 by 40 square has 1600 pixels; 900 leaves room for soft edges and placement.
  EXPECT_GT(redPixels, 900) << "the inline picture is a 40-pixel square";
  ExpectColour(img, 170, 150, {0, 0, 0, 255});
}

TEST_F(SoftwareRendererTest, CaptureWritesAPng) {
  const auto path = std::filesystem::temp_directory_path() / ("tomira_capture_" + std::to_string(::getpid()) + ".png");
  gfx::DrawList list;
  list.items.push_back({gfx::ClearCommand{{0, 0, 100, 200}, {1.0f, 0.5f, 0.0f, 1.0f}}});
  // The request has to come before Submit, because the capture is taken from the next frame drawn.
  canvas_->Renderer().RequestCapture(path.string());
  canvas_->Renderer().Submit(list);
  std::string error;
  const auto saved = LoadImageFile(path.string(), error);
  // Removed before the assertions, so a failing one does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(saved) << error;
  ASSERT_EQ(saved->width, 300);
  ExpectColour(*saved, 150, 100, {255, 128, 0, 255});
  // The picture holds the whole 300-pixel output, bars included, not just the design area.
  ExpectColour(*saved, 10, 100, {0, 255, 0, 255});
  // The temporary file must be gone once the picture has its final name.
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));

  ScopedLogCapture log;
  // A folder that does not exist makes the write fail, which must end in a log line and not stop
  // the drawing.
  canvas_->Renderer().RequestCapture("/nonexistent/dir/shot.png");
  canvas_->Renderer().Submit(list);
  EXPECT_TRUE(log.Contains("capture:")) << log.Text();
}

TEST(ImageIo, TransparentPixelsTakeTheirNeighboursColour) {
  gfx::Image img;
  img.width = 4;
  img.height = 1;
  img.rgba = {200, 40, 20, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Depth 2 carries the colour over two pixels: the second takes it from the first, the third from
  // the second, and the fourth stays black.
  BleedTransparentEdges(img, 2);
  const std::vector<std::uint8_t> want = {200, 40, 20, 255, 200, 40, 20, 0, 200, 40, 20, 0, 0, 0, 0, 0};
  EXPECT_EQ(img.rgba, want);  // two pixels deep, alpha untouched
  gfx::Image empty;
  BleedTransparentEdges(empty);  // nothing to do, no crash
}

TEST(ImageIo, MissingPictureIsAnError) {
  std::string error;
  EXPECT_FALSE(LoadImageFile("/nonexistent/picture.png", error));
  EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos);
  const gfx::Image placeholder = PlaceholderImage(16);
  EXPECT_EQ(placeholder.rgba.size(), 16u * 16u * 4u);
}

TEST_F(SoftwareRendererTest, WhatIsDrawnAfterTheGlowCoversIt) {
  // On the output this square covers x 140 to 164 and the blue panel x 164 to 184. The pixel at
  // 166 lies within reach of the glow, so it would be tinted if glow were added after all the
  // drawing.
  gfx::TrianglesCommand glowing = Quad({40, 88, 24, 24}, {1.0f, 0.8f, 0.2f, 1.0f});
  glowing.glow = 1.0f;
  gfx::DrawList list;
  list.items = {{gfx::ClearCommand{{0, 0, 100, 200}, {0.0f, 0.0f, 0.0f, 1.0f}}}, {glowing},
                {Quad({64, 80, 20, 40}, {0.0f, 0.0f, 1.0f, 1.0f})}};
  const gfx::Image img = Draw(list);
  EXPECT_GT(At(img, 138, 100).r, 25) << "the glow on the free side";
  ExpectColour(img, 166, 100, {0, 0, 255, 255});  // the panel drawn later is not lit
}

TEST_F(SoftwareRendererTest, RenderTargetDrawsOffScreenAndThenAsATexture) {
  gfx::Renderer& r = canvas_->Renderer();
  const gfx::TextureId target = r.CreateRenderTarget(50, 100);
  ASSERT_NE(target, gfx::kNoTexture);
  EXPECT_EQ(r.TextureSize(target), std::make_pair(50, 100));
  // Into the target: blue, with red over the top left quarter of the design;
  // then the target shown in the right half of the top of the screen.
  gfx::DrawList list;
  list.items.push_back({gfx::ClearCommand{{0, 0, 100, 200}, {0.0f, 0.0f, 0.0f, 1.0f}}});
  list.items.push_back({gfx::TargetCommand{target, gfx::Color{0.0f, 0.0f, 1.0f, 1.0f}}});
  // The whole design is scaled into the 50 by 100 target, so this quad fills its pixels 0 to 25 by
  // 0 to 50.
  list.items.push_back({Quad({0, 0, 50, 100}, {1.0f, 0.0f, 0.0f, 1.0f})});
  list.items.push_back({gfx::TargetCommand{}});
  // The target lands on output x 150 to 200 at its own size, so its red part ends at x 175, y 50.
  // That makes (160, 20) red and (190, 80) blue.
  list.items.push_back({Quad({50, 0, 50, 100}, {1.0f, 1.0f, 1.0f, 1.0f}, target)});
  const gfx::Image img = Draw(list);
  ExpectColour(img, 160, 20, {255, 0, 0, 255});
  ExpectColour(img, 190, 80, {0, 0, 255, 255});
  ExpectColour(img, 120, 50, {0, 0, 0, 255});  // the target's drawing did not reach the screen
  ExpectColour(img, 150, 150, {0, 0, 0, 255});

  ScopedLogCapture log;
  // A zero width yields kNoTexture and a log line instead of a target.
  EXPECT_EQ(r.CreateRenderTarget(0, 64), gfx::kNoTexture);
  EXPECT_TRUE(log.Contains("render target")) << log.Text();
}

TEST_F(SoftwareRendererTest, GlowSpreadsBeyondItsBoxAndAddsLight) {
  gfx::TrianglesCommand plain = Quad({40, 88, 24, 24}, {1.0f, 0.8f, 0.2f, 1.0f});
  gfx::TrianglesCommand glowing = plain;
  glowing.glow = 1.0f;
  const gfx::ClearCommand black{{0, 0, 100, 200}, {0.0f, 0.0f, 0.0f, 1.0f}};
  gfx::DrawList list;
  list.items = {{black}, {plain}};
  const gfx::Image without = Draw(list);
  list.items = {{black}, {glowing}};
  const gfx::Image with = Draw(list);
  // Each point lies two pixels or so outside one side of the square, which covers output x 140 to
  // 164 and y 88 to 112.
  for (const auto& [x, y] : {std::pair{138, 100}, {166, 100}, {152, 86}, {152, 114}}) {
    EXPECT_LT(At(without, x, y).r, 3) << x << "," << y;
    EXPECT_GT(At(with, x, y).r, 25) << "glow reaches " << x << "," << y;
  }
  EXPECT_LT(At(with, 105, 20).r, 3) << "far away stays dark";
  EXPECT_GE(At(with, 152, 100).g, At(without, 152, 100).g) << "the glow is added over the picture";
  EXPECT_EQ(At(with, 50, 100).g, 255) << "the bars stay as they are";
}

}  // namespace
}  // namespace tomira::platform::sdl
