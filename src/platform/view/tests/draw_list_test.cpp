/*
 * Checks the recycling of vertex and text storage in a DrawList: Clear keeps the storage of the
 * finished frame as spares, and the Take calls hand it out again. The tests make sure that spares
 * neither pile up over many frames nor travel along when a list is copied. The first two work on a
 * bare list, the last on the engine's own frames.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

gfx::DrawItem Triangles(std::size_t vertices, std::uint64_t source) {
  gfx::TrianglesCommand tris;
  tris.vertices.resize(vertices);
  return gfx::DrawItem{std::move(tris), source};
}

gfx::DrawItem Text(std::string line) {
  gfx::TextCommand text;
  text.text = std::move(line);
  return gfx::DrawItem{std::move(text), 1};
}

// Draws like most game code does: with vertex lists and strings of its own
// rather than the ones the draw context lends.
class OwnStorageDrawable final : public Drawable {
 public:
  void Draw(DrawContext& context) override {
    gfx::TrianglesCommand tris;
    tris.vertices.assign(6, gfx::Vertex{});
    context.Add(std::move(tris), GetNode());
    gfx::TextCommand text;
    text.text = "a line long enough to live on the heap, not in the string";
    context.Add(std::move(text), GetNode());
  }
};

TEST(DrawList, SparesStayWithinOneFrameWhenDrawablesBringTheirOwnStorage) {
  gfx::DrawList list;
  for (int frame = 0; frame < 200; ++frame) {
    list.Clear();
    for (int i = 0; i < 3; ++i) list.items.push_back(Triangles(6, 1));
    // Forty characters exceed the usual small-string buffer, so there is heap storage worth
    // keeping.
    list.items.push_back(Text(std::string(40, 'x')));
  }
  // The Clear at the top of the loop recycles the frame before; this one recycles the last. A
  // frame leaves five spares, so keeping them all would give 200 * 5 = 1000 here.
  list.Clear();
  EXPECT_EQ(list.SpareCount(), 3u + 2u) << "three vertex lists, one text and its sprites";
  EXPECT_GE(list.TakeVertices().capacity(), 6u) << "a spare comes back with its storage";
  EXPECT_GE(list.TakeText().capacity(), 40u);
}

TEST(DrawList, ACopyCarriesTheCommandsNotTheSpares) {
  gfx::DrawList list;
  list.items.push_back(Triangles(6, 7));
  // Leaves a spare behind, so the list being copied holds both a spare and, after the next line, a
  // command.
  list.Clear();
  list.items.push_back(gfx::DrawItem{gfx::ClearCommand{}, 7});
  const gfx::DrawList copy = list;
  EXPECT_EQ(copy.items.size(), 1u);
  EXPECT_EQ(copy.items[0].source, 7u);
  EXPECT_EQ(copy.SpareCount(), 0u);
  // Assignment is a separate operation from copy construction and has to drop the spares as well.
  gfx::DrawList assigned;
  assigned = list;
  EXPECT_EQ(assigned.SpareCount(), 0u);
}

TEST(DrawList, LongRunsThroughTheEngineKeepTheFrameAndItsCopiesTheSameSize) {
  HeadlessRunner run(HeadlessConfig{.keepHistory = true});
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  w.CreateNode("Own", &canvas).AddComponent<OwnStorageDrawable>();
  Node& image = w.CreateNode("Lent", &canvas);
  image.transform.size = {10, 10};
  image.AddComponent<Image>();
  // A few frames first, so that the counts taken as the baseline already include storage recycled
  // from an earlier frame.
  run.StepFrames(3);
  const std::size_t items = run.LastFrame().items.size();
  const std::size_t spares = run.LastFrame().SpareCount();
  run.StepFrames(500);
  EXPECT_EQ(run.LastFrame().items.size(), items);
  EXPECT_EQ(run.LastFrame().SpareCount(), spares) << "the engine's frame keeps one frame's spares, no more";
  EXPECT_LE(spares, 3u);
  EXPECT_EQ(run.History().back().SpareCount(), 0u) << "a recorded frame holds its commands only";
}

}  // namespace
}  // namespace tomira::platform
