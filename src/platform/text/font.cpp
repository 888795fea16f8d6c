/*
 * Opens a font face through FreeType, wraps it in a HarfBuzz font, and produces metrics, shaped
 * runs and coverage bitmaps from the pair. Metrics, Shape and Rasterize call UseSize first,
 * because the one face holds a single current size. Shape also reuses one buffer, so calls on the
 * same Font must not overlap. Results are copied out of library memory before they are returned.
 */
#include "platform/text/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace tomira::platform::text {

struct Font::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* hbFont = nullptr;
  hb_buffer_t* buffer = nullptr;

  // The HarfBuzz font holds its own reference to the face, so it goes first, then the face, then
  // the library. The null checks let a partly filled Handles unwind when Open returns early.
  ~Handles() {
    if (buffer) hb_buffer_destroy(buffer);
    if (hbFont) hb_font_destroy(hbFont);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<Font> Font::Open(const std::string& path, int faceIndex, std::string& error) {
  auto h = std::make_unique<Handles>();
  if (FT_Init_FreeType(&h->library) != 0) {
    error = "FreeType did not start";
    return nullptr;
  }
  if (const FT_Error e = FT_New_Face(h->library, path.c_str(), faceIndex, &h->face); e != 0) {
    error = "cannot open font " + path + " (FreeType error " + std::to_string(e) + ")";
    return nullptr;
  }
  if (!FT_IS_SCALABLE(h->face)) {
    error = "font " + path + " is not scalable";
    return nullptr;
  }
  FT_Set_Pixel_Sizes(h->face, 0, 32);
  h->hbFont = hb_ft_font_create_referenced(h->face);
  h->buffer = hb_buffer_create();
  return std::unique_ptr<Font>(new Font(std::move(h)));
}

// The 32 must match the size set in Open, or the first UseSize(32) would return early with the
// face at another size.
Font::Font(std::unique_ptr<Handles> handles) : h_(std::move(handles)), currentSize_(32) {}
Font::~Font() = default;

void Font::UseSize(int pixelSize) {
  if (pixelSize == currentSize_) return;
  FT_Set_Pixel_Sizes(h_->face, 0, static_cast<FT_UInt>(pixelSize));
  // HarfBuzz caches the scale of the FreeType face; it must hear of the change.
  hb_ft_font_changed(h_->hbFont);
  currentSize_ = pixelSize;
}

FontMetrics Font::Metrics(int pixelSize) {
  UseSize(pixelSize);
  const FT_Size_Metrics& m = h_->face->size->metrics;
  FontMetrics out;
  out.ascender = static_cast<float>(m.ascender) / 64.0f;
  // FreeType counts in 1/64 pixel and makes the descender negative below the baseline, so -576
  // becomes 9.0.
  out.descender = -static_cast<float>(m.descender) / 64.0f;
  out.lineHeight = static_cast<float>(m.height) / 64.0f;
  if (out.lineHeight < out.ascender + out.descender) out.lineHeight = out.ascender + out.descender;
  return out;
}

std::vector<ShapedGlyph> Font::Shape(std::string_view utf8, int pixelSize) {
  UseSize(pixelSize);
  hb_buffer_t* buf = h_->buffer;
  hb_buffer_reset(buf);
  hb_buffer_add_utf8(buf, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  // Set before the guess, which fills in only unset properties. AppendShapedRun relies on clusters
  // rising from left to right.
  hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buf);
  hb_shape(h_->hbFont, buf, nullptr, 0);
  unsigned int count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  std::vector<ShapedGlyph> out(count);
  for (unsigned int i = 0; i < count; ++i) {
    out[i].glyph = info[i].codepoint;
    out[i].cluster = info[i].cluster;
    out[i].xAdvance = static_cast<float>(pos[i].x_advance) / 64.0f;
    out[i].xOffset = static_cast<float>(pos[i].x_offset) / 64.0f;
    out[i].yOffset = static_cast<float>(pos[i].y_offset) / 64.0f;
  }
  return out;
}

GlyphBitmap Font::Rasterize(std::uint32_t glyph, int pixelSize) {
  UseSize(pixelSize);
  GlyphBitmap out;
  // On failure the bitmap stays 0 by 0, which GlyphAtlas::Get stores as nothing to draw.
  if (FT_Load_Glyph(h_->face, glyph, FT_LOAD_RENDER) != 0) return out;
  const FT_GlyphSlot slot = h_->face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // Rows lie pitch bytes apart, which may be more than width, so they are copied one by one to
    // leave alpha without gaps.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::copy(row, row + out.width, out.alpha.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
  }
  return out;
}

}  // namespace tomira::platform::text
