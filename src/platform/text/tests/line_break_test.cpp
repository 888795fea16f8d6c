/*
 * Checks the text helpers that need no font: line break rules, UTF-8 decoding and the sprite tag
 * parser. The inputs are literals, so these tests run on any machine.
 */
#include <gtest/gtest.h>

#include "platform/text/line_break.hpp"
#include "platform/text/text_layout.hpp"
#include "platform/text/utf8.hpp"

namespace tomira::platform::text {
namespace {

// The pairs cover Latin words, spaces, kana, closing marks and opening brackets. A closing mark
// blocks the break before it but not after it, as the pairs of U'。' show.
TEST(LineBreak, PairsOfCharacters) {
  struct Case {
    char32_t before, after;
    bool allowed;
  };
  const Case cases[] = {
      {U'a', U'b', false},   {U' ', U'b', true},    {U'a', U' ', false},  {U'あ', U'い', true},
      {U'あ', U'、', false}, {U'あ', U'。', false}, {U'あ', U'」', false}, {U'カ', U'ー', false},
      {U'あ', U'っ', false}, {U'「', U'あ', false}, {U'（', U'A', false}, {U'A', U'あ', true},
      {U'。', U'あ', true},  {U'」', U'A', true},   {U'あ', U'!', false}, {U'1', U'2', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanBreakBetween(c.before, c.after), c.allowed)
        << "between U+" << std::hex << static_cast<unsigned>(c.before) << " and U+" << static_cast<unsigned>(c.after);
  }
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
  // Seven bytes: one for a, three for the kana, then three broken ones. The cut-off sequence
  // yields two replacements, not one, and decoding still ends at the last byte.
  const std::string text = "a\xE3\x81\x82\xFF\xE3\x81";  // a, あ, stray byte, truncated sequence
  std::size_t pos = 0;
  EXPECT_EQ(DecodeUtf8(text, pos), U'a');
  EXPECT_EQ(DecodeUtf8(text, pos), U'あ');
  EXPECT_EQ(DecodeUtf8(text, pos), 0xFFFDu);
  EXPECT_EQ(DecodeUtf8(text, pos), 0xFFFDu);
  EXPECT_EQ(DecodeUtf8(text, pos), 0xFFFDu);
  EXPECT_EQ(pos, text.size());
  // C0 AF is a two-byte spelling of '/', which UTF-8 forbids because one byte is enough.
  std::string overlong = "\xC0\xAF";
  pos = 0;
  EXPECT_EQ(DecodeUtf8(overlong, pos), 0xFFFDu);
}

TEST(RichText, SpriteTagsAndLookalikes) {
  // Tags without a valid number stay in the surrounding text, so both lookalikes land in one run
  // with y and z.
  const auto pieces = ParseRichText("x<sprite=2>y<sprite=a><sprite=>z<sprite=1>", true);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(std::get<TextRun>(pieces[0]).text, "x");
  EXPECT_EQ(std::get<SpriteRun>(pieces[1]).index, 2);
  EXPECT_EQ(std::get<SpriteRun>(pieces[1]).offset, 1u);
  EXPECT_EQ(std::get<TextRun>(pieces[2]).text, "y<sprite=a><sprite=>z");
  EXPECT_EQ(std::get<SpriteRun>(pieces[3]).index, 1);

  const auto plain = ParseRichText("x<sprite=2>", false);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(std::get<TextRun>(plain[0]).text, "x<sprite=2>");
}

}  // namespace
}  // namespace tomira::platform::text
