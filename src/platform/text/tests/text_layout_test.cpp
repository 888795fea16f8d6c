/*
 * Checks line breaking, alignment, inline sprites, layout caching and the glyph atlas against a
 * real font. The tests that draw with an installed font skip themselves when none of the default
 * paths exists, so a run without it proves little. Expected positions are derived from the box and
 * the measured line widths instead of being fixed numbers, with small tolerances, so the tests
 * don't depend on one font version.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/log/log.hpp"
#include "platform/text/line_break.hpp"
#include "platform/text/text_layout.hpp"
#include "platform/text/text_system.hpp"
#include "platform/text/utf8.hpp"

namespace tomira::platform::text {
namespace {

// Returns the first default path that exists, or an empty string, which the callers take as the
// signal to skip.
std::string SystemFont() {
  for (const std::string& p : DefaultFontPaths())
    if (std::filesystem::exists(p)) return p;
  return {};
}

class LayoutTest : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps the test body from running, so the bodies may use font_
  // without a null check.
  void SetUp() override {
    const std::string path = SystemFont();
    if (path.empty()) GTEST_SKIP() << "Noto Sans CJK is not installed";
    std::string error;
    font_ = Font::Open(path, 0, error);
    ASSERT_TRUE(font_) << error;
  }

  // The box starts at (10, 20), not at the origin, so a layout that forgot to add the box position
  // would show up.
  gfx::TextCommand Command(std::string text, float width) const {
    gfx::TextCommand c;
    c.text = std::move(text);
    c.fontSize = 40.0f;
    c.box = {10.0f, 20.0f, width, 400.0f};
    return c;
  }

  // The code point each line starts with and the one it ends with.
  static std::vector<std::pair<char32_t, char32_t>> LineEnds(const gfx::TextCommand& c, const TextLayout& layout) {
    // The layout stores just the starting byte of a line, so the text is decoded again from there
    // up to the next start.
    std::vector<std::pair<char32_t, char32_t>> out;
    for (std::size_t i = 0; i < layout.lineStarts.size(); ++i) {
      std::size_t pos = layout.lineStarts[i];
      const char32_t first = DecodeUtf8(c.text, pos);
      std::size_t end = i + 1 < layout.lineStarts.size() ? layout.lineStarts[i + 1] : c.text.size();
      std::size_t p = layout.lineStarts[i];
      char32_t last = first;
      while (p < end) {
        const char32_t cp = DecodeUtf8(c.text, p);
        // Spaces and line feeds at the end are passed over, because the break rules concern the
        // last visible character.
        if (!IsBreakingSpace(cp) && cp != U'\n') last = cp;
      }
      out.emplace_back(first, last);
    }
    return out;
  }

  std::unique_ptr<Font> font_;
};

TEST_F(LayoutTest, EnglishBreaksAtSpacesAndFitsTheBox) {
  const gfx::TextCommand c = Command("Spin the festival reels tonight", 260.0f);
  const TextLayout layout = LayoutText(*font_, c);
  ASSERT_GE(layout.lineStarts.size(), 2u);
  // A start is valid at byte 0 or right after a space; anything else means a word was cut.
  for (std::uint32_t start : layout.lineStarts) {
    EXPECT_TRUE(start == 0 || c.text[start - 1] == ' ') << "line starts inside a word at byte " << start;
  }
  for (float w : layout.lineWidths) EXPECT_LE(w, c.box.w);
  for (const PlacedGlyph& g : layout.glyphs) EXPECT_GE(g.x, c.box.x - 4.0f);
}

TEST_F(LayoutTest, JapaneseNeverStartsALineWithClosingMarks) {
  // Mixes commas, full stops, quotation brackets, a long-vowel mark and small kana, so that
  // sweeping the width brings different ones to the edge of a line.
  const std::string text = "お祭りの夜、提灯が灯る。「ようこそ」とトミラが言った。ゲーム、スタート！ちょっと待って。";
  // From three characters up: "ちょっ" cannot be split, so narrower boxes
  // must cut it somewhere.
  for (float width = 125.0f; width <= 700.0f; width += 13.0f) {
    const gfx::TextCommand c = Command(text, width);
    const TextLayout layout = LayoutText(*font_, c);
    ASSERT_GE(layout.lineStarts.size(), 1u);
    for (const auto& [first, last] : LineEnds(c, layout)) {
      EXPECT_FALSE(MayNotStartLine(first)) << "width " << width << " line starts with U+" << std::hex << unsigned(first);
      EXPECT_FALSE(MayNotEndLine(last)) << "width " << width << " line ends with U+" << std::hex << unsigned(last);
    }
    // Half a pixel of slack absorbs rounding in the summed advances.
    for (float w : layout.lineWidths) EXPECT_LE(w, width + 0.5f) << "width " << width;
  }
}

TEST_F(LayoutTest, AlignmentPlacesLinesInTheBox) {
  gfx::TextCommand c = Command("TEO", 400.0f);
  // The height must exceed one line, or the vertical offsets would have no room to differ.
  c.box.h = 200.0f;
  const TextLayout left = LayoutText(*font_, c);
  c.halign = gfx::HAlign::Center;
  c.valign = gfx::VAlign::Middle;
  const TextLayout centre = LayoutText(*font_, c);
  c.halign = gfx::HAlign::Right;
  c.valign = gfx::VAlign::Bottom;
  const TextLayout right = LayoutText(*font_, c);
  ASSERT_EQ(left.lineWidths.size(), 1u);
  const float w = left.lineWidths[0];
  // Glyph x is a pen position. With a 100 pixel line in the 400 pixel box, the three cases would
  // expect offsets of 0, 150 and 300.
  EXPECT_NEAR(left.glyphs[0].x - c.box.x, 0.0f, 3.0f);
  EXPECT_NEAR(centre.glyphs[0].x - c.box.x, (c.box.w - w) / 2.0f, 3.0f);
  EXPECT_NEAR(right.glyphs[0].x - c.box.x, c.box.w - w, 3.0f);
  EXPECT_NEAR(centre.glyphs[0].y - left.glyphs[0].y, (c.box.h - left.height) / 2.0f, 0.5f);
  EXPECT_NEAR(right.glyphs[0].y - left.glyphs[0].y, c.box.h - left.height, 0.5f);
}

TEST_F(LayoutTest, LineFeedsAndInlineSprites) {
  gfx::TextCommand c = Command("A<sprite=1>B\nC", 600.0f);
  c.rich = true;
  const TextLayout layout = LayoutText(*font_, c);
  ASSERT_EQ(layout.lineStarts.size(), 2u);
  ASSERT_EQ(layout.sprites.size(), 1u);
  // A, B and C; the tag becomes a sprite and the line feed produces no glyph.
  ASSERT_EQ(layout.glyphs.size(), 3u);
  const PlacedSprite& s = layout.sprites[0];
  EXPECT_EQ(s.index, 1);
  EXPECT_GT(s.rect.x, layout.glyphs[0].x);
  // The sprite takes up its own advance, so B must begin at or after its right edge.
  EXPECT_LE(s.rect.x + s.rect.w, layout.glyphs[1].x + 0.5f);
  EXPECT_NEAR(s.rect.h, 40.0f, 4.0f);
  EXPECT_LT(s.rect.y, layout.glyphs[0].y);                  // above the baseline
  // y grows downwards, so a lower line has the larger value.
  EXPECT_GT(layout.glyphs[2].y, layout.glyphs[0].y + 30.0f);  // C on the second line
}

TEST_F(LayoutTest, NoWrapKeepsOneLine) {
  gfx::TextCommand c = Command("one two three four five six", 50.0f);
  // Without wrapping, the text stays on one line though it is far wider than the 50 pixel box.
  c.wrap = false;
  EXPECT_EQ(LayoutText(*font_, c).lineStarts.size(), 1u);
}

TEST(TextSystem, CachesLayoutsAndGlyphs) {
  if (SystemFont().empty()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  TextSystem text;
  ASSERT_TRUE(text.HasFont());
  gfx::TextCommand c;
  c.text = "祭りだ Festival";
  c.box = {0, 0, 800, 100};
  const auto first = text.BuildQuads(c);
  const std::size_t glyphs = text.Atlas().GlyphCount();
  // The page version grows with each glyph placed, so an equal value later shows that nothing was
  // added to the page.
  const auto version = text.Atlas().Pages().at(0).version;
  c.box.x = 300;  // moved, same layout
  const auto second = text.BuildQuads(c);
  // One entry after two calls shows that the box position is not part of what tells cached layouts
  // apart.
  EXPECT_EQ(text.CachedLayouts(), 1u);
  EXPECT_EQ(text.Atlas().GlyphCount(), glyphs);
  EXPECT_EQ(text.Atlas().Pages().at(0).version, version);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  EXPECT_FLOAT_EQ(second[0].dst.x - first[0].dst.x, 300.0f);
}

TEST(TextSystem, SharpAtAnyOutputScale) {
  if (SystemFont().empty()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  TextSystem text;
  gfx::TextCommand c;
  c.text = "祭W";
  c.fontSize = 40;
  c.box = {0, 0, 800, 100};
  // The same command is built at three output scales. Destination sizes should stay about equal
  // while the atlas bitmaps change size.
  const auto one = text.BuildQuads(c, 1.0f);
  const auto two = text.BuildQuads(c, 2.0f);
  const auto half = text.BuildQuads(c, 0.5f);
  ASSERT_EQ(one.size(), 2u);
  ASSERT_EQ(two.size(), 2u);
  ASSERT_EQ(half.size(), 2u);
  const float page = static_cast<float>(text.Atlas().PageSize());
  for (std::size_t i = 0; i < one.size(); ++i) {
    // Same place on the design, bitmaps of twice and half the pixels.
    EXPECT_NEAR(two[i].dst.x, one[i].dst.x, 1.0f);
    EXPECT_NEAR(two[i].dst.w, one[i].dst.w, 1.5f);
    EXPECT_NEAR(half[i].dst.h, one[i].dst.h, 2.5f);
    // uv is a fraction of the page, so multiplying by the page size gives bitmap pixels: a 30
    // pixel wide glyph should be about 60 wide at scale 2. The tolerance covers rounding to whole
    // pixels.
    EXPECT_NEAR(two[i].uv.w * page, 2.0f * one[i].uv.w * page, 3.0f);
    EXPECT_NEAR(half[i].uv.h * page, 0.5f * one[i].uv.h * page, 2.0f);
  }
}

TEST(TextSystem, FullAtlasStartsOverAndStillDraws) {
  const std::string path = SystemFont();
  if (path.empty()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  std::string error;
  auto font = Font::Open(path, 0, error);
  // One page of 128 pixels cannot hold a hundred glyphs at size 40, which forces the atlas to
  // start over.
  GlyphAtlas atlas(128, 1);
  for (std::uint32_t g = 100; g < 200; ++g) {
    // The reference is used up within this pass, as the next Get may reset the atlas and destroy
    // the entry.
    const AtlasGlyph& placed = atlas.Get(*font, g, 40);
    if (placed.page >= 0) {
      EXPECT_LE(placed.x + placed.width, 128);
      EXPECT_LE(placed.y + placed.height, 128);
    }
  }
  EXPECT_GT(atlas.Generation(), 0u);
  EXPECT_EQ(atlas.Pages().size(), 1u);
}

TEST(TextSystem, MissingFontLogsAndDrawsNothing) {
  // Must exist before the TextSystem so that it catches what the constructor logs.
  ScopedLogCapture log;
  TextSystem text(TextSettings{"/nonexistent/font.ttc"});
  EXPECT_FALSE(text.HasFont());
  EXPECT_TRUE(log.Contains("/nonexistent/font.ttc")) << log.Text();
  gfx::TextCommand c;
  c.text = "hello";
  EXPECT_TRUE(text.BuildQuads(c).empty());
}

}  // namespace
}  // namespace tomira::platform::text
