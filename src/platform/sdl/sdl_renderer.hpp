// gfx::Renderer over an SDL_Renderer: the fallback when no GL context can
// be made, and the software canvas of pixel tests. Draws a DrawList
// letterboxed into the output, text through the text system's glyph atlas,
// and can read the finished frame back (screen capture, tests). What SDL
// cannot do is approximated: perspective by cutting triangles, screen blend
// as additive, glow as the glowing commands drawn again into a small target
// and added back enlarged (no true blur). Render targets are SDL target
// textures where the SDL renderer has them.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/renderer.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/text/text_system.hpp"

namespace tomira::platform::sdl {

struct RendererConfig {
  int designWidth = 1136;
  int designHeight = 640;
  gfx::Color barColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool present = true;  // show the frame at the end of Submit (a window); off for surfaces
  bool glow = true;     // draw the approximate glow
};

class SdlRenderer final : public gfx::Renderer {
 public:
  // Draws with `renderer` (not owned) and `text` (not owned).
  SdlRenderer(SDL_Renderer* renderer, text::TextSystem& text, RendererConfig config = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int DesignWidth() const override { return config_.designWidth; }
  int DesignHeight() const override { return config_.designHeight; }
  gfx::TextureId CreateTexture(const gfx::Image& image) override;
  void DestroyTexture(gfx::TextureId id) override;
  std::pair<int, int> TextureSize(gfx::TextureId id) const override;
  void Submit(const gfx::DrawList& frame) override;
  gfx::TextureId CreateRenderTarget(int width, int height) override;

  // The next Submit writes its frame to `path` as a PNG (before showing it).
  bool RequestCapture(const std::string& path) override;
  // The last frame drawn, as RGBA (call before anything else draws).
  std::optional<gfx::Image> ReadPixels();

  Letterbox CurrentLetterbox() const;
  SDL_Renderer* Handle() const { return renderer_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool target = false;  // drawn into: its colours are premultiplied
  };
  struct AtlasTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };

  void DrawClear(const gfx::ClearCommand& c, const Letterbox& box);
  void DrawTriangles(const gfx::TrianglesCommand& c, const Letterbox& box);
  void DrawText(const gfx::TextCommand& c, const Letterbox& box);
  // Points drawing at a target (or the screen); true when it is the screen.
  bool SwitchTarget(const gfx::TargetCommand& c, const Letterbox& screen, Letterbox& box);
  // Glow: the glowing commands drawn again, smaller, then added back.
  bool BeginGlow(const Letterbox& screen);
  void DrawGlowCopy(const gfx::DrawCommand& command, const Letterbox& screen);
  void CompositeGlow(const Letterbox& screen);
  void GrowGlowBounds(const gfx::Rect& design);
  void SetClip(const std::optional<gfx::Rect>& clip, const Letterbox& box);
  SDL_Texture* AtlasPage(int page);
  SDL_Texture* Find(gfx::TextureId id) const;

  SDL_Renderer* renderer_;
  text::TextSystem& text_;
  RendererConfig config_;
  std::unordered_map<gfx::TextureId, Texture> textures_;
  gfx::TextureId nextId_ = 1;
  std::vector<AtlasTexture> atlas_;
  std::uint64_t atlasGeneration_ = 0;
  std::optional<std::string> capturePath_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<gfx::Vertex> wrapped_;
  std::vector<gfx::Vertex> split_;
  std::vector<text::TextQuad> quads_;  // the text being drawn, storage kept
  gfx::TrianglesCommand glowTriangles_;
  gfx::TextCommand glowText_;
  SDL_Texture* glowTexture_ = nullptr;
  int glowWidth_ = 0, glowHeight_ = 0;
  gfx::Rect glowBounds_;  // design pixels covered by this frame's glowing commands
  bool hasGlowBounds_ = false;
  bool premultipliedSupported_ = true;
  bool warnedTarget_ = false;
  bool warnedGeometry_ = false;
  bool warnedWrap_ = false;
};

}  // namespace tomira::platform::sdl
