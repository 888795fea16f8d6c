/*
 * Checks how a paged scroll view turns clicks and drag releases into a page index and a content
 * position, over four pages that wrap around. The two results go together: page p has its content
 * at x = p * 420. Pages loads the scene and steps one frame, so the page width is known before a
 * test reads it; the last test builds its nodes by hand to get a view without a width.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "screen/controls/page_scroll_rect.hpp"
#include "screen/controls/register_controls.hpp"

namespace tomira {
namespace {

using platform::HeadlessRunner;

// One page is a 400 wide cell plus 20 of spacing, 420 in all, and the content's 1680 is four of
// these.
constexpr std::string_view kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Pages", "size": [400, 300], "components": [
      {"type": "Image"},
      {"type": "PageScrollRect", "fields": {"content": "Canvas/Pages/Content", "horizontal": true,
                                            "vertical": false, "movementType": 0, "inertia": false}}],
     "children": [{"name": "Content", "size": [1680, 300], "components": [
       {"type": "GridLayout", "fields": {"cellSize": [400, 300], "spacing": [20, 0], "constraintCount": 4}}]}]}]}]})";

struct Pages {
  Pages() {
    platform::ComponentRegistry& r = run.GetWorld().Registry();
    RegisterControlComponents(r);
    EXPECT_TRUE(run.LoadSceneText(kScene, "pages"));
    run.Step();
  }
  PageScrollRect& Rect() { return *run.GetWorld().Find("Canvas/Pages")->GetComponent<PageScrollRect>(); }
  float ContentX() { return run.GetWorld().Find("Canvas/Pages/Content")->transform.position.x; }
  HeadlessRunner run;
};

TEST(PageScrollRect, ClicksWrapAroundTheFourPages) {
  Pages p;
  PageScrollRect& r = p.Rect();
  EXPECT_FLOAT_EQ(r.pageWidth, 420.0f);
  EXPECT_EQ(r.prevPageIndex, 3);
  // Left raises the index and right lowers it: 3 + 1 wraps to 0, and from 0 right wraps back to 3.
  r.OnClickLeft();
  EXPECT_EQ(r.prevPageIndex, 0);
  EXPECT_FLOAT_EQ(p.ContentX(), 0.0f);
  r.OnClickRight();
  EXPECT_EQ(r.prevPageIndex, 3);
  EXPECT_FLOAT_EQ(p.ContentX(), 3 * 420.0f);
  r.OnClickRight();
  EXPECT_EQ(r.prevPageIndex, 2);
  EXPECT_FLOAT_EQ(p.ContentX(), 2 * 420.0f);
}

TEST(PageScrollRect, AReleaseSnapsAndOnlyAQuickLastMovementFlips) {
  struct Case {
    float dx;
    int frames;
    int page;
  };
  // 12 units over 5 frames is 144 units a second: a snap back; 30 over 5
  // is 360 a second: one page on (3 + 1 wraps to 0); a long slow drag
  // snaps to the page it ends nearest.
  for (const Case& c : {Case{12, 5, 3}, Case{30, 5, 0}, Case{-30, 5, 2}, Case{-400, 100, 2}}) {
    SCOPED_TRACE(c.dx);
    Pages p;
    p.Rect().SetPageIndexIni();
    // For the slow drag the content goes from 3 * 420 = 1260 to about 860, nearest to page 2 at
    // 840.
    ASSERT_TRUE(p.run.Drag("Canvas/Pages", {c.dx, 0}, c.frames));
    EXPECT_EQ(p.Rect().prevPageIndex, c.page);
    EXPECT_FLOAT_EQ(p.ContentX(), static_cast<float>(c.page) * 420.0f);
  }
}

TEST(PageScrollRect, WithoutAPageWidthNothingDividesByZero) {
  HeadlessRunner run;
  RegisterControlComponents(run.GetWorld().Registry());
  platform::Node& view = run.GetWorld().CreateNode("View");
  platform::Node& content = view.CreateChild("Content");
  auto& r = view.AddComponent<PageScrollRect>();
  r.content = &content;
  // The content is assigned only after the component was added, so Awake is run by hand to work
  // out the width from it; with no grid on the content the width is 0.
  r.Awake();
  run.Step();
  EXPECT_FLOAT_EQ(r.pageWidth, 0.0f);
  // Both the release and the click need the page width to place the content; at 0 they must leave
  // index and position at 0.
  r.OnEndDrag({});
  r.OnClickLeft();
  EXPECT_EQ(r.prevPageIndex, 0);
  EXPECT_FLOAT_EQ(content.transform.position.x, 0.0f);
}

}  // namespace
}  // namespace tomira
