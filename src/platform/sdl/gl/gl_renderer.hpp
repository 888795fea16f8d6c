// gfx::Renderer on OpenGL ES 3.0 (or desktop GL 3.3 core running the same
// shaders). A frame's commands are batched into one vertex stream and few
// draw calls; pictures are premultiplied and mipmapped when created; blend
// modes alpha, additive, multiply and screen; quads placed in 3D are
// textured perspective-correctly through their w; render targets; a glow
// pass (bright pass, two blur passes at quarter size, additive composite)
// for commands that ask for it; the frame can be read back and captured.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/renderer.hpp"
#include "platform/sdl/gl/batcher.hpp"
#include "platform/sdl/gl/gl_context.hpp"
#include "platform/sdl/gl/gl_functions.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/text/text_system.hpp"

namespace tomira::platform::sdl::gl {

struct GlRendererConfig {
  int designWidth = 1136;
  int designHeight = 640;
  gfx::Color barColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool present = true;  // swap at the end of Submit; off to read the frame back
  int samples = 4;      // multisampling of the frame; 0 for none
};

class GlRenderer final : public gfx::Renderer {
 public:
  // Draws into `context`'s window (not owned; kept current). Null with the
  // driver's message in `error` when a function is missing or a shader
  // does not build.
  static std::unique_ptr<GlRenderer> Create(const Context& context, text::TextSystem& text, GlRendererConfig config,
                                            std::string& error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  int DesignWidth() const override { return config_.designWidth; }
  int DesignHeight() const override { return config_.designHeight; }
  gfx::TextureId CreateTexture(const gfx::Image& image) override;
  void DestroyTexture(gfx::TextureId id) override;
  std::pair<int, int> TextureSize(gfx::TextureId id) const override;
  void Submit(const gfx::DrawList& frame) override;
  gfx::TextureId CreateRenderTarget(int width, int height) override;
  bool RequestCapture(const std::string& path) override;
  int LastDrawCalls() const override { return drawCalls_; }
  // Samples per pixel of the last frame (0: not multisampled).
  int Samples() const { return msaa_.framebuffer != 0 ? samples_ : 0; }

  // The frame last drawn, RGBA top row first (with `present` off, or
  // before the swap).
  std::optional<gfx::Image> ReadPixels();
  // The pixels of a render target, top row first.
  std::optional<gfx::Image> ReadTarget(gfx::TextureId target);
  Letterbox CurrentLetterbox() const;
  // The driver and what was made of it, for the log.
  const std::string& Description() const { return description_; }

 private:
  struct Texture {
    GLuint name = 0;
    int width = 0, height = 0;
    GLuint framebuffer = 0;  // render targets only
  };
  struct PageTexture {
    GLuint name = 0;
    std::uint64_t version = 0;
  };
  struct Surface {  // a glow pass target
    GLuint texture = 0, framebuffer = 0;
    int width = 0, height = 0;
  };
  // Design pixels to one target's pixels.
  struct Mapping {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    int width = 1, height = 1;
    bool topRowFirst = false;  // render targets keep the design's top in row 0, as pictures do
    gfx::Rect area;            // where drawing may land, target pixels (y down)
  };

  GlRenderer(const Context& context, text::TextSystem& text, GlRendererConfig config);
  bool Init(std::string& error);
  void Batch(const gfx::DrawList& frame, const Letterbox& box);
  void Upload();
  void Use(const Mapping& m, GLuint framebuffer);
  void Scissor(const Mapping& m, const std::optional<gfx::Rect>& design);
  void Blend(gfx::BlendMode mode);
  // Runs [begin, end), starting on the screen.
  void DrawRuns(const Mapping& screen, std::size_t begin, std::size_t end);
  void GlowPass(const Letterbox& box);
  bool EnsureSurface(Surface& s, int width, int height);
  void EnsureMultisampling(int width, int height);
  void Pass(GLuint program, GLuint texture, float texelX, float texelY, float gain);
  GLuint Resolve(gfx::TextureId id) const;
  GLuint Page(int page);
  void Capture(const std::string& path);

  const Context& context_;
  Functions gl_;
  text::TextSystem& text_;
  GlRendererConfig config_;
  std::string description_;
  GLuint sprite_ = 0, bright_ = 0, blur_ = 0, copy_ = 0;
  GLint spriteScale_ = -1, spriteOffset_ = -1, spriteGain_ = -1;
  GLuint streamArray_ = 0, streamBuffer_ = 0, passArray_ = 0, passBuffer_ = 0;
  std::size_t streamCapacity_ = 0;
  GLuint white_ = 0;
  std::unordered_map<gfx::TextureId, Texture> textures_;
  gfx::TextureId nextId_ = 1;
  std::vector<PageTexture> pages_;
  std::uint64_t atlasGeneration_ = 0;
  std::vector<std::uint8_t> scratch_;
  Batcher batcher_;
  std::vector<text::TextQuad> quads_;  // the text being batched, storage kept
  Surface glowSource_, glowA_, glowB_;
  Surface msaa_;      // its "texture" is a multisampled renderbuffer
  Surface resolved_;  // msaa_ resolved, then copied to the window
  int samples_ = 0;
  bool msaaBroken_ = false;
  GLuint screen_ = 0;  // where the frame is drawn: msaa_ or the window
  bool glowBroken_ = false;
  std::optional<std::string> capturePath_;
  int drawCalls_ = 0;
};

}  // namespace tomira::platform::sdl::gl
