// One font face: FreeType for metrics and glyph bitmaps, HarfBuzz for
// shaping. Works on the CPU alone, so layout can be tested without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tomira::platform::text {

struct ShapedGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t cluster = 0;  // byte offset of the glyph's text in the shaped run
  float xAdvance = 0.0f;      // pixels
  float xOffset = 0.0f;
  float yOffset = 0.0f;       // pixels, up
};

struct FontMetrics {
  float ascender = 0.0f;   // pixels above the baseline
  float descender = 0.0f;  // pixels below the baseline (positive)
  float lineHeight = 0.0f;
};

// Coverage bitmap of one glyph; left/top place it from the pen position.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> alpha;
};

class Font {
 public:
  // Opens face `faceIndex` of a font file (a .ttc holds several). Null and
  // `error` set when the file cannot be read.
  static std::unique_ptr<Font> Open(const std::string& path, int faceIndex, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  FontMetrics Metrics(int pixelSize);
  std::vector<ShapedGlyph> Shape(std::string_view utf8, int pixelSize);
  GlyphBitmap Rasterize(std::uint32_t glyph, int pixelSize);

 private:
  struct Handles;
  explicit Font(std::unique_ptr<Handles> handles);
  void UseSize(int pixelSize);

  std::unique_ptr<Handles> h_;
  int currentSize_ = 0;
};

}  // namespace tomira::platform::text
