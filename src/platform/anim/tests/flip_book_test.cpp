/*
 * Checks that a sprite flip-book picks its frames by name prefix, orders them, and then loops or
 * holds the last one. An atlas held in memory and a scene text feed a headless run, and the frame
 * on show is read from the texture coordinate of what was really drawn. At 10 frames per second
 * and 0.1 s per step, each step moves the book on by one frame.
 */
#include <gtest/gtest.h>

#include "platform/anim/flip_book.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/graphic.hpp"
#include "png_fixture.hpp"

namespace tomira::platform {
namespace {

// Three coin frames side by side on one 32 x 8 page, listed out of order.
void PutCoinAtlas(MemoryResources& files) {
  // Plain text order would put coin_10 before coin_2, so these names tell number-aware sorting
  // apart from it. The star lies on the same page to show that the prefix filters.
  files.PutText("fx/atlas.json", R"({"pages": ["atlas_0.png"], "frames": [
      {"name": "coin_10", "page": 0, "x": 16, "y": 0, "w": 8, "h": 8},
      {"name": "coin_1", "page": 0, "x": 0, "y": 0, "w": 8, "h": 8},
      {"name": "coin_2", "page": 0, "x": 8, "y": 0, "w": 8, "h": 8},
      {"name": "star", "page": 0, "x": 24, "y": 0, "w": 8, "h": 8}]})");
  files.Put("fx/atlas_0.png", testing::EncodePng(testing::Solid(32, 8, 255, 200, 0)));
}

// Identifies the visible frame by the u of the first vertex drawn for the node at `path`. It
// returns -1 when nothing was drawn or the first item holds no triangles, a value no frame on the
// page can give.
float DrawnU(const HeadlessRunner& run, std::string_view path) {
  const auto items = run.DrawnBy(path);
  if (items.empty()) return -1.0f;
  const auto* tri = std::get_if<gfx::TrianglesCommand>(&items.front()->command);
  return tri != nullptr && !tri->vertices.empty() ? tri->vertices.front().u : -1.0f;
}

constexpr const char* kScene = R"({"atlases": ["fx/atlas.json"], "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Coin", "size": [64, 64], "components": [
      {"type": "Image"},
      {"type": "SpriteFlipBook", "fields": {"frames": "coin_", "framesPerSecond": 10, "loop": %LOOP%}}]}]}]})";

std::string Scene(bool loop) {
  std::string s = kScene;
  // The 6 is the length of the placeholder. The text is not valid JSON until it has been replaced.
  s.replace(s.find("%LOOP%"), 6, loop ? "true" : "false");
  return s;
}

TEST(SpriteFlipBook, ShowsTheFramesOfAPrefixInNameOrderAndLoops) {
  MemoryResources files;
  PutCoinAtlas(files);
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.1), .resources = &files});
  ASSERT_TRUE(run.LoadSceneText(Scene(true)));
  std::vector<float> us;
  for (int i = 0; i < 5; ++i) {
    // Time moves on before the drawing, so the first step already shows the second frame, u =
    // 0.25, and the third step wraps to 0.
    run.Step();
    us.push_back(DrawnU(run, "Canvas/Coin"));
  }
  // Frame k shows at u = 0, 0.25, 0.5 for coin_1, coin_2, coin_10; "star" is not part of it.
  EXPECT_EQ(us, (std::vector<float>{0.25f, 0.5f, 0.0f, 0.25f, 0.5f}));
  EXPECT_EQ(run.GetWorld().Find("Canvas/Coin")->GetComponent<SpriteFlipBook>()->FrameCount(), 3);
}

TEST(SpriteFlipBook, WithoutLoopItHoldsTheLastFrame) {
  MemoryResources files;
  PutCoinAtlas(files);
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.1), .resources = &files});
  ASSERT_TRUE(run.LoadSceneText(Scene(false)));
  // A looping book would be back at u = 0 after six steps, so 0.5 can only come from holding the
  // last frame.
  run.StepFrames(6);
  EXPECT_EQ(DrawnU(run, "Canvas/Coin"), 0.5f);
  EXPECT_FALSE(run.GetWorld().Find("Canvas/Coin")->GetComponent<SpriteFlipBook>()->IsPlaying());
}

TEST(SpriteFlipBook, AMissingAtlasOrEmptyPrefixIsReportedNotFatal) {
  // Left empty on purpose: the scene names an atlas that does not exist, and loading must still
  // succeed.
  MemoryResources files;
  HeadlessRunner run(HeadlessConfig{.resources = &files});
  // Has to exist before the scene is loaded, since the messages are searched for in what it
  // captured.
  ScopedLogCapture log;
  ASSERT_TRUE(run.LoadSceneText(Scene(true)));
  run.StepFrames(3);
  EXPECT_NE(log.Text().find("fx/atlas.json"), std::string::npos);
  EXPECT_NE(log.Text().find("no frames named coin_"), std::string::npos);
  EXPECT_FALSE(run.GetWorld().Find("Canvas/Coin")->GetComponent<SpriteFlipBook>()->IsPlaying());
}

}  // namespace
}  // namespace tomira::platform
