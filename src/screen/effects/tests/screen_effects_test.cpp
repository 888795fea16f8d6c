// The slot screen's picture effects on small scenes, headless.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/effects/screen_effects.hpp"

namespace tomira {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;

// The screen centre is (568, 320), which the tap test relies on for its expected positions.
HeadlessConfig Landscape() { return HeadlessConfig{.designWidth = 1136, .designHeight = 640}; }

// Fill is called directly after each size change, so the result doesn't depend on a further frame.
// The camera sits off the origin, which tells following the camera apart from merely resetting the
// position to zero.
TEST(GameBackGround, CoversTheCameraViewAtAnyScreenShapeAndSkipsZeroSizes) {
  HeadlessRunner run(Landscape());
  RegisterScreenEffects(run.GetWorld().Registry());
  ASSERT_TRUE(run.LoadSceneText(R"({"objects": [
    {"name": "BgCamera", "position": [10, 20, -10], "components": [
      {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 320}}]},
    {"name": "Bg", "size": [1000, 500], "components": [
      {"type": "Image"}, {"type": "GameBackGround", "fields": {"backgroundCamera": "BgCamera"}}]}]})"));
  run.Step();
  platform::World& w = run.GetWorld();
  platform::Node& bg = *w.Find("Bg");
  GameBackGround& fill = *bg.GetComponent<GameBackGround>();
  struct Case {
    int width, height;
    float scale;
  };
  // 640 units tall: a 1136-wide screen is covered by height (640 / 500),
  // a 2000-wide one by width (2000 / 1000).
  for (const Case c : {Case{1136, 640, 1.28f}, Case{2000, 640, 2.0f}, Case{640, 640, 1.28f}}) {
    w.SetScreenSize(c.width, c.height);
    ASSERT_TRUE(fill.Fill());
    EXPECT_FLOAT_EQ(bg.transform.scale.x, c.scale) << c.width;
    EXPECT_FLOAT_EQ(bg.transform.position.x, 10.0f);
    EXPECT_FLOAT_EQ(bg.transform.position.y, 20.0f);
    EXPECT_FLOAT_EQ(bg.transform.position.z, 0.0f);
  }
  // Puts back a shape with the known scale 1.28, so the check after the failed Fill can tell an
  // untouched scale from a recomputed one.
  w.SetScreenSize(1136, 640);
  ASSERT_TRUE(fill.Fill());
  bg.transform.size = {0.0f, 500.0f};
  EXPECT_FALSE(fill.Fill()) << "a picture without a size: nothing to divide by";
  EXPECT_FLOAT_EQ(bg.transform.scale.x, 1.28f) << "left as it was";
}

TEST(GifTextureScript, AdvancesAboutEveryFrameTimeAndWraps) {
  HeadlessRunner run(Landscape());
  platform::Node& node = run.GetWorld().CreateNode("Gif");
  node.AddComponent<platform::Image>();
  GifTextureScript& gif = node.AddComponent<GifTextureScript>();
  // Three default sprites are enough, because the test reads the frame number and not the picture.
  gif.textures.resize(3);
  gif.changeFrameSecond = 0.1f;
  std::vector<int> frames;
  for (int i = 0; i < 60; ++i) {
    run.Step();
    // Records a frame number when it differs from the last one, so the list holds the order of
    // pictures and not how long they stayed.
    if (frames.empty() || frames.back() != gif.FrameNum()) frames.push_back(gif.FrameNum());
  }
  // About one step per 0.1 s (7 frames of 1/60 s): 0 1 2 0 1 2 0 1 2
  ASSERT_GE(frames.size(), 8u);
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], static_cast<int>(i % 3));
  gif.textures.clear();
  run.StepFrames(10);  // an empty list changes nothing
}

TEST(BgUVScroll, ScrollsTheTextureByItsSpeed) {
  HeadlessRunner run(Landscape());
  platform::Node& node = run.GetWorld().CreateNode("Sky");
  platform::Image& image = node.AddComponent<platform::Image>();
  // The image starts without a material set by the test, so the check for a non-null one below
  // covers its creation in Update.
  node.AddComponent<BgUVScroll>().offsetSpeed = 0.5f;
  run.StepSeconds(1.0);
  ASSERT_NE(image.material, nullptr);
  EXPECT_NEAR(image.material->textureOffset.x, 0.5f, 0.02f);
  run.StepSeconds(1.0);
  const float x = image.material->textureOffset.x;
  // After two seconds at 0.5 the sum is close to 1, and rounding may leave it just below 1 or just
  // past the wrap near 0. Taking the distance to the nearer end accepts both.
  EXPECT_LT(std::min(x, 1.0f - x), 0.02f) << "wraps at one texture width";
  EXPECT_LT(x, 1.0f);
}

// Two canvases carry the component, each with its own effect child, so one load is enough to
// exercise the removal of the second. TapCanvas comes first and is the one expected to stay.
constexpr const char* kTapScene = R"({"objects": [
  {"name": "TapCanvas", "components": [{"type": "Canvas"},
    {"type": "TapEffectCanvas", "fields": {"effect": "TapCanvas/Effect"}}],
   "children": [{"name": "Effect", "size": [40, 40], "components": [{"type": "Image"}]}]},
  {"name": "Other", "components": [{"type": "Canvas"},
    {"type": "TapEffectCanvas", "fields": {"effect": "Other/Effect"}}],
   "children": [{"name": "Effect", "size": [40, 40], "components": [{"type": "Image"}]}]}]})";

TEST(TapEffectCanvas, OneForTheRunACopyAtEachTouchGoneSoonAfterAndKeptAcrossScenes) {
  HeadlessRunner run(Landscape());
  RegisterScreenEffects(run.GetWorld().Registry());
  ASSERT_TRUE(run.LoadSceneText(kTapScene));
  run.Step();
  platform::World& w = run.GetWorld();
  ASSERT_EQ(w.Find("Other"), nullptr) << "the second tap effect removed itself";
  platform::Node& canvas = *w.Find("TapCanvas");
  TapEffectCanvas& tap = *canvas.GetComponent<TapEffectCanvas>();
  // The tap is 100 right of the centre and 50 above it, since screen y runs down. On the canvas
  // that becomes (100, 50).
  run.TapAt({568.0f + 100.0f, 320.0f - 50.0f});
  EXPECT_EQ(tap.Shown(), 1);
  // The two children are the hidden original at index 0 and the copy at index 1.
  ASSERT_EQ(canvas.ChildCount(), 2);
  const platform::Node* copy = canvas.Child(1);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_FLOAT_EQ(copy->transform.position.x, 100.0f);
  EXPECT_FLOAT_EQ(copy->transform.position.y, 50.0f);
  run.StepSeconds(0.5);
  EXPECT_EQ(canvas.ChildCount(), 1) << "the copy is gone after 0.4 s";

  // Loading the same scene again brings a second TapCanvas and Other. Comparing addresses proves
  // that the first canvas survived and that the newcomer did not take its place.
  ASSERT_TRUE(run.LoadSceneText(kTapScene, "next"));
  run.Step();
  ASSERT_EQ(w.Find("TapCanvas"), &canvas) << "kept across the scene change";
  EXPECT_EQ(w.Find("Other"), nullptr);
  run.TapAt({10.0f, 10.0f});
  // The count goes on from 1, so the kept component still holds its state after the change.
  EXPECT_EQ(tap.Shown(), 2);
}

}  // namespace
}  // namespace tomira
