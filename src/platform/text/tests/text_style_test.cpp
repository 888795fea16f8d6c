/*
 * Exercises text styling through TextSystem with real fonts: named faces, letter spacing, shadow,
 * outline, gradient, and fitting a font size to a box. Expected values come largely from a plain
 * command measured first, so they do not depend on the exact metrics of the installed font. Each
 * test runs on a fresh fixture and so has its own TextSystem.
 */
#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "platform/text/text_system.hpp"

namespace tomira::platform::text {
namespace {

class TextStyleTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp also keeps the test body from running.
  void SetUp() override {
    if (!text_.HasFont()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  }
  static gfx::TextCommand Command(std::string s, float width = 1000.0f) {
    gfx::TextCommand c;
    c.text = std::move(s);
    c.fontSize = 40.0f;
    c.box = {0.0f, 0.0f, width, 200.0f};
    // Yellow matters to the gradient test, which expects green to fall towards a red bottom.
    c.color = {1, 1, 0, 1};
    return c;
  }
  TextSystem text_;
};

TEST_F(TextStyleTest, NamedFacesOpenOrFallBackToTheBodyWithOneLogLine) {
  gfx::TextCommand c = Command("WIN 12345");
  const float body = text_.Measure(c).width;
  for (const char* face : {"title", "digits"}) {
    if (text_.PathOf(face).empty()) continue;  // not installed here
    EXPECT_NE(text_.PathOf(face), text_.PathOf("")) << face;
    c.style.face = face;
    EXPECT_NE(text_.Measure(c).width, body) << face << " is a face of its own";
    EXPECT_FALSE(text_.BuildQuads(c).empty()) << face;
  }
  // Starts after the named faces are done, so only lines about the unknown face are counted.
  // Measure and BuildQuads both ask for it, yet one line in total is expected.
  ScopedLogCapture log;
  c.style.face = "no such face";
  EXPECT_EQ(text_.Measure(c).width, body) << "an unknown face draws with the body face";
  EXPECT_FALSE(text_.BuildQuads(c).empty());
  EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();

  TextSettings settings;
  settings.titleFontPath = "/nonexistent/brush.ttf";
  TextSystem configured(settings);
  // Starts after the TextSystem is built, so the path has to be logged when the face is first
  // used.
  ScopedLogCapture missing;
  c.style.face = "title";
  EXPECT_EQ(configured.Measure(c).width, body);
  EXPECT_TRUE(missing.Contains("/nonexistent/brush.ttf")) << missing.Text();
}

TEST_F(TextStyleTest, LetterSpacingWidensEveryGapButTheLast) {
  gfx::TextCommand c = Command("ABCDE");
  const TextExtent plain = text_.Measure(c);
  c.style.letterSpacing = 6.0f;
  // Five letters have four gaps, which adds 24 pixels; the spacing after the E does not count.
  EXPECT_NEAR(text_.Measure(c).width, plain.width + 4 * 6.0f, 0.01f);
  // Line breaking does count the spacing after the E: plain + 30 against a box of plain + 10.
  // Without spacing the word would fit.
  c.box.w = plain.width + 10.0f;
  EXPECT_EQ(text_.Measure(c).lines, 2) << "wider letters wrap sooner";
}

TEST_F(TextStyleTest, ShadowAndOutlineDrawUnderTheFillAndGradientsRunDownEachLine) {
  gfx::TextCommand c = Command("AB");
  const std::size_t glyphs = text_.BuildQuads(c).size();
  ASSERT_EQ(glyphs, 2u);
  c.style.shadowX = 3.0f;
  c.style.shadowY = 4.0f;
  c.style.shadowColor = {0, 0, 0, 0.5f};
  c.style.outlineWidth = 2.0f;
  c.style.outlineColor = {1, 0, 0, 1};
  c.style.gradient = true;
  c.style.gradientBottom = {1, 0, 0, 1};
  const std::vector<TextQuad> plain = text_.BuildQuads(Command("AB"));
  const std::vector<TextQuad> q = text_.BuildQuads(c);
  // Two glyphs give 2 shadows, 16 outline copies and 2 fills, 20 in all, at indices 0 to 1, 2 to
  // 17 and 18 to 19.
  ASSERT_EQ(q.size(), glyphs * (1 + 1 + 8));
  // Shadows first, offset; then eight outline rings; the fills last.
  EXPECT_EQ(q[0].dst.x, plain[0].dst.x + 3.0f);
  EXPECT_EQ(q[0].dst.y, plain[0].dst.y + 4.0f);
  EXPECT_EQ(q[0].color, (gfx::Color{0, 0, 0, 0.5f}));
  for (std::size_t i = 2; i < 18; ++i) EXPECT_EQ(q[i].color, (gfx::Color{1, 0, 0, 1})) << i;
  EXPECT_NEAR(q[2].dst.x, plain[0].dst.x + 2.0f, 1e-4f) << "the first ring copy sits to the right";
  const TextQuad& fill = q[18];
  EXPECT_EQ(fill.dst, plain[0].dst);
  EXPECT_GT(fill.color.g, fill.bottomColor.g) << "yellow at the top, towards red at the bottom";
  // Red is 1 at both ends of the gradient, so the top keeps it unchanged.
  EXPECT_EQ(fill.color.r, 1.0f);
}

TEST_F(TextStyleTest, FittingFindsTheLargestSizeThatFits) {
  gfx::TextCommand c = Command("FESTIVAL JACKPOT", 240.0f);
  // Without wrapping the text stays on one line, so its width alone decides the fit.
  c.wrap = false;
  const float full = text_.Measure(c).width;
  // If the text already fitted at size 40, the checks below would prove nothing.
  ASSERT_GT(full, 240.0f);
  const float fitted = FitFontSize(text_, c, 10.0f);
  EXPECT_LT(fitted, 40.0f);
  c.fontSize = fitted;
  EXPECT_LE(text_.Measure(c).width, 240.5f);
  c.fontSize = fitted + 1.0f;
  EXPECT_GT(text_.Measure(c).width, 240.5f) << "one size up would not fit";
  c.fontSize = 40.0f;
  EXPECT_EQ(FitFontSize(text_, c, 30.0f), 30.0f) << "never below the minimum";
  c.box.w = 2000.0f;
  EXPECT_EQ(FitFontSize(text_, c, 10.0f), 40.0f) << "a text that fits keeps its size";
  // A wrapping text shrinks until its lines fit the height.
  c = Command("まつりの夜に花火があがる。まつりの夜に花火があがる。", 200.0f);
  // The command was built anew, so the wrap = false set above no longer applies.
  c.box.h = 60.0f;
  const float wrapped = FitFontSize(text_, c, 8.0f);
  c.fontSize = wrapped;
  EXPECT_LE(text_.Measure(c).height, 60.5f);
  // More than one line shows that the text was wrapped and not shrunk until it fitted on a single
  // line.
  EXPECT_GT(text_.Measure(c).lines, 1);
}

}  // namespace
}  // namespace tomira::platform::text
