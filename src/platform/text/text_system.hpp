// The text service of a backend: the font (path is a setting), cached
// layouts and the glyph atlas, turning a TextCommand into textured quads.
// No window needed; the SDL renderer only uploads the atlas pages.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/draw_list.hpp"
#include "platform/text/font.hpp"
#include "platform/text/glyph_atlas.hpp"
#include "platform/text/text_layout.hpp"

namespace tomira::platform::text {

struct TextSettings {
  std::string fontPath;  // empty: the first system font of DefaultFontPaths() that exists
  int faceIndex = 0;     // face inside a collection (.ttc); 0 is the Japanese one of Noto Sans CJK
  std::size_t layoutCacheSize = 512;
};

// Where Debian's fonts-noto-cjk puts Noto Sans CJK, in order of preference.
std::vector<std::string> DefaultFontPaths();

struct TextQuad {
  bool sprite = false;
  int page = 0;                         // atlas page (glyphs)
  gfx::TextureId texture = gfx::kNoTexture;  // sprite picture
  gfx::Rect dst;                        // design pixels
  gfx::Rect uv;                         // 0..1 in the texture
  gfx::Color color;
};

class TextSystem {
 public:
  explicit TextSystem(TextSettings settings = {});
  ~TextSystem();

  bool HasFont() const { return font_ != nullptr; }
  const std::string& FontPath() const { return fontPath_; }

  // The layout of a command, from the cache when the same text in the same
  // box size was laid out before. Positions are relative to the box origin.
  const TextLayout& Layout(const gfx::TextCommand& command);

  // Glyph and sprite quads of a command, in draw order. Glyphs are
  // rasterised at `outputScale` output pixels per design pixel, so text stays
  // sharp however the design resolution is scaled (SDL has no mipmaps).
  std::vector<TextQuad> BuildQuads(const gfx::TextCommand& command, float outputScale = 1.0f);

  const GlyphAtlas& Atlas() const { return atlas_; }
  std::size_t CachedLayouts() const { return layouts_.size(); }

 private:
  bool AppendQuads(const gfx::TextCommand& command, float outputScale, std::vector<TextQuad>& out);

  TextSettings settings_;
  std::string fontPath_;
  std::unique_ptr<Font> font_;
  GlyphAtlas atlas_;
  std::unordered_map<std::string, TextLayout> layouts_;
  TextLayout empty_;
};

}  // namespace tomira::platform::text
