#include "platform/text/line_break.hpp"

#include <string_view>

namespace tomira::platform::text {
namespace {

constexpr std::u32string_view kNoStart =
    U"、。，．,.）)］]｝}〕〉》」』】〙〗〟’”｠»ゝゞーｰァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖ"
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ々〻‐゠–〜～？！?!‼⁇⁈⁉・：；:;…‥％%";
constexpr std::u32string_view kNoEnd = U"（(［[｛{〔〈《「『【〘〖〝‘“｟«＄$￥¥";

}  // namespace

bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full- and half-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

bool MayNotStartLine(char32_t c) { return kNoStart.find(c) != std::u32string_view::npos; }
bool MayNotEndLine(char32_t c) { return kNoEnd.find(c) != std::u32string_view::npos; }

bool CanBreakBetween(char32_t before, char32_t after) {
  if (MayNotStartLine(after) || MayNotEndLine(before)) return false;
  if (IsBreakingSpace(after)) return false;  // spaces stay with the line they end
  if (IsBreakingSpace(before)) return true;
  return IsCjk(before) || IsCjk(after);
}

}  // namespace tomira::platform::text
