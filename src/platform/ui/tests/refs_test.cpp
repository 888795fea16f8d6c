// What each kind of cross-object reference of the controls does when its
// target is destroyed: it reads as none, says so once, and nothing touches
// freed memory (these run under AddressSanitizer).
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/scroll.hpp"

namespace tomira::platform {
namespace {

// The search resumes one character after each match, so overlapping matches count too. The tests
// compare against exactly 1, which a plain contains check could not do.
std::size_t Count(const std::string& text, std::string_view fragment) {
  std::size_t n = 0;
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// References are written as node paths. Each target is a node of its own, so a test can destroy it
// while the control that names it lives on. L10 starts on, and it is the one toggle with a check
// mark.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Canvas", "components": [ {"type": "Canvas"} ], "children": [
      { "name": "Lines", "components": [ {"type": "ToggleGroup"} ] },
      { "name": "L10", "position": [-200, 0, 0], "size": [80, 80],
        "components": [ {"type": "Image"}, {"type": "Toggle", "fields": {"group": "Canvas/Lines", "isOn": true,
                                                                         "graphic": "Canvas/L10/Check"}} ],
        "children": [ { "name": "Check", "components": [ {"type": "Image", "fields": {"raycastTarget": false}} ] } ] },
      { "name": "L20", "position": [0, 0, 0], "size": [80, 80],
        "components": [ {"type": "Image"}, {"type": "Toggle", "fields": {"group": "Canvas/Lines"}} ] },
      { "name": "L30", "position": [200, 0, 0], "size": [80, 80],
        "components": [ {"type": "Image"}, {"type": "Toggle", "fields": {"group": "Canvas/Lines"}} ] },
      { "name": "Spin", "position": [0, -300, 0], "size": [200, 100],
        "components": [ {"type": "Button", "fields": {"targetGraphic": "Canvas/Spin/Face"}} ],
        "children": [ { "name": "Face", "size": [200, 100], "components": [ {"type": "Image"} ] } ] },
      { "name": "Volume", "position": [0, 300, 0], "size": [400, 40],
        "components": [ {"type": "Image"}, {"type": "Slider", "fields": {"fillRect": "Canvas/Volume/Fill",
                                                                         "handleRect": "Canvas/Volume/Handle"}} ],
        "children": [ { "name": "Fill", "size": [400, 40] }, { "name": "Handle", "size": [20, 40] } ] },
      { "name": "List", "position": [0, 100, 0], "size": [300, 150],
        "components": [ {"type": "Image"}, {"type": "ScrollRect", "fields": {"content": "Canvas/List/Content"}} ],
        "children": [ { "name": "Content", "size": [300, 600] } ] }
  ] }
] })";

class RefsTest : public ::testing::Test {
 protected:
  // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
  // cannot be used in a constructor. A failed load is reported here and the test body still runs.
  RefsTest() {
    const SceneLoadReport report = LoadSceneText(run.GetWorld(), kScene, "refs");
    EXPECT_TRUE(report.problems.empty()) << (report.problems.empty() ? "" : report.problems.front());
    run.Step();
  }
  // Nothing is checked on the way, so the path must name a live node that has a Toggle. The
  // reference must not be kept across a Destroy of that node.
  Toggle& ToggleAt(std::string_view path) { return *run.GetWorld().Find(path)->GetComponent<Toggle>(); }
  // The frame run after the request lets the world and the controls react, so callers check the
  // state that follows. The path must exist, since the result of Find is dereferenced.
  void Destroy(std::string_view path) {
    run.GetWorld().Destroy(*run.GetWorld().Find(path));
    run.Step();
  }
  HeadlessRunner run;
};

TEST_F(RefsTest, ADestroyedToggleLeavesItsGroupAndTheOthersStillSwitch) {
  ToggleGroup& group = *run.GetWorld().Find("Canvas/Lines")->GetComponent<ToggleGroup>();
  // Confirms that all three toggles joined, so the later count of 2 can be put down to L10
  // leaving.
  ASSERT_EQ(group.toggles.size(), 3u);
  Destroy("Canvas/L10");  // the one that is on
  EXPECT_EQ(group.toggles.size(), 2u);
  ASSERT_TRUE(run.Tap("Canvas/L20"));
  EXPECT_TRUE(ToggleAt("Canvas/L20").isOn);
  ASSERT_TRUE(run.Tap("Canvas/L30"));
  EXPECT_TRUE(ToggleAt("Canvas/L30").isOn);
  // The group still allows one toggle at a time: switching L30 on must have switched L20 off.
  EXPECT_FALSE(ToggleAt("Canvas/L20").isOn);
}

TEST_F(RefsTest, AGroupMemberDestroyedWithoutLeavingReadsAsNone) {
  // A member put in the list by code, then freed while the group went on.
  ToggleGroup& group = *run.GetWorld().Find("Canvas/Lines")->GetComponent<ToggleGroup>();
  Node& extra = run.GetWorld().Find("Canvas")->CreateChild("Extra");
  // The group field of this toggle is never set, so the toggle has no link back to the list it is
  // put in. That is how a dead entry can stay behind.
  Toggle& loose = extra.AddComponent<Toggle>();
  loose.isOn = true;
  group.toggles.emplace_back(&loose);
  Destroy("Canvas/Extra");
  // Opened after the destruction, so the one line counted below comes from the tap, when the group
  // goes through its members.
  ScopedLogCapture log;
  ASSERT_TRUE(run.Tap("Canvas/L20"));
  EXPECT_TRUE(ToggleAt("Canvas/L20").isOn);
  // Three toggles from the scene plus the added one make 4, and the tap brings the list back to 3.
  EXPECT_EQ(group.toggles.size(), 3u) << "the dead member is dropped";
  EXPECT_EQ(Count(log.Text(), "reads as none"), 1u) << log.Text();
}

TEST_F(RefsTest, AToggleWhoseGroupOrCheckMarkIsGoneStillToggles) {
  Destroy("Canvas/Lines");
  Destroy("Canvas/L10/Check");
  ScopedLogCapture log;
  ASSERT_TRUE(run.Tap("Canvas/L10"));
  // L10 was loaded as on, so the first tap switches it off and the second switches it on again.
  EXPECT_FALSE(ToggleAt("Canvas/L10").isOn) << "without its group a toggle may switch off";
  ASSERT_TRUE(run.Tap("Canvas/L10"));
  EXPECT_TRUE(ToggleAt("Canvas/L10").isOn);
  // Two taps use both dead references twice, yet each may be reported once. The two fragments
  // differ so that one report cannot stand in for the other.
  EXPECT_EQ(Count(log.Text(), "Lines.ToggleGroup reads as none"), 1u) << log.Text();
  EXPECT_EQ(Count(log.Text(), "Check reads as none"), 1u) << log.Text();
}

TEST_F(RefsTest, AButtonWithoutItsTargetGraphicStillClicks) {
  Button& spin = *run.GetWorld().Find("Canvas/Spin")->GetComponent<Button>();
  int clicks = 0;
  spin.onClick.AddListener([&] { ++clicks; });
  Image& face = *run.GetWorld().Find("Canvas/Spin/Face")->GetComponent<Image>();
  EXPECT_EQ(spin.targetGraphic.Get(), &face);
  // Opened before the destruction, because the frame inside Destroy may already be the one that
  // reports the lost target.
  ScopedLogCapture log;
  Destroy("Canvas/Spin/Face");
  run.StepFrames(5);  // LateUpdate tints the target every frame
  // Called directly instead of through a tap: Spin itself has a Button and no Image, and Face held
  // the only one.
  spin.Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(spin.targetGraphic.Get(), nullptr);
  EXPECT_EQ(Count(log.Text(), "reads as none"), 1u) << log.Text();
}

TEST_F(RefsTest, ASliderWithoutItsFillAndHandleStillTakesValues) {
  Slider& volume = *run.GetWorld().Find("Canvas/Volume")->GetComponent<Slider>();
  Destroy("Canvas/Volume/Fill");
  Destroy("Canvas/Volume/Handle");
  volume.SetValue(0.75f);
  EXPECT_FLOAT_EQ(volume.value, 0.75f);
  EXPECT_EQ(volume.fillRect.Get(), nullptr);
}

TEST_F(RefsTest, AScrollViewWhoseContentIsGoneIgnoresDragsAndGlides) {
  ScrollRect& list = *run.GetWorld().Find("Canvas/List")->GetComponent<ScrollRect>();
  // A first drag with the content alive shows that the view really scrolls, so the later checks do
  // not pass merely because dragging never worked.
  ASSERT_TRUE(run.Drag("Canvas/List", {0, -60}, 3));
  EXPECT_NE(run.GetWorld().Find("Canvas/List/Content")->transform.position.y, 0.0f);
  // Set by hand so that a glide is still under way when the content disappears.
  list.velocity = {0, 500};
  Destroy("Canvas/List/Content");
  run.StepFrames(3);
  EXPECT_TRUE(run.Drag("Canvas/List", {0, 60}, 3));
  // With no content to measure, the position falls back to zero.
  EXPECT_EQ(list.NormalizedPosition(), (Vec2{}));
}

}  // namespace
}  // namespace tomira::platform
