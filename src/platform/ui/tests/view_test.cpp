/*
 * Checks cameras, the frame's draw list, the picture cache and resource paths. The rendering cases
 * build a small world in code, step a frame and read the recorded commands back by source path, so
 * no pixels are compared. The camera case compares projection results with values worked out from
 * the 640 x 1136 screen. The last two cases check how missing, broken or refused files are
 * answered.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

TEST(Camera, WorldToScreenAndBackAgree) {
  HeadlessRunner run;  // 640 x 1136
  World& w = run.GetWorld();
  Node& camNode = w.CreateNode("Main Camera");
  camNode.transform.position = {0, 0, 10};
  auto& cam = camNode.AddComponent<Camera>();
  struct Case {
    bool ortho;
    Vec3 world;
  };
  // Covers both projections, with points at different depths. The camera stands at z 10, so the
  // point at z -5 comes back with a screen z of 15, and that distance is what lets the way back
  // find the same point.
  for (const Case c : {Case{false, {1, 2, 0}}, Case{false, {-3, 0.5f, -5}}, Case{true, {1, 2, 0}}, Case{true, {-2, -4, 3}}}) {
    cam.orthographic = c.ortho;
    const Vec3 s = cam.WorldToScreenPoint(c.world);
    const Vec3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
    EXPECT_NEAR(back.z, c.world.z, 1e-3f);
  }
  cam.orthographic = true;
  cam.orthographicSize = 5.0f;
  const Vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 320.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 568.0f, 1e-3f);
  // Screen z is the distance in front of the camera, here from z 10 to z 0, and not a depth value
  // between fixed limits.
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  const Vec3 top = cam.WorldToScreenPoint({0, 5, 0});
  EXPECT_NEAR(top.y, 0.0f, 1e-3f) << "orthographic size is half the height; screen y grows down";

  cam.viewport = {0.05625f, 0.0f, 0.8875f, 1.0f};  // bars left and right
  const gfx::Rect r = cam.PixelRect();
  // 0.05625 x 640 = 36 and 0.8875 x 640 = 568. The middle of that strip is 36 + 284 = 320, so the
  // world origin stays in the middle of the screen.
  EXPECT_NEAR(r.x, 36.0f, 1e-3f);
  EXPECT_NEAR(r.w, 568.0f, 1e-3f);
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 0}).x, 320.0f, 1e-3f);
}

TEST(Render, CamerasByDepthClearAndCullByLayer) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& back = w.CreateNode("BackCam");
  back.transform.position = {0, 0, 10};
  auto& backCam = back.AddComponent<Camera>();
  // Lower than the front camera's depth, so this camera draws first although neither position nor
  // creation order is what decides it.
  backCam.depth = -1;
  backCam.backgroundColor = {0, 0, 1, 1};
  Node& front = w.CreateNode("FrontCam");
  front.transform.position = {0, 0, 10};
  auto& frontCam = front.AddComponent<Camera>();
  frontCam.clearFlags = CameraClear::DepthOnly;
  frontCam.cullingMask = 1 << 5;
  Node& reel = w.CreateNode("Reel");
  reel.transform.size = {2, 2};
  reel.AddComponent<Image>();
  Node& effect = w.CreateNode("Effect");
  effect.layer = 5;
  effect.transform.size = {1, 1};
  effect.AddComponent<Image>();
  run.Step();
  const auto& items = run.LastFrame().items;
  // The back camera gives a clear, Reel and Effect, and the front camera adds Effect a second
  // time. DepthOnly adds no clear command of its own.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(SourcePath(w, items[0]), "BackCam");
  EXPECT_TRUE(std::holds_alternative<gfx::ClearCommand>(items[0].command));
  EXPECT_EQ(SourcePath(w, items[1]), "Reel");
  EXPECT_EQ(SourcePath(w, items[2]), "Effect");
  EXPECT_EQ(SourcePath(w, items[3]), "Effect") << "the front camera sees layer 5 only";
}

TEST(Render, ClipsAndWorldSpaceText) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& mask = canvas.CreateChild("Mask");
  mask.transform.size = {100, 100};
  mask.AddComponent<RectClip>();
  Node& inside = mask.CreateChild("Picture");
  // Larger than the mask on all sides, so the clip checked below can only have come from the mask.
  inside.transform.size = {300, 300};
  inside.AddComponent<Image>();

  Node& camNode = w.CreateNode("Cam");
  camNode.transform.position = {0, 0, 10};
  auto& cam = camNode.AddComponent<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 568.0f;  // one world unit = one design pixel
  // The parent has no components, so this also shows that the walk passes through plain nodes.
  Node& label = w.CreateNode("Stall").CreateChild("Score");
  label.transform.size = {200, 50};
  label.transform.scale = {2, 2, 2};
  auto& text = label.AddComponent<Text>();
  text.text = "1000";
  text.fontSize = 20;
  run.Step();
  const auto pic = run.DrawnBy("Canvas/Mask/Picture");
  ASSERT_EQ(pic.size(), 1u);
  const auto& tri = std::get<gfx::TrianglesCommand>(pic[0]->command);
  ASSERT_TRUE(tri.clip.has_value());
  // The mask is 100 wide and centred on the screen: 320 - 50 = 270 and 568 - 50 = 518.
  EXPECT_EQ(*tri.clip, (gfx::Rect{270, 518, 100, 100}));
  const auto score = run.DrawnBy("Stall/Score");
  ASSERT_EQ(score.size(), 1u);
  const auto& t = std::get<gfx::TextCommand>(score[0]->command);
  // A scale of 2 at one pixel per unit turns font size 20 into 40 and box width 200 into 400.
  EXPECT_NEAR(t.fontSize, 40.0f, 1e-3f) << "scaled with its projection";
  EXPECT_NEAR(t.box.w, 400.0f, 1e-2f);
}

TEST(Render, ObjectsMovedOrAddedLaterAreDrawnWhereTheyNowAre) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& plain = canvas.CreateChild("Plain");
  Node& loose = w.CreateNode("Loose");
  loose.transform.size = {10, 10};
  loose.AddComponent<Image>();
  run.Step();
  EXPECT_TRUE(run.DrawnBy("Loose").empty()) << "world space without a camera draws nothing";
  // Moving the node under the canvas is enough to have it drawn, though Plain held nothing
  // drawable until now. The roles stored for a subtree have to follow such a change.
  loose.SetParent(&plain);
  run.Step();
  EXPECT_EQ(run.DrawnBy("Canvas/Plain/Loose").size(), 1u);
  plain.CreateChild("Late").AddComponent<Text>().text = "late";
  run.Step();
  EXPECT_TRUE(run.DrewText("late"));
  w.Destroy(loose);
  run.Step();
  EXPECT_TRUE(run.DrawnBy("Canvas/Plain/Loose").empty());
}

TEST(Pictures, MissingOrBrokenPicturesGiveAPlaceholderAndOneLogLine) {
  // Declared before the runner, which is given a pointer to it, so that it is destroyed after the
  // runner.
  MemoryResources files;
  files.PutText("pics/broken.png", "not a png");
  HeadlessConfig config;
  config.resources = &files;
  HeadlessRunner run(config);
  PictureCache& pictures = run.GetEngine().Pictures();
  for (const char* path : {"pics/missing", "pics/broken.png"}) {
    ScopedLogCapture log;
    const Sprite s = pictures.Load(path);
    EXPECT_TRUE(s.placeholder) << path;
    EXPECT_TRUE(s.Valid()) << path;
    EXPECT_FALSE(log.Text().empty()) << path;
    // A second capture separates the repeated load from the first one, so an empty text proves
    // that the cached placeholder was returned without another report.
    ScopedLogCapture again;
    EXPECT_EQ(pictures.Load(path).texture, s.texture);
    EXPECT_EQ(again.Text(), "") << "reported once per path";
  }
}

TEST(Resources, UnsafePathsAreRefused) {
  // Each entry breaks one rule: empty, absolute, a step to the parent, an empty or single-dot
  // part, a drive letter, a backslash, a trailing slash.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "a/./b", "C:/x", "a\\b", "a/"}) {
    EXPECT_FALSE(IsSafeResourcePath(bad)) << bad;
  }
  for (const char* good : {"a", "scenes/title.json", "pics/a.b.png"}) EXPECT_TRUE(IsSafeResourcePath(good)) << good;
  const DirectoryResources dir(".");
  // Read refuses the path by itself, without the caller having to check it first.
  EXPECT_FALSE(dir.Read("../etc/passwd").has_value());
}

}  // namespace
}  // namespace tomira::platform
