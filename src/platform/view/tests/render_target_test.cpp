#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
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
  cam.targetTexture = 42;
  Node& target = w.CreateNode("Target");
  target.transform.size = {2, 2};
  target.AddComponent<Image>();
  run.StepFrames(1);
  const auto& items = run.LastFrame().items;
  ASSERT_EQ(items.size(), 4u);
  const auto* begin = std::get_if<gfx::TargetCommand>(&items[0].command);
  ASSERT_NE(begin, nullptr);
  EXPECT_EQ(begin->target, 42u);
  EXPECT_TRUE(std::holds_alternative<gfx::ClearCommand>(items[1].command));
  EXPECT_TRUE(std::holds_alternative<gfx::TrianglesCommand>(items[2].command));
  const auto* end = std::get_if<gfx::TargetCommand>(&items[3].command);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->target, gfx::kNoTexture) << "back to the screen after the camera";
}

TEST(Render, AGlowingGroupLendsItsGlowToWhatIsDrawnBelowIt) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& title = w.CreateNode("Title", &canvas);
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

}  // namespace
}  // namespace tomira::platform
