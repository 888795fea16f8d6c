// The GPU renderer drawn off screen (SDL's offscreen video driver on EGL,
// Mesa's llvmpipe in CI) and read back; the same lists through the SDL
// fallback where the pictures must agree.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <unistd.h>

#include "platform/log/log.hpp"
#include "platform/sdl/gl/gl_renderer.hpp"
#include "platform/sdl/gl/shaders.hpp"
#include "platform/sdl/image_io.hpp"
#include "platform/sdl/software_canvas.hpp"

namespace tomira::platform::sdl {
namespace {

// Used for both the output and the design size, so one design unit is one pixel and the tests can
// read pixels at the coordinates they drew.
constexpr int kSize = 256;

struct Rgb {
  int r, g, b;
};

Rgb At(const gfx::Image& img, int x, int y) {
  const std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {p[0], p[1], p[2]};
}

// Corners run clockwise from the top left, and the two triangles share the diagonal from a to d.
// Texture coordinates span the whole texture.
gfx::TrianglesCommand Quad(gfx::Rect r, gfx::Color c, gfx::TextureId t = gfx::kNoTexture,
                           gfx::BlendMode blend = gfx::BlendMode::Alpha) {
  gfx::TrianglesCommand q;
  q.texture = t;
  q.blend = blend;
  const gfx::Vertex a{r.x, r.y, 0, 0, c}, b{r.x + r.w, r.y, 1, 0, c}, d{r.x + r.w, r.y + r.h, 1, 1, c}, e{r.x, r.y + r.h, 0, 1, c};
  q.vertices = {a, b, d, a, d, e};
  return q;
}

gfx::DrawList List(std::vector<gfx::DrawCommand> commands) {
  gfx::DrawList list;
  for (auto& c : commands) list.items.push_back({std::move(c)});
  return list;
}

gfx::ClearCommand Clear(gfx::Color c) { return {gfx::Rect{0, 0, kSize, kSize}, c}; }

// Top half red, bottom half green.
gfx::Image TwoBands() {
  gfx::Image img;
  img.width = 8;
  img.height = 64;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(y < 32 ? 255 : 0), static_cast<std::uint8_t>(y < 32 ? 0 : 255), 0, 255});
  return img;
}

// A trapezoid seen at an angle: the top edge three times as far as the
// bottom one, so the middle row of the picture lands a quarter of the way
// down the screen, not half way as an affine mapping would put it.
gfx::TrianglesCommand Tilted(gfx::TextureId texture) {
  gfx::TrianglesCommand q;
  q.texture = texture;
  const gfx::Color white;
  // Halfway through the texture lies where t / ((1 - t) / 3 + t) = 0.5, so t = 0.25. The quad is
  // 200 pixels high from y = 28, which puts the band edge at y = 78.
  const float farW = 3.0f;
  const gfx::Vertex tl{96, 28, 0, 0, white, farW}, tr{160, 28, 1, 0, white, farW};
  const gfx::Vertex br{228, 228, 1, 1, white, 1.0f}, bl{28, 228, 0, 1, white, 1.0f};
  q.vertices = {tl, tr, br, tl, br, bl};
  return q;
}

// Gives each test its own hidden GL context and renderer, and skips the test where the machine
// offers neither a video driver nor a context. A renderer that fails on a working context is a
// real failure, so that one is asserted.
class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept loaded to the end, so what the driver never frees can be told
    // apart by its library's name.
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    // SDL picks its video driver during the init below, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver for GL: " << SDL_GetError();
    std::string error;
    context_ = gl::Context::Open({"test", kSize, kSize, 0, false, true}, error);
    if (!context_) GTEST_SKIP() << "GL cannot start here: " << error;
    gl::GlRendererConfig config;
    config.designWidth = kSize;
    config.designHeight = kSize;
    config.present = false;
    renderer_ = gl::GlRenderer::Create(*context_, text_, config, error);
    ASSERT_TRUE(renderer_) << error;
  }
  // Runs after a skipped SetUp too, when both pointers may be null. The renderer goes before the
  // context it draws with, and the context before SDL's video.
  void TearDown() override {
    renderer_.reset();
    context_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Reads the frame back before anything else is drawn. The check is an EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  gfx::Image Draw(const gfx::DrawList& list) {
    renderer_->Submit(list);
    auto pixels = renderer_->ReadPixels();
    EXPECT_TRUE(pixels);
    return pixels ? *pixels : gfx::Image{};
  }

  text::TextSystem text_;
  std::unique_ptr<gl::Context> context_;
  std::unique_ptr<gl::GlRenderer> renderer_;
};

TEST_F(GlRendererTest, QuadsInPerspectiveAreTexturedCorrectlyOnBothRenderers) {
  const gfx::DrawList list = List({Clear({0, 0, 0, 1}), Tilted(renderer_->CreateTexture(TwoBands()))});
  const gfx::Image gpu = Draw(list);
  // 25 % down the quad is the band edge; 35 % is green already.
  EXPECT_GT(At(gpu, 128, 28 + 30).r, 200);
  // At 35 % the perspective mapping has reached 0.35 / (0.65 / 3 + 0.35) = 0.62 of the texture, in
  // the green half, where an affine one would be at 0.35, in the red.
  EXPECT_GT(At(gpu, 128, 28 + 70).g, 200) << "affine mapping would still show red here";

  std::string error;
  RendererConfig config;
  config.designWidth = config.designHeight = kSize;
  auto canvas = SoftwareCanvas::Create(kSize, kSize, text_, config, error);
  ASSERT_TRUE(canvas) << error;
  // Texture ids belong to the renderer that made them, so the canvas needs its own copy of the
  // texture and its own list.
  gfx::DrawList fallback = List({Clear({0, 0, 0, 1}), Tilted(canvas->Renderer().CreateTexture(TwoBands()))});
  canvas->Renderer().Submit(fallback);
  const gfx::Image sdl = *canvas->ReadPixels();
  int differing = 0;
  for (int y = 0; y < kSize; y += 4)
    for (int x = 0; x < kSize; x += 4) {
      const Rgb a = At(gpu, x, y), b = At(sdl, x, y);
      // The sum of three channel differences can reach 765; above 90 the sample counts as
      // different, which leaves room for small rounding and filtering differences.
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90) ++differing;
    }
  // Every fourth pixel both ways makes 64 * 64 = 4096 samples, and fewer than 4096 / 50 = 81 of
  // them may differ, about 2 %.
  EXPECT_LT(differing, 64 * 64 / 50) << "the fallback's picture departs from the GPU's in " << differing << " samples";
}

TEST_F(GlRendererTest, DiagonalEdgesAreSmoothed) {
  // A sample count of 0 is asked for again after drawing an empty frame, and only a second 0 skips
  // the test.
  if (renderer_->Samples() == 0 && (Draw(List({})), renderer_->Samples() == 0)) GTEST_SKIP() << "the driver gave no multisampling";
  gfx::TrianglesCommand tri;
  const gfx::Color white;
  tri.vertices = {{20, 20, 0, 0, white}, {236, 60, 0, 0, white}, {20, 236, 0, 0, white}};
  const gfx::Image img = Draw(List({Clear({0, 0, 0, 1}), tri}));
  int rows = 0, partial = 0;
  for (int y = 40; y < 220; ++y) {
    ++rows;
    for (int x = 20; x < 240; ++x) {
      const int v = At(img, x, y).g;
      // A green value strictly between 25 and 230 is neither background nor full white, so the
      // pixel is part-covered. The break counts each row once, however many such pixels it has.
      if (v > 25 && v < 230) {
        ++partial;
        break;
      }
    }
  }
  // Rows 40 to 219 make 180, so more than 144 must show a smoothed pixel. A hard edge would give
  // none.
  EXPECT_GT(partial, rows * 8 / 10) << "rows with a part-covered pixel on the slanted edge";
}

TEST_F(GlRendererTest, BlendModesOnPremultipliedColour) {
  // Over a 50 % grey: a half-bright orange source of full alpha, and a red at half alpha.
  const gfx::Color grey{0.5f, 0.5f, 0.5f, 1.0f}, orange{1.0f, 0.5f, 0.0f, 1.0f}, halfRed{1.0f, 0.0f, 0.0f, 0.5f};
  struct Case {
    gfx::BlendMode mode;
    gfx::Color source;
    Rgb want;
  };
  // Sources are premultiplied first, so halfRed adds 0.5 red and has alpha 0.5. Alpha: red 0.5 +
  // 0.5 * 0.5 = 0.75, or 191, and green 0.25, or 64. Additive orange: red 0.5 + 1 is cut off at
  // 255. Multiply halfRed: green 0.5 * (0 + 1 - 0.5) = 0.25, or 64. Screen orange: green 0.5 + 0.5
  // - 0.25 = 0.75, or 191.
  const Case cases[] = {
      {gfx::BlendMode::Alpha, orange, {255, 128, 0}},      {gfx::BlendMode::Alpha, halfRed, {191, 64, 64}},
      {gfx::BlendMode::Additive, orange, {255, 255, 128}}, {gfx::BlendMode::Additive, halfRed, {255, 128, 128}},
      {gfx::BlendMode::Multiply, orange, {128, 64, 0}},    {gfx::BlendMode::Multiply, halfRed, {128, 64, 64}},
      {gfx::BlendMode::Screen, orange, {255, 191, 128}},   {gfx::BlendMode::Screen, halfRed, {191, 128, 128}},
  };
  for (const Case& c : cases) {
    const gfx::Image img = Draw(List({Clear(grey), Quad({64, 64, 128, 128}, c.source, gfx::kNoTexture, c.mode)}));
    const Rgb got = At(img, 128, 128);
    EXPECT_NEAR(got.r, c.want.r, 3) << static_cast<int>(c.mode) << " alpha " << c.source.a;
    EXPECT_NEAR(got.g, c.want.g, 3) << static_cast<int>(c.mode) << " alpha " << c.source.a;
    EXPECT_NEAR(got.b, c.want.b, 3) << static_cast<int>(c.mode) << " alpha " << c.source.a;
    // This pixel lies outside the quad, which starts at 64, and must keep the grey whatever the
    // blend mode does.
    const Rgb outside = At(img, 20, 20);
    EXPECT_NEAR(outside.g, 128, 2);
  }
}

TEST_F(GlRendererTest, GlowSpreadsBeyondItsBoxAndAddsLight) {
  gfx::TrianglesCommand plain = Quad({108, 108, 40, 40}, {1, 0.8f, 0.2f, 1});
  gfx::TrianglesCommand glowing = plain;
  glowing.glow = 1.0f;
  const gfx::Image without = Draw(List({Clear({0, 0, 0, 1}), plain}));
  const gfx::Image with = Draw(List({Clear({0, 0, 0, 1}), glowing}));
  // The box covers 108 to 148 both ways, so these four points lie 8 pixels off its left, right,
  // top and bottom edges. They are black without glow and lit with it.
  for (const auto& [x, y] : {std::pair{100, 128}, {156, 128}, {128, 100}, {128, 156}}) {
    EXPECT_LT(At(without, x, y).r, 3) << x << "," << y;
    EXPECT_GT(At(with, x, y).r, 25) << "glow reaches " << x << "," << y;
  }
  EXPECT_LT(At(with, 20, 20).r, 3) << "far away stays dark";
  // Green is compared because 0.8 leaves it headroom; the red of the box is already full and could
  // not show added light.
  EXPECT_GE(At(with, 128, 128).g, At(without, 128, 128).g) << "the glow is added over the picture";
}

TEST_F(GlRendererTest, WhatIsDrawnAfterTheGlowCoversIt) {
  gfx::TrianglesCommand glowing = Quad({108, 108, 40, 40}, {1, 0.8f, 0.2f, 1});
  glowing.glow = 1.0f;
  // The panel spans x 150 to 190 and covers the point 156,128 that the glow would otherwise light.
  // It stays pure blue only if the glow is added before later commands are drawn, not at the end
  // of the frame.
  const gfx::Image img = Draw(List({Clear({0, 0, 0, 1}), glowing, Quad({150, 100, 40, 56}, {0, 0, 1, 1})}));
  EXPECT_GT(At(img, 100, 128).r, 25) << "the glow on the free side";
  EXPECT_LT(At(img, 156, 128).r, 3) << "the panel drawn later is not lit";
  EXPECT_GT(At(img, 156, 128).b, 250);
}

TEST_F(GlRendererTest, RenderTargetDrawsOffScreenAndThenAsATexture) {
  const gfx::TextureId target = renderer_->CreateRenderTarget(64, 64);
  ASSERT_NE(target, gfx::kNoTexture);
  EXPECT_EQ(renderer_->TextureSize(target), (std::pair{64, 64}));
  // Into the target: blue, with a red block over its top left quarter of the design.
  const gfx::Image img = Draw(List({Clear({0, 0, 0, 1}), gfx::TargetCommand{target, gfx::Color{0, 0, 1, 1}},
                                    Quad({0, 0, kSize / 2.0f, kSize / 2.0f}, {1, 0, 0, 1}), gfx::TargetCommand{},
                                    Quad({128, 0, 128, 128}, {1, 1, 1, 1}, target)}));
  const auto pixels = renderer_->ReadTarget(target);
  ASSERT_TRUE(pixels);
  EXPECT_GT(At(*pixels, 8, 8).r, 250);
  EXPECT_GT(At(*pixels, 56, 56).b, 250);
  EXPECT_LT(At(*pixels, 56, 56).r, 5);
  // On screen the target's picture keeps its top up.
  EXPECT_GT(At(img, 140, 10).r, 250);
  EXPECT_GT(At(img, 240, 110).b, 250);
  EXPECT_LT(At(img, 60, 60).r + At(img, 60, 60).b, 5) << "nothing of the target's drawing reached the screen";

  platform::ScopedLogCapture log;
  // A target without width is refused with kNoTexture and a log line.
  EXPECT_EQ(renderer_->CreateRenderTarget(0, 64), gfx::kNoTexture);
  EXPECT_TRUE(log.Contains("render target")) << log.Text();
}

TEST_F(GlRendererTest, RunsOfOneTextureAndBlendAreOneDrawCall) {
  // Two textures with equal pixels but different ids, so merging has to go by id and not by
  // content.
  const gfx::TextureId a = renderer_->CreateTexture(TwoBands()), b = renderer_->CreateTexture(TwoBands());
  gfx::DrawList same, alternating;
  for (int i = 0; i < 100; ++i) {
    same.items.push_back({Quad({static_cast<float>(i), 0, 10, 10}, {1, 1, 1, 1}, a)});
    alternating.items.push_back({Quad({static_cast<float>(i), 0, 10, 10}, {1, 1, 1, 1}, i % 2 ? a : b)});
  }
  renderer_->Submit(same);
  const int merged = renderer_->LastDrawCalls();
  EXPECT_LE(merged, 2) << "one run, and the copy of the multisampled frame";
  renderer_->Submit(alternating);
  // Alternating textures give 100 runs where one texture gave a single run. The copy of the frame
  // counts in both totals and cancels out, leaving 99.
  EXPECT_EQ(renderer_->LastDrawCalls() - merged, 99);
}

TEST_F(GlRendererTest, CaptureWritesTheFrameAsAPng) {
  // The process id in the name keeps test runs at the same time out of each other's folder, which
  // the file count below depends on.
  const auto dir = std::filesystem::temp_directory_path() / ("tomira_gl_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "shot.png";
  // The request must come before Submit, which draws the frame and has written the file by the
  // time it returns.
  ASSERT_TRUE(renderer_->RequestCapture(path.string()));
  renderer_->Submit(List({Clear({1, 0, 0, 1}), Quad({0, 0, 128, 256}, {0, 0, 1, 1})}));
  std::string error;
  const auto image = LoadImageFile(path.string(), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, kSize);
  EXPECT_GT(At(*image, 10, 10).b, 250);
  EXPECT_GT(At(*image, 200, 10).r, 250);
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u) << "no temporary file left behind";
  std::filesystem::remove_all(dir);
}

TEST_F(GlRendererTest, ABrokenShaderReportsTheDriversMessage) {
  gl::Functions gl;
  std::string error;
  ASSERT_TRUE(gl.Load(error)) << error;
  // The vertex half is the real sprite shader, so the only thing that can fail is the fragment
  // half, where `nope` is not declared.
  const gl::ShaderSource broken{gl::kSpriteShader.vertex, "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = nope; }\n"};
  // A program that cannot be built is reported as 0 with `error` filled, and both the renderer's
  // own wording and the driver's text must be in it.
  EXPECT_EQ(gl::BuildProgram(gl, broken, context_->Desktop(), error), 0u);
  EXPECT_NE(error.find("fragment shader does not compile"), std::string::npos) << error;
  EXPECT_NE(error.find("nope"), std::string::npos) << "the driver's own words: " << error;
}

}  // namespace
}  // namespace tomira::platform::sdl

// The GL driver (Mesa, loaded and unloaded at run time) keeps allocations
// for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT
  // LeakSanitizer calls this function by name at run time. Each line is one rule, matched against
  // the module, function or file names in a leak's stack; a build without the sanitizer does not
  // call it.
  return "leak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\nleak:swrast_dri\nleak:libgallium\n";
}
