// Glyph bitmaps packed into RGBA pages (white, coverage in alpha, so vertex
// colours tint them). A glyph is rasterised once per pixel size; backends
// upload a page again only when its version changes.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/gfx/renderer.hpp"
#include "platform/text/font.hpp"

namespace tomira::platform::text {

struct AtlasGlyph {
  int page = -1;   // -1: nothing to draw (a space)
  int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels
  int left = 0, top = 0;                    // from the pen position
};

struct AtlasPage {
  gfx::Image image;
  std::uint64_t version = 0;  // grows with every glyph added
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);

  // The glyph's place, rasterising it on first use. When every page is
  // full the atlas starts over (Generation() grows) and keeps going.
  // `fontIndex` tells apart the glyphs of different fonts (0..255).
  const AtlasGlyph& Get(Font& font, std::uint32_t glyph, int pixelSize, int fontIndex = 0);

  const std::vector<AtlasPage>& Pages() const { return pages_; }
  int PageSize() const { return pageSize_; }
  std::uint64_t Generation() const { return generation_; }
  std::size_t GlyphCount() const { return glyphs_.size(); }

 private:
  std::optional<AtlasGlyph> Place(const GlyphBitmap& bitmap);
  void Reset();

  int pageSize_;
  int maxPages_;
  std::vector<AtlasPage> pages_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace tomira::platform::text
