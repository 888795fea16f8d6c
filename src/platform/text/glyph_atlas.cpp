/*
 * Packs glyph bitmaps into square pages, row by row from left to right. Get looks a glyph up by
 * key; on a miss Place finds a spot on the last page, opening a new shelf or page when needed. If
 * Place finds none, Get calls Reset and tries once more. Reset drops the pages and the lookup
 * table together, so references and positions that callers still hold are stale afterwards.
 */
#include "platform/text/glyph_atlas.hpp"

#include <algorithm>

namespace tomira::platform::text {
namespace {
// Empty pixels around each glyph so linear filtering never bleeds a
// neighbour in.
constexpr int kPadding = 2;
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : pageSize_(pageSize), maxPages_(std::max(1, maxPages)) {}

void GlyphAtlas::Reset() {
  pages_.clear();
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

std::optional<AtlasGlyph> GlyphAtlas::Place(const GlyphBitmap& bitmap) {
  const int w = bitmap.width + kPadding;
  const int h = bitmap.height + kPadding;
  if (w + kPadding > pageSize_ || h + kPadding > pageSize_) return std::nullopt;
  if (pages_.empty()) {
    pages_.push_back({});
    shelfX_ = shelfY_ = kPadding;
    shelfHeight_ = 0;
  }
  // With 1024-pixel pages, glyphs 30 wide take 32 each from x = 2; the 32nd would end at 1026, so
  // it starts the next shelf.
  if (shelfX_ + w > pageSize_) {  // next shelf
    shelfX_ = kPadding;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > pageSize_) {  // next page
    if (static_cast<int>(pages_.size()) >= maxPages_) return std::nullopt;
    pages_.push_back({});
    shelfX_ = shelfY_ = kPadding;
    shelfHeight_ = 0;
  }
  AtlasPage& page = pages_.back();
  if (page.image.rgba.empty()) {
    page.image.width = page.image.height = pageSize_;
    // White everywhere, so a filtered edge fades to white, not to black.
    page.image.rgba.assign(static_cast<std::size_t>(pageSize_) * pageSize_ * 4, 255);
    for (std::size_t i = 3; i < page.image.rgba.size(); i += 4) page.image.rgba[i] = 0;
  }
  AtlasGlyph g;
  g.page = static_cast<int>(pages_.size()) - 1;
  g.x = shelfX_;
  g.y = shelfY_;
  g.width = bitmap.width;
  g.height = bitmap.height;
  g.left = bitmap.left;
  g.top = bitmap.top;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const std::size_t dst = (static_cast<std::size_t>(g.y + y) * pageSize_ + (g.x + x)) * 4 + 3;
      page.image.rgba[dst] = bitmap.alpha[static_cast<std::size_t>(y) * bitmap.width + x];
    }
  }
  ++page.version;
  shelfX_ += w;
  // A shelf grows to its tallest glyph, so the shelf below clears them all.
  shelfHeight_ = std::max(shelfHeight_, h);
  return g;
}

const AtlasGlyph& GlyphAtlas::Get(Font& font, std::uint32_t glyph, int pixelSize, int fontIndex) {
  // The size starts at bit 32 and the font at bit 48, so a size must stay below 65536 to keep out
  // of the font's bits.
  const std::uint64_t key = (static_cast<std::uint64_t>(fontIndex & 0xff) << 48) |
                            (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const GlyphBitmap bitmap = font.Rasterize(glyph, pixelSize);
  AtlasGlyph placed;
  if (bitmap.width > 0 && bitmap.height > 0) {
    std::optional<AtlasGlyph> spot = Place(bitmap);
    if (!spot) {
      Reset();
      spot = Place(bitmap);
    }
    if (spot) placed = *spot;
  }
  // Blank glyphs are stored too, with page -1, so they are not rasterised again.
  return glyphs_.emplace(key, placed).first->second;
}

}  // namespace tomira::platform::text
