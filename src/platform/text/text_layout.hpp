// Lays out a TextCommand: rich-text sprite tags, shaping, line breaking
// (spaces for English, between characters for Japanese with its no-start and
// no-end marks), alignment in the box. Pure CPU; positions in design pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gfx/draw_list.hpp"
#include "platform/text/font.hpp"

namespace tomira::platform::text {

struct PlacedGlyph {
  std::uint32_t glyph = 0;
  float x = 0.0f;  // pen position on the baseline, design pixels
  float y = 0.0f;
  std::uint32_t sourceByte = 0;  // offset of its text in the command's string
};

struct PlacedSprite {
  int index = 0;  // index into TextCommand::sprites
  gfx::Rect rect;
};

struct TextLayout {
  int pixelSize = 0;
  std::vector<PlacedGlyph> glyphs;
  std::vector<PlacedSprite> sprites;
  std::vector<float> lineWidths;
  std::vector<std::uint32_t> lineStarts;  // byte offset where each line starts
  float height = 0.0f;                    // of all lines together
};

// A piece of rich text: plain text (with its offset in the source) or a
// "<sprite=N>" picture.
struct TextRun {
  std::string_view text;
  std::uint32_t offset = 0;
};
struct SpriteRun {
  int index = 0;
  std::uint32_t offset = 0;
};
using RichPiece = std::variant<TextRun, SpriteRun>;

// Splits rich text into text and sprite pieces. Anything that is not a
// well-formed "<sprite=N>" tag stays as text.
std::vector<RichPiece> ParseRichText(std::string_view text, bool rich);

TextLayout LayoutText(Font& font, const gfx::TextCommand& command);

}  // namespace tomira::platform::text
