/*
 * Checks which layouts the cache keeps, which inputs tell two layouts apart, and the same caching
 * seen through TextSystem. The cache tests need no font: they store hand-made layouts whose
 * pixelSize serves as a label. The TextSystem test lays out real text and is skipped without a
 * font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/layout_cache.hpp"
#include "platform/text/text_system.hpp"

namespace tomira::platform::text {
namespace {

// A key built from the command views its text, so the command must live as long as the key is
// used.
gfx::TextCommand Command(std::string text) {
  gfx::TextCommand c;
  c.text = std::move(text);
  c.box = {0, 0, 400, 100};
  return c;
}

TextLayout Marked(int pixelSize) {
  TextLayout layout;
  layout.pixelSize = pixelSize;
  return layout;
}

TEST(LayoutCache, AHotEntrySurvivesChurnAndTheColdestGoes) {
  LayoutCache cache(4);
  const gfx::TextCommand hot = Command("MONEY 1,234");
  const gfx::TextCommand cold = Command("shown once");
  cache.Insert(LayoutKeyView::Of(hot, ""), Marked(1));
  cache.Insert(LayoutKeyView::Of(cold, ""), Marked(2));
  // After counts 0 and 1 the cache is full with the cold entry at the back, so count 2 pushes it
  // out.
  for (int i = 0; i < 100; ++i) {
    const gfx::TextCommand churn = Command("count " + std::to_string(i));
    // Also confirms Insert's precondition that the key is not cached yet.
    ASSERT_EQ(cache.Find(LayoutKeyView::Of(churn, "")), nullptr);
    cache.Insert(LayoutKeyView::Of(churn, ""), Marked(100 + i));
    // The hot text is drawn every frame.
    const TextLayout* found = cache.Find(LayoutKeyView::Of(hot, ""));
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found->pixelSize, 1);
    EXPECT_LE(cache.Size(), 4u);
  }
  // By now the four places hold the hot text and counts 99, 98 and 97.
  EXPECT_EQ(cache.Find(LayoutKeyView::Of(cold, "")), nullptr);
  // The three most recent churn entries are still there, the fourth back is not.
  EXPECT_NE(cache.Find(LayoutKeyView::Of(Command("count 97"), "")), nullptr);
  EXPECT_EQ(cache.Find(LayoutKeyView::Of(Command("count 96"), "")), nullptr);
}

TEST(LayoutCache, EveryInputOfTheLayoutIsPartOfTheKey) {
  LayoutCache cache(64);
  const gfx::TextCommand base = Command("祭り");
  cache.Insert(LayoutKeyView::Of(base, ""), Marked(0));
  // Copies the base and alters one field, so a hit below would mean that this field is absent from
  // the key.
  const auto changed = [&](auto change) {
    gfx::TextCommand c = base;
    change(c);
    return c;
  };
  const std::vector<gfx::TextCommand> others = {
      changed([](gfx::TextCommand& c) { c.text = "祭"; }),
      changed([](gfx::TextCommand& c) { c.fontSize = 33.0f; }),
      changed([](gfx::TextCommand& c) { c.box.w = 401.0f; }),
      changed([](gfx::TextCommand& c) { c.box.h = 101.0f; }),
      changed([](gfx::TextCommand& c) { c.style.letterSpacing = 2.0f; }),
      changed([](gfx::TextCommand& c) { c.halign = gfx::HAlign::Center; }),
      changed([](gfx::TextCommand& c) { c.valign = gfx::VAlign::Bottom; }),
      changed([](gfx::TextCommand& c) { c.wrap = false; }),
      changed([](gfx::TextCommand& c) { c.rich = true; }),
  };
  // A miss stores nothing, so the base stays the only entry throughout.
  for (std::size_t i = 0; i < others.size(); ++i) EXPECT_EQ(cache.Find(LayoutKeyView::Of(others[i], "")), nullptr) << i;
  // The face is passed beside the command, so it needs a check of its own.
  EXPECT_EQ(cache.Find(LayoutKeyView::Of(base, "title")), nullptr);
  // Position and colour do not change a layout.
  gfx::TextCommand moved = changed([](gfx::TextCommand& c) {
    c.box.x = 50.0f;
    c.color = {1, 0, 0, 1};
  });
  EXPECT_NE(cache.Find(LayoutKeyView::Of(moved, "")), nullptr);
}

TEST(TextSystem, KeepsTheLayoutsInUseWhenManyTextsPass) {
  TextSettings settings;
  settings.layoutCacheSize = 8;
  TextSystem text(settings);
  if (!text.HasFont()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  const gfx::TextCommand hot = Command("残り 12,345 TEO");
  text.Layout(hot);
  // Only one other text comes between two uses of the hot one, so it stays near the front of the
  // eight places.
  for (int i = 0; i < 50; ++i) {
    text.Layout(Command(std::to_string(i)));
    text.Layout(hot);
  }
  // One layout for the hot text and one per passing text; none made twice.
  EXPECT_EQ(text.LayoutsMade(), 51u);
  // Of the 51 layouts made, 43 have been dropped again.
  EXPECT_EQ(text.CachedLayouts(), 8u);
}

}  // namespace
}  // namespace tomira::platform::text
