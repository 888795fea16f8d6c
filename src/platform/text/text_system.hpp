// The text service of a backend: the fonts (paths are settings), cached
// layouts and the glyph atlas, turning a TextCommand into textured quads.
// No window needed; the SDL renderer only uploads the atlas pages.
//
// Faces by name (TextStyle::face): "" / "body" (Noto Sans CJK), "title" (a
// brush face), "digits" (Bebas Neue). A face is opened when first used; one
// that cannot be opened logs once and falls back to the body face. Styles:
// letter spacing in the layout; drop shadow and outline (the glyph drawn
// offset round a circle) as extra quads under the fill; a vertical
// gradient as different top and bottom colours of each glyph, taken from
// where the glyph sits in its line.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/draw_list.hpp"
#include "platform/text/font.hpp"
#include "platform/text/glyph_atlas.hpp"
#include "platform/text/layout_cache.hpp"
#include "platform/text/text_layout.hpp"
#include "platform/text/text_measurer.hpp"

namespace tomira::platform::text {

struct TextSettings {
  std::string fontPath;  // body face; empty: the first system font of DefaultFontPaths() that exists
  int faceIndex = 0;     // face inside a collection (.ttc); 0 is the Japanese one of Noto Sans CJK
  std::string titleFontPath = {};   // empty: the first of DefaultFacePaths("title") that exists
  std::string digitsFontPath = {};  // empty: the first of DefaultFacePaths("digits") that exists
  std::size_t layoutCacheSize = 512;  // layouts kept, the most recently used
};

// Where Debian's fonts-noto-cjk puts Noto Sans CJK, in order of preference.
std::vector<std::string> DefaultFontPaths();
// The same for a named face: "title" (fonts-kouzan-mouhitsu, then
// fonts-aoyagi-kouzan-t), "digits" (fonts-bebas-neue), "" / "body" the
// body's; none for any other name.
std::vector<std::string> DefaultFacePaths(std::string_view face);

struct TextQuad {
  bool sprite = false;
  int page = 0;                         // atlas page (glyphs)
  gfx::TextureId texture = gfx::kNoTexture;  // sprite picture
  gfx::Rect dst;                        // design pixels
  gfx::Rect uv;                         // 0..1 in the texture
  gfx::Color color;                     // of the top edge
  gfx::Color bottomColor;               // of the bottom edge (differs with a gradient)
};

class TextSystem final : public TextMeasurer {
 public:
  explicit TextSystem(TextSettings settings = {});
  ~TextSystem();

  bool HasFont() { return Face("") != nullptr; }
  const std::string& FontPath() { return PathOf(""); }
  // The file a face was opened from ("" when it could not be).
  const std::string& PathOf(std::string_view face);

  TextExtent Measure(const gfx::TextCommand& command) override;

  // The layout of a command, from the cache when the same text in the same
  // box size was laid out lately. Positions are relative to the box origin;
  // the reference holds until the next call.
  const TextLayout& Layout(const gfx::TextCommand& command);

  // Glyph and sprite quads of a command, in draw order. Glyphs are
  // rasterised at `outputScale` output pixels per design pixel, so text stays
  // sharp however the design resolution is scaled (SDL has no mipmaps).
  std::vector<TextQuad> BuildQuads(const gfx::TextCommand& command, float outputScale = 1.0f);
  // The same into `out` (cleared first), so a caller that keeps it across
  // frames allocates nothing for text whose layout and glyphs are cached.
  void BuildQuads(const gfx::TextCommand& command, float outputScale, std::vector<TextQuad>& out);

  const GlyphAtlas& Atlas() const { return atlas_; }
  std::size_t CachedLayouts() const { return layouts_.Size(); }
  // Layouts computed so far (cache misses).
  std::size_t LayoutsMade() const { return layoutsMade_; }

 private:
  struct OpenFace {
    std::string path;
    std::unique_ptr<Font> font;  // null when it could not be opened
    int index = 0;               // tells glyphs of different faces apart in the atlas
  };
  bool AppendQuads(const gfx::TextCommand& command, float outputScale, std::vector<TextQuad>& out);
  // The face's font, opened on first use; the body's when it has none.
  Font* Face(std::string_view name);
  OpenFace& Open(const std::string& name);

  TextSettings settings_;
  std::unordered_map<std::string, OpenFace> faces_;
  GlyphAtlas atlas_;
  LayoutCache layouts_;
  std::size_t layoutsMade_ = 0;
  std::vector<TextQuad> under_;  // shadow and outline copies, reused
  TextLayout empty_;
};

}  // namespace tomira::platform::text
