/*
 * Checks the atlas table parser and writer, natural name order, folder listings, and how the
 * picture cache loads, finds and unloads atlas frames. The cache tests share a fixture that puts a
 * table and its page picture into memory, so nothing is read from disk. Textures are followed
 * through the renderer's live count, and reads of absent files through a counting provider. Each
 * test builds its own cache on top of the fixture, so no loaded atlas carries over to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_renderer.hpp"
#include "platform/log/log.hpp"
#include "platform/resource/atlas.hpp"
#include "platform/resource/picture_cache.hpp"
#include "png_fixture.hpp"

namespace tomira::platform {
namespace {

using testing::EncodePng;
using testing::Solid;

// Counts reads of files that are not there: flip-books must never probe.
class CountingResources final : public ResourceProvider {
 public:
  MemoryResources files;
  // Mutable because Read is const in the provider interface but still has to count.
  mutable int missedReads = 0;
  std::optional<Bytes> Read(std::string_view path) const override {
    auto bytes = files.Read(path);
    if (!bytes) ++missedReads;
    return bytes;
  }
  std::vector<std::string> List(std::string_view folder) const override { return files.List(folder); }
};

// The coin frames are listed as 10, 2, 1, which is neither natural order nor plain text order (1,
// 10, 2), so a flip-book that skips the natural sort is caught.
constexpr const char* kTable = R"({"pages": ["atlas_0.png"], "frames": [
  {"name": "coin/coin_10", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8},
  {"name": "coin/coin_2", "page": 0, "x": 8, "y": 0, "w": 8, "h": 8, "pivotX": 0.5, "pivotY": 0},
  {"name": "coin/coin_1", "page": 0, "x": 16, "y": 0, "w": 8, "h": 8},
  {"name": "frame_gold", "page": 0, "x": 0, "y": 8, "w": 32, "h": 24, "border": [6, 5, 6, 5]}]})";

// Seven frames go in and one comes out. The six dropped ones are a missing name, a page index past
// the list, a negative x, a zero width, a repeated name and a border with two numbers instead of
// four; each must add exactly one problem.
TEST(AtlasTable, BrokenFramesAreLeftOutAndReported) {
  std::string error;
  std::vector<std::string> problems;
  const auto table = ParseAtlasTable(R"({"pages": ["a.png"], "frames": [
      {"name": "ok", "page": 0, "x": 1, "y": 2, "w": 3, "h": 4},
      {"page": 0, "x": 0, "y": 0, "w": 1, "h": 1},
      {"name": "far", "page": 3, "x": 0, "y": 0, "w": 1, "h": 1},
      {"name": "neg", "page": 0, "x": -1, "y": 0, "w": 1, "h": 1},
      {"name": "empty", "page": 0, "x": 0, "y": 0, "w": 0, "h": 1},
      {"name": "ok", "page": 0, "x": 0, "y": 0, "w": 1, "h": 1},
      {"name": "border", "page": 0, "x": 0, "y": 0, "w": 1, "h": 1, "border": [1, 2]}]})",
                                     error, problems);
  ASSERT_TRUE(table.has_value()) << error;
  ASSERT_EQ(table->frames.size(), 1u);
  // The kept "ok" is the first one, with x 1, not the later duplicate with x 0. Its pivots and
  // border are absent from the table, so this also fixes their defaults: 0.5, 0.5 and zeros.
  EXPECT_EQ(table->frames[0], (AtlasFrame{"ok", 0, 1, 2, 3, 4, 0.5f, 0.5f, {}}));
  EXPECT_EQ(problems.size(), 6u);

  // Faults in the table's own shape refuse it as a whole, unlike a broken frame: an array at the
  // top, no pages, or a page that is not a string.
  for (const char* notATable : {"", "[]", R"({"pages": []})", R"({"pages": [1], "frames": []})"}) {
    problems.clear();
    EXPECT_FALSE(ParseAtlasTable(notATable, error, problems).has_value()) << notATable;
  }
}

TEST(AtlasTable, WrittenTablesReadBack) {
  AtlasTable table;
  table.pages = {"atlas_0.png", "atlas_1.png"};
  // In the first frame page, x, y, w and h are 1 to 5 and the border values differ too, so a field
  // written or read in another's place shows up.
  table.frames = {{"a/b", 1, 2, 3, 4, 5, 0.25f, 1.0f, {1, 2, 3, 4}}, {"c", 0, 0, 0, 7, 7, 0.5f, 0.5f, {}}};
  std::string error;
  std::vector<std::string> problems;
  const auto back = ParseAtlasTable(WriteAtlasTable(table), error, problems);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->pages, table.pages);
  EXPECT_EQ(back->frames, table.frames);
  EXPECT_TRUE(problems.empty());
}

TEST(AtlasTable, NaturalOrderComparesNumbersByValue) {
  struct Case {
    const char* a;
    const char* b;
  };
  // Digit runs compare as numbers, so 9 comes before 10 even in the middle of a name ("x/9/a").
  // Equal values fall back to the zeros: "f01" goes before "f1", yet "f1" goes before "f02"
  // because 1 is less than 2.
  for (const Case c : {Case{"coin_2", "coin_10"}, Case{"coin_9", "coin_10"}, Case{"a", "b"}, Case{"a", "a1"},
                       Case{"a1b", "a1c"}, Case{"f01", "f1"}, Case{"f1", "f02"}, Case{"x/9/a", "x/10/a"}}) {
    EXPECT_TRUE(NaturalLess(c.a, c.b)) << c.a << " < " << c.b;
    EXPECT_FALSE(NaturalLess(c.b, c.a)) << c.b << " !< " << c.a;
  }
  // A name must not be less than itself, or the comparison could not be used with std::sort.
  EXPECT_FALSE(NaturalLess("same_3", "same_3"));
}

// For "fx", the file in "fx/deep" is too deep and "fxx.png" only shares the letters, not the
// folder. "fx/coin_1.png" is in both layers but is listed once.
TEST(Resources, FoldersListTheirOwnFilesOnly) {
  MemoryResources a, b;
  a.PutText("fx/coin_1.png", "");
  a.PutText("fx/deep/x.png", "");
  a.PutText("fxx.png", "");
  b.PutText("fx/coin_0.png", "");
  b.PutText("fx/coin_1.png", "");
  b.PutText("top.json", "");
  LayeredResources layered;
  layered.Add(&a);
  layered.Add(&b);
  EXPECT_EQ(a.List("fx"), (std::vector<std::string>{"fx/coin_1.png"}));
  EXPECT_EQ(layered.List("fx"), (std::vector<std::string>{"fx/coin_0.png", "fx/coin_1.png"}));
  EXPECT_EQ(b.List(""), (std::vector<std::string>{"top.json"}));
  EXPECT_TRUE(layered.List("none").empty());
}

class AtlasCacheTest : public ::testing::Test {
 protected:
  AtlasCacheTest() {
    res.files.Put("ui/atlas.json", Bytes(kTable, kTable + std::char_traits<char>::length(kTable)));
    // The table names its page "atlas_0.png" while the file is stored under "ui/", so loading
    // works only if pages are looked up beside the table.
    res.files.Put("ui/atlas_0.png", EncodePng(Solid(32, 32, 255, 0, 0)));
  }
  // A cache keeps a reference to the renderer and a pointer to the resources. Both live in the
  // fixture, so they outlast the cache each test makes locally.
  HeadlessRenderer renderer;
  CountingResources res;
};

TEST_F(AtlasCacheTest, FramesAreFoundByNameWithTheirRectangles) {
  PictureCache pictures(renderer, &res);
  ASSERT_TRUE(pictures.LoadAtlas("ui/atlas.json"));
  const Sprite coin = pictures.Load("coin/coin_2");
  EXPECT_FALSE(coin.placeholder);
  // The frame is at x 8, y 0 and is 8 x 8 on a 32 x 32 page: 8 / 32 = 0.25 for the left edge, the
  // width and the height.
  EXPECT_EQ(coin.uv, (gfx::Rect{0.25f, 0.0f, 0.25f, 0.25f}));
  EXPECT_EQ(coin.width, 8.0f);
  EXPECT_EQ(coin.pivotY, 0.0f);
  EXPECT_EQ(pictures.Load("frame_gold").border, (std::array<float, 4>{6, 5, 6, 5}));
  EXPECT_EQ(pictures.FindFrame("coin/coin_2"), coin);
  EXPECT_FALSE(pictures.FindFrame("coin/coin_3").has_value());
  EXPECT_EQ(renderer.LiveTextures(), 1u) << "one page for every frame";
}

TEST_F(AtlasCacheTest, FlipBooksComeInNaturalOrderWithoutProbing) {
  PictureCache pictures(renderer, &res);
  ASSERT_TRUE(pictures.LoadAtlas("ui/atlas.json"));
  std::vector<std::string> names;
  for (const Sprite& s : pictures.FlipBook("coin/coin_")) names.push_back(s.path);
  EXPECT_EQ(names, (std::vector<std::string>{"coin/coin_1", "coin/coin_2", "coin/coin_10"}));

  // Loose pictures in a folder make a flip-book too, from the listing.
  for (const char* f : {"fx/spark_3.png", "fx/spark_1.png", "fx/spark_12.png", "fx/sparkle.png", "fx/spark_2.txt"}) {
    // Only three of these belong to "fx/spark_": "sparkle.png" lacks the underscore, and
    // "spark_2.txt" is left out for its extension although its bytes are a PNG.
    res.files.Put(f, EncodePng(Solid(4, 4, 0, 255, 0)));
  }
  // Starts the count afresh, so the check at the end covers only the two flip-book calls below.
  res.missedReads = 0;
  names.clear();
  for (const Sprite& s : pictures.FlipBook("fx/spark_")) names.push_back(s.path);
  EXPECT_EQ(names, (std::vector<std::string>{"fx/spark_1.png", "fx/spark_3.png", "fx/spark_12.png"}));
  EXPECT_TRUE(pictures.FlipBook("fx/none_").empty());
  EXPECT_EQ(res.missedReads, 0) << "no read of a file that is not there";
}

TEST_F(AtlasCacheTest, UnloadingFreesTexturesAndForgetsFrames) {
  res.files.Put("pics/logo.png", EncodePng(Solid(4, 4, 1, 2, 3)));
  PictureCache pictures(renderer, &res);
  ASSERT_TRUE(pictures.LoadAtlas("ui/atlas.json"));
  pictures.Load("pics/logo.png");
  EXPECT_EQ(renderer.LiveTextures(), 2u);
  pictures.Unload("pics/logo.png");
  pictures.UnloadAtlas("ui/atlas.json");
  // Counted before the placeholder is asked for below, since a placeholder has a texture too.
  EXPECT_EQ(renderer.LiveTextures(), 0u);
  EXPECT_FALSE(pictures.IsLoaded("pics/logo.png"));
  EXPECT_FALSE(pictures.FindFrame("coin/coin_1").has_value());
  ScopedLogCapture log;
  EXPECT_TRUE(pictures.Load("coin/coin_1").placeholder) << "an unloaded frame is gone";
  ASSERT_TRUE(pictures.LoadAtlas("ui/atlas.json")) << "and can be loaded again";
  EXPECT_FALSE(pictures.Load("frame_gold").placeholder);
}

TEST_F(AtlasCacheTest, BadAtlasesAreReportedNotFatal) {
  // On the 32 x 32 page, "big" would reach x 30 + 8 = 38, and "lost" lies on a page whose file is
  // absent. Both are dropped, while "fine" survives and the atlas still counts as loaded.
  const std::string outside = R"({"pages": ["atlas_0.png", "gone.png"], "frames": [
      {"name": "big", "page": 0, "x": 30, "y": 0, "w": 8, "h": 8},
      {"name": "lost", "page": 1, "x": 0, "y": 0, "w": 8, "h": 8},
      {"name": "fine", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8}]})";
  res.files.PutText("bad/atlas.json", outside);
  res.files.Put("bad/atlas_0.png", EncodePng(Solid(32, 32, 255, 0, 0)));
  res.files.PutText("junk/atlas.json", "{");
  PictureCache pictures(renderer, &res);
  ScopedLogCapture log;
  EXPECT_FALSE(pictures.LoadAtlas("none/atlas.json"));
  EXPECT_FALSE(pictures.LoadAtlas("junk/atlas.json"));
  EXPECT_TRUE(pictures.LoadAtlas("bad/atlas.json"));
  EXPECT_TRUE(pictures.FindFrame("fine").has_value());
  EXPECT_FALSE(pictures.FindFrame("big").has_value());
  EXPECT_FALSE(pictures.FindFrame("lost").has_value());
  EXPECT_NE(log.Text().find("outside its page"), std::string::npos);
  EXPECT_NE(log.Text().find("gone.png"), std::string::npos);
}

}  // namespace
}  // namespace tomira::platform
