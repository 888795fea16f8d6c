/*
 * Steps headless frames and reads the resulting draw list to check how cameras order, clip and
 * hit-test what they show. The fixture builds a main camera, a stall camera confined to the middle
 * of the screen and a late camera that only marks a place in the list. Tests add their own
 * canvases or quads, step a frame, and then compare item indexes or clips. A setting changed after
 * a step shows in the list only once another frame has run. The last test skips the fixture and
 * builds its camera and canvas from scene text.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

// Indexes of the items drawn by an object, in draw order.
std::vector<std::size_t> Positions(const World& w, const gfx::DrawList& list, const std::string& path) {
  // Matches on the full path from the root; an object that drew nothing gives an empty list, so
  // callers check the size or use at() before indexing.
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (SourcePath(w, list.items[i]) == path) out.push_back(i);
  return out;
}

class CamerasTest : public ::testing::Test {
 protected:
  CamerasTest() : w_(run_.GetWorld()) {
    Node& main = w_.CreateNode("Main Camera");
    main.transform.position = {0, 0, 10};
    main.AddComponent<Camera>().cullingMask = 1;
    Node& stall = w_.CreateNode("Stall Camera");
    stall.transform.position = {0, 0, 10};
    stallCam_ = &stall.AddComponent<Camera>();
    stallCam_->depth = 1;
    stallCam_->viewport = {0.25f, 0.25f, 0.5f, 0.5f};
    // Bit 3 pairs with the layer 3 that the tests pass to Quad, while the main camera's mask of 1
    // leaves those quads out; each quad therefore shows up in one pass only.
    stallCam_->cullingMask = 1 << 3;
    stallCam_->clearFlags = CameraClear::DepthOnly;
    Node& late = w_.CreateNode("Late Camera");
    late.AddComponent<Camera>().depth = 2;
    // An empty mask matches no layer, so this camera contributes a single clear item. Its index
    // tells the tests where the stall camera's pass has ended.
    late.GetComponent<Camera>()->cullingMask = 0;
  }

  Node& Quad(const std::string& name, Vec3 position, int layer) {
    Node& n = w_.CreateNode(name);
    n.transform.position = position;
    n.transform.size = {1, 1};
    n.layer = layer;
    n.AddComponent<Image>();
    return n;
  }

  // Must stay declared before w_: members are initialised in declaration order, and w_ binds to
  // the world that this runner owns.
  HeadlessRunner run_;
  World& w_;
  Camera* stallCam_ = nullptr;
};

// Draws one canvas bound to the stall camera and one unbound, then uses the late camera's clear as
// the dividing line between them. Afterwards the stall camera is switched off in two ways, and
// both drawing and hit testing of the bound canvas have to follow.
TEST_F(CamerasTest, ACanvasBoundToACameraDrawsInItsPassAndGoesWithIt) {
  Node& canvas = w_.CreateNode("Stall_Canvas");
  canvas.AddComponent<Canvas>().camera = "Stall Camera";
  Node& button = w_.CreateNode("Target", &canvas);
  button.transform.size = {200, 200};
  button.AddComponent<Image>();
  Node& free = w_.CreateNode("Free_Canvas");
  free.AddComponent<Canvas>();
  w_.CreateNode("Label", &free).AddComponent<Image>();
  free.Find("Label")->transform.size = {10, 10};

  run_.StepFrames(1);
  const gfx::DrawList& list = run_.LastFrame();
  const auto target = Positions(w_, list, "Stall_Canvas/Target");
  const auto lateClear = Positions(w_, list, "Late Camera");
  const auto label = Positions(w_, list, "Free_Canvas/Label");
  // Exactly one item apiece, so that index 0 below stands for the whole object.
  ASSERT_EQ(target.size(), 1u);
  ASSERT_EQ(lateClear.size(), 1u);
  ASSERT_EQ(label.size(), 1u);
  EXPECT_LT(target[0], lateClear[0]) << "drawn in the stall camera's pass, before the next camera";
  EXPECT_GT(label[0], lateClear[0]) << "an unbound canvas draws after every camera";
  const auto& tris = std::get<gfx::TrianglesCommand>(list.items[target[0]].command);
  ASSERT_TRUE(tris.clip);
  EXPECT_EQ(*tris.clip, stallCam_->PixelRect()) << "kept inside the camera's viewport";
  // The stall viewport runs from 0.25 to 0.75 of the screen on both axes, so the screen centre
  // falls inside it.
  const Vec2 centre{w_.ScreenWidth() / 2.0f, w_.ScreenHeight() / 2.0f};
  EXPECT_TRUE(HitTest(button, centre));

  // First the component is disabled, then its node is deactivated. The second pass enables the
  // component again beforehand; otherwise the leftover disabled state would hide the canvas and
  // the node's part would go untested.
  for (const bool inactive : {false, true}) {
    if (inactive) {
      stallCam_->SetEnabled(true);
      w_.Find("Stall Camera")->SetActive(false);
    } else {
      stallCam_->SetEnabled(false);
    }
    run_.StepFrames(1);
    EXPECT_TRUE(run_.DrawnBy("Stall_Canvas").empty()) << "not drawn while its camera is off";
    EXPECT_FALSE(HitTest(button, centre)) << "not hit while its camera is off";
    EXPECT_EQ(run_.DrawnBy("Free_Canvas").size(), 1u);
  }
  // The component was already enabled in the second pass, so waking the node is enough to bring
  // the canvas back.
  w_.Find("Stall Camera")->SetActive(true);
  run_.StepFrames(1);
  EXPECT_EQ(run_.DrawnBy("Stall_Canvas").size(), 1u) << "back with its camera";
}

TEST_F(CamerasTest, CamerasScissorToTheirViewportAndCanSortByDepth) {
  // Hierarchy order puts the near quad first; depth order puts the far one first.
  Quad("Near", {0.2f, 0, 2}, 3);
  // From the camera at z = 10, "Near" at z = 2 is 8 units away and "Far" at z = -6 is 16.
  Quad("Far", {-0.2f, 0, -6}, 3);
  run_.StepFrames(1);
  // Reads the last frame anew on each call, so a frame must be stepped after a change before
  // asking. at(0) throws if a quad was not drawn, which fails the test instead of comparing a
  // missing index.
  auto order = [&] {
    const auto near = Positions(w_, run_.LastFrame(), "Near"), far = Positions(w_, run_.LastFrame(), "Far");
    return near.at(0) < far.at(0) ? std::string("near first") : std::string("far first");
  };
  EXPECT_EQ(order(), "near first");
  const auto& tris = std::get<gfx::TrianglesCommand>(run_.DrawnBy("Near").at(0)->command);
  ASSERT_TRUE(tris.clip);
  EXPECT_EQ(*tris.clip, stallCam_->PixelRect());
  stallCam_->sortByDepth = true;
  run_.StepFrames(1);
  EXPECT_EQ(order(), "far first");
  // sortingOrder still comes before depth.
  w_.Find("Near")->GetComponent<Image>()->sortingOrder = -1;
  run_.StepFrames(1);
  EXPECT_EQ(order(), "near first");
}

TEST_F(CamerasTest, PointerPicksAQuadTurnedInThreeD) {
  Node& target = Quad("Target", {0, 0, 0}, 3);
  target.transform.size = {2, 1};
  // cos 60° = 0.5, so the half width of 1 covers only about 0.5 across the view. The local point x
  // = 0.9 is still on the quad but now appears at about 0.45, well short of where an unturned quad
  // would show it.
  target.transform.rotation = {0, 60, 0};  // turned away: its projection is half as wide
  const Vec3 centre = stallCam_->WorldToScreenPoint({0, 0, 0});
  const Vec3 edge = stallCam_->WorldToScreenPoint(target.WorldMatrix().TransformPoint({0.9f, 0, 0}));
  const auto hit = stallCam_->PickRect(target, {centre.x, centre.y});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->x, 0.0f, 1e-3f);
  EXPECT_NEAR(hit->z, 0.0f, 1e-3f);
  const auto nearEdge = stallCam_->PickRect(target, {edge.x, edge.y});
  ASSERT_TRUE(nearEdge);
  // PickRect answers in world space; the inverse matrix brings the hit back to the quad's own
  // axes, where it can be compared with the 0.9 that was aimed at.
  const Vec3 local = target.WorldMatrix().AffineInverse().TransformPoint(*nearEdge);
  EXPECT_NEAR(local.x, 0.9f, 1e-2f);
  // Where the unturned quad would reach, the turned one is missed.
  const Vec3 unturned = stallCam_->WorldToScreenPoint({0.9f, 0, 0});
  EXPECT_FALSE(stallCam_->PickRect(target, {unturned.x, unturned.y}));
  EXPECT_FALSE(stallCam_->PickRect(target, {centre.x, centre.y - 200.0f})) << "above it";
}

TEST(CamerasScene, SceneFilesBindCanvasesAndTurnOnDepthSorting) {
  HeadlessRunner run;
  const SceneLoadReport report = LoadSceneText(run.GetWorld(), R"({ "objects": [
    { "name": "Stall Camera", "components": [ {"type": "Camera", "fields": {"sortByDepth": true}} ] },
    { "name": "Stall_Canvas", "components": [ {"type": "Canvas", "fields": {"camera": "Stall Camera"}} ] } ] })",
                                               "cams");
  EXPECT_TRUE(report.problems.empty());
  World& w = run.GetWorld();
  const Camera* camera = w.Find("Stall Camera")->GetComponent<Camera>();
  EXPECT_TRUE(camera->sortByDepth);
  const Canvas* canvas = w.Find("Stall_Canvas")->GetComponent<Canvas>();
  EXPECT_EQ(canvas->camera, "Stall Camera");
  // The canvas stores only a name; this checks that the name resolves to the very component found
  // on the node.
  EXPECT_EQ(canvas->BoundCamera(), camera);
}

}  // namespace
}  // namespace tomira::platform
