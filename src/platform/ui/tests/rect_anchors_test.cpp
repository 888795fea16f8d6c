#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/rect_anchors.hpp"

namespace tomira::platform {
namespace {

constexpr float kTol = 1e-3f;

std::string Json(Vec2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

struct Layout {
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 centre, size;  // expected, in the 400 x 200 panel
};

// A panel of 400 x 200 on a canvas and one rectangle laid out in it.
struct Panel {
  explicit Panel(const Layout& l) {
    const std::string scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "size": [400, 200], "children": [
          {"name": "Box", "components": [{"type": "RectAnchors", "fields": {"anchorMin": )" +
                              Json(l.anchorMin) + R"(, "anchorMax": )" + Json(l.anchorMax) + R"(, "pivot": )" + Json(l.pivot) +
                              R"(, "anchoredPosition": )" + Json(l.anchoredPosition) + R"(, "sizeDelta": )" + Json(l.sizeDelta) +
                              R"(}}]}]}]}]})";
    EXPECT_TRUE(run.LoadSceneText(scene));
    run.Step();
  }
  Node& Box() { return *run.GetWorld().Find("Canvas/Panel/Box"); }
  Node& Parent() { return *run.GetWorld().Find("Canvas/Panel"); }
  RectAnchors& Anchors() { return *Box().GetComponent<RectAnchors>(); }
  HeadlessRunner run;
};

void ExpectNear(Vec3 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
}
void ExpectNear(Vec2 actual, Vec2 expected) { ExpectNear(Vec3{actual.x, actual.y, 0.0f}, expected); }

TEST(RectAnchors, PlacesTheRectangleByAnchorsPivotAndOffset) {
  const Layout cases[] = {
      // centred: the offset moves the centre
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
      // bottom-left corner on the parent's bottom-left corner
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {-150, -75}, {100, 50}},
      // top-right, 10 in from both edges
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {140, 65}, {100, 50}},
      // stretched over the parent with a 10 margin
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0}, {380, 180}},
      // a bar 40 high along the top edge
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {0, 80}, {400, 40}},
  };
  for (const Layout& l : cases) {
    SCOPED_TRACE(Json(l.anchorMin) + Json(l.anchorMax) + Json(l.pivot));
    Panel p(l);
    ExpectNear(p.Box().transform.position, l.centre);
    ExpectNear(p.Box().transform.size, l.size);
  }
}

TEST(RectAnchors, FollowsItsParentsSizeAndTheScreenAtTheRoot) {
  Panel corner({{1, 0}, {1, 0}, {1, 0}, {0, 0}, {60, 30}, {170, -85}, {60, 30}});
  corner.Parent().transform.size = {600, 300};
  corner.run.Step();
  ExpectNear(corner.Box().transform.position, {270, -135});  // still in the bottom-right corner

  Panel stretched({{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 200}});
  stretched.Parent().transform.size = {}; // a parent without a size stands for the screen
  stretched.run.Step();
  const World& world = stretched.run.GetWorld();
  ExpectNear(stretched.Box().transform.size, {static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight())});
}

TEST(RectAnchors, TurnsAndScalesAboutItsPivot) {
  Panel p({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {-150, -75}, {100, 50}});
  const auto pivotInParent = [&] {
    const Transform& t = p.Box().transform;
    return t.Matrix().TransformPoint({-t.size.x * 0.5f, -t.size.y * 0.5f, 0.0f});
  };
  ExpectNear(pivotInParent(), {-200, -100});
  p.Box().transform.rotation.z = 90.0f;
  p.Box().transform.scale = {2.0f, 2.0f, 1.0f};
  p.run.Step();
  ExpectNear(pivotInParent(), {-200, -100});
  EXPECT_GT(std::abs(p.Box().transform.position.x + 150.0f), 1.0f) << "the centre moved round the pivot";
}

TEST(RectAnchors, AMoveFromElsewhereBecomesTheAnchoredPosition) {
  Panel p({{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {140, 65}, {100, 50}});
  // A tween or a scroll view writes the transform (the centre stays where
  // it was put, so the taller box reaches 15 further up).
  p.Box().transform.position.x -= 30.0f;
  p.Box().transform.size.y = 80.0f;
  p.run.Step();
  ExpectNear(p.Anchors().anchoredPosition, {-40, 5});
  ExpectNear(p.Anchors().sizeDelta, {100, 80});
  // It keeps to its corner when the parent grows.
  p.Parent().transform.size = {500, 200};
  p.run.Step();
  ExpectNear(p.Box().transform.position, {160, 65});
  // Code that sets the fields wins over the transform it wrote before.
  p.Anchors().anchoredPosition = {0, 0};
  p.run.Step();
  ExpectNear(p.Box().transform.position, {200, 60});
}

}  // namespace
}  // namespace tomira::platform
