/*
 * Checks what cameras with a target texture and glowing groups or materials leave in the draw list
 * of one headless frame. A target camera wraps its pass in two TargetCommands, one switching to
 * the texture and one back to the screen, and the tests find out what is drawn by looking between
 * or after them. The glow tests read the value carried by the triangles of an object, always next
 * to a plain object that must stay at 0.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {
namespace {

TEST(Render, ACameraWithATargetDrawsBetweenTargetSwitches) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& camNode = w.CreateNode("Stall Camera");
  camNode.transform.position = {0, 0, 10};
  auto& cam = camNode.AddComponent<Camera>();
  // Only a handle to follow: the test expects the same number in the TargetCommand and uses no
  // real texture.
  cam.targetTexture = 42;
  Node& target = w.CreateNode("Target");
  target.transform.size = {2, 2};
  target.AddComponent<Image>();
  run.StepFrames(1);
  const auto& items = run.LastFrame().items;
  // The exact count makes the fixed indexes below valid and rules out stray items: switch, clear,
  // image, switch back.
  ASSERT_EQ(items.size(), 4u);
  const auto* begin = std::get_if<gfx::TargetCommand>(&items[0].command);
  // get_if gives null when the item holds another kind of command, so this has to stop the test
  // before the pointer is used.
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->target, 42u);
  EXPECT_TRUE(std::holds_alternative<gfx::ClearCommand>(items[1].command));
  EXPECT_TRUE(std::holds_alternative<gfx::TrianglesCommand>(items[2].command));
  const auto* end = std::get_if<gfx::TargetCommand>(&items[3].command);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->target, gfx::kNoTexture) << "back to the screen after the camera";
}

TEST(Render, ACanvasBoundToATargetCameraDrawsIntoTheTarget) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& camNode = w.CreateNode("Stall Camera");
  camNode.AddComponent<Camera>().targetTexture = 42;
  Node& bound = w.CreateNode("Stall_Canvas");
  bound.AddComponent<Canvas>().camera = "Stall Camera";
  w.CreateNode("Sign", &bound).transform.size = {50, 20};
  w.Find("Stall_Canvas/Sign")->AddComponent<Image>();
  Node& free = w.CreateNode("Free_Canvas");
  free.AddComponent<Canvas>();
  w.CreateNode("Label", &free).transform.size = {50, 20};
  w.Find("Free_Canvas/Label")->AddComponent<Image>();
  run.StepFrames(1);
  const auto& items = run.LastFrame().items;
  // Signed, so that -1 can mean "not found". A missing label needs no assertion of its own: with
  // end at 0 or more, -1 fails the final comparison.
  std::ptrdiff_t sign = -1, label = -1, end = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string path = SourcePath(w, items[i]);
    if (path == "Stall_Canvas/Sign") sign = static_cast<std::ptrdiff_t>(i);
    if (path == "Free_Canvas/Label") label = static_cast<std::ptrdiff_t>(i);
    // A switch to kNoTexture marks the return to the screen. With a single target camera in the
    // scene it gives the end of that camera's pass.
    if (const auto* t = std::get_if<gfx::TargetCommand>(&items[i].command); t != nullptr && t->target == gfx::kNoTexture)
      end = static_cast<std::ptrdiff_t>(i);
  }
  ASSERT_GE(sign, 0);
  ASSERT_GE(end, 0);
  EXPECT_LT(sign, end) << "the bound canvas lands in the camera's target";
  EXPECT_GT(label, end) << "an unbound canvas stays on the screen";
}

TEST(Render, AGlowingGroupLendsItsGlowToWhatIsDrawnBelowIt) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& title = w.CreateNode("Title", &canvas);
  // The glow sits on the parent, which has no drawable itself; "Word" must pick it up from there,
  // while its uncle "Plain" lies outside the group.
  title.AddComponent<CanvasGroup>().glow = 0.8f;
  Node& word = w.CreateNode("Word", &title);
  word.transform.size = {100, 40};
  word.AddComponent<Image>();
  Node& plain = w.CreateNode("Plain", &canvas);
  plain.transform.size = {100, 40};
  plain.AddComponent<Image>();
  run.StepFrames(1);
  EXPECT_FLOAT_EQ(std::get<gfx::TrianglesCommand>(run.DrawnBy("Canvas/Title/Word").at(0)->command).glow, 0.8f);
  EXPECT_FLOAT_EQ(std::get<gfx::TrianglesCommand>(run.DrawnBy("Canvas/Plain").at(0)->command).glow, 0.0f);
}

// Loads two materials, of which "bad" has a negative glow. That must be reported as a problem
// without keeping "lamp" from loading and being used.
TEST(Render, AGlowingMaterialGlowsWhereverItIsUsed) {
  HeadlessRunner run;
  const SceneLoadReport report = LoadSceneText(run.GetWorld(), R"({
    "materials": { "lamp": { "glow": 0.6, "blend": "screen" }, "bad": { "glow": -1 } },
    "objects": [ { "name": "Canvas", "components": [ {"type": "Canvas"} ], "children": [
      { "name": "Lamp", "size": [10, 10], "components": [ {"type": "Image", "fields": {"material": "lamp"}} ] },
      { "name": "Plain", "size": [10, 10], "components": [ {"type": "Image"} ] } ] } ] })",
                                               "lamps");
  // Asserted, not just expected, because the next line reads the first entry.
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("glow"), std::string::npos) << report.problems[0];
  run.StepFrames(1);
  const auto& lamp = std::get<gfx::TrianglesCommand>(run.DrawnBy("Canvas/Lamp").at(0)->command);
  EXPECT_FLOAT_EQ(lamp.glow, 0.6f);
  EXPECT_EQ(lamp.blend, gfx::BlendMode::Screen);
  EXPECT_FLOAT_EQ(std::get<gfx::TrianglesCommand>(run.DrawnBy("Canvas/Plain").at(0)->command).glow, 0.0f)
      << "the next drawable does not inherit it";
}

}  // namespace
}  // namespace tomira::platform
