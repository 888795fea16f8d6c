// UTF-8 walking, line-break rules and rich-text parsing over any bytes: the
// walk always advances and yields valid code points; every rich-text piece
// lies inside the text.
#include <cstdint>
#include <string_view>
#include <variant>

#include "fuzz_check.hpp"
#include "platform/text/line_break.hpp"
#include "platform/text/text_layout.hpp"
#include "platform/text/utf8.hpp"

namespace text = tomira::platform::text;

// Input bytes go through two stages: a walk over the code points, then two parses, with rich text
// off and on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  char32_t previous = 0;
  while (pos < input.size()) {
    const std::size_t before = pos;
    const char32_t c = text::DecodeUtf8(input, pos);
    FUZZ_CHECK(pos > before && pos <= input.size());
    FUZZ_CHECK(c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF));
    // The pair call needs two characters, so it is skipped on the first step and after a decoded
    // U+0000.
    if (previous != 0) text::CanBreakBetween(previous, c);
    text::IsBreakingSpace(c);
    text::MayNotStartLine(c);
    text::MayNotEndLine(c);
    previous = c;
  }
  for (const bool rich : {false, true}) {
    std::size_t covered = 0;
    for (const text::RichPiece& piece : text::ParseRichText(input, rich)) {
      if (const auto* run = std::get_if<text::TextRun>(&piece)) {
        // The offset is checked first so that the subtraction cannot wrap; adding offset and size
        // could overflow and pass.
        FUZZ_CHECK(run->offset <= input.size() && run->text.size() <= input.size() - run->offset);
        FUZZ_CHECK(run->text == input.substr(run->offset, run->text.size()));
        covered += run->text.size();
      } else {
        FUZZ_CHECK(std::get<text::SpriteRun>(piece).offset < input.size());
        FUZZ_CHECK(rich);
      }
    }
    // Runs may leave bytes out, but a sum above the input size would mean that some of them
    // overlap.
    FUZZ_CHECK(covered <= input.size());
  }
  return 0;
}
