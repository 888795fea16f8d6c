/*
 * Runs the controls inside a headless engine, from pointer input to the calls and drawing that
 * result. The UiTest cases load a JSON scene whose buttons and slider are bound by name to a
 * recording component, then tap by path or queue raw pointer events and step a frame to have them
 * handled. The ScrollRect cases build their nodes in code and check positions after drags, with
 * and without inertia. Expected coordinates follow from the 640 x 1136 screen, where pointer y
 * grows down while node y grows up.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/scroll.hpp"

#include <cmath>

namespace tomira::platform {
namespace {

// Stands at the receiving end of the scene's bindings. Each method leaves a trace that a test can
// read: a count, the last argument, or the full list of values.
class ReelRoll : public Component {
 public:
  int spins = 0;
  // Starts at -1, which no binding in the scene passes, so a call that never came is told apart
  // from one with a real argument.
  int autoValue = -1;
  // Keeps every value instead of the last one, so a test can also see how many times the slider
  // reported a change.
  std::vector<float> volumes;
  void PushSpinButton() { ++spins; }
  void PushAutoMenu(int value) { autoValue = value; }
  void SetVolume(float v) { volumes.push_back(v); }
};

// A 640 x 1136 screen; the canvas origin is its centre, y up.
constexpr const char* kScene = R"({ "objects": [
  { "name": "System", "components": [ {"type": "ReelRoll"} ] },
  { "name": "GameUI_Canvas_buttons", "components": [ {"type": "Canvas"} ], "children": [
      { "name": "SpinButton", "position": [0, -400, 0], "size": [200, 100],
        "components": [ {"type": "Image"},
                        {"type": "Button", "fields": {"onClick": [ {"target": "System", "method": "PushSpinButton"} ]}} ],
        "children": [ { "name": "Label", "size": [200, 100], "components": [ {"type": "Text", "fields": {"text": "SPIN"}} ] } ] },
      { "name": "Auto", "position": [200, -400, 0], "size": [100, 100],
        "components": [ {"type": "Image"},
                        {"type": "Button", "fields": {"onClick": [ {"target": "System", "method": "PushAutoMenu", "arg": 10} ]}} ] },
      { "name": "Volume", "position": [0, 0, 0], "size": [400, 40],
        "components": [ {"type": "Image"},
                        {"type": "Slider", "fields": {"fillRect": "GameUI_Canvas_buttons/Volume/Fill",
                                                      "onValueChanged": [ {"target": "System", "method": "SetVolume"} ]}} ],
        "children": [ { "name": "Fill", "size": [400, 40], "components": [ {"type": "Image", "fields": {"raycastTarget": false}} ] } ] },
      { "name": "Mute", "position": [0, 200, 0], "size": [80, 80],
        "components": [ {"type": "Image"}, {"type": "Toggle", "fields": {"graphic": "GameUI_Canvas_buttons/Mute/Check"}} ],
        "children": [ { "name": "Check", "components": [ {"type": "Image", "fields": {"raycastTarget": false}} ] } ] }
  ] },
  { "name": "Popup_Canvas", "components": [ {"type": "Canvas", "fields": {"sortingOrder": 5}} ], "active": false, "children": [
      { "name": "Blocker", "size": [640, 1136], "components": [ {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}} ] } ] }
] })";

class UiTest : public ::testing::Test {
 protected:
  // The order matters: the scene text names the type ReelRoll and its methods, so they have to be
  // registered before the text is loaded. The closing step gives the controls one frame to settle
  // before a test looks at them.
  UiTest() {
    World& w = run.GetWorld();
    w.Registry()
        .Register<ReelRoll>("ReelRoll")
        .Method("PushSpinButton", &ReelRoll::PushSpinButton)
        .Method("PushAutoMenu", &ReelRoll::PushAutoMenu)
        .Method("SetVolume", &ReelRoll::SetVolume);
    const SceneLoadReport report = LoadSceneText(w, kScene, "ui");
    EXPECT_TRUE(report.problems.empty()) << (report.problems.empty() ? "" : report.problems.front());
    // Borrowed from the world inside run, so it is valid as long as the System node lives.
    reel = w.Find("System")->GetComponent<ReelRoll>();
    run.Step();
  }
  HeadlessRunner run;
  ReelRoll* reel = nullptr;
};

TEST_F(UiTest, TapByPathClicksTheBoundMethod) {
  EXPECT_TRUE(run.Tap("GameUI_Canvas_buttons/SpinButton"));
  EXPECT_EQ(reel->spins, 1);
  EXPECT_TRUE(run.Tap("GameUI_Canvas_buttons/SpinButton/Label")) << "a tap on a child reaches the button";
  EXPECT_EQ(reel->spins, 2);
  // The number comes from the "arg" field of the binding in the scene, so this covers passing an
  // argument as well as making the call.
  EXPECT_TRUE(run.Tap("GameUI_Canvas_buttons/Auto"));
  EXPECT_EQ(reel->autoValue, 10);
}

// Each case leaves the button usable again before the next one starts, since the spin count has to
// stay 0 all the way through and a leftover block would hide a real click.
TEST_F(UiTest, NoClickWhenNotInteractableHiddenCoveredOrReleasedOutside) {
  auto* button = run.GetWorld().Find("GameUI_Canvas_buttons/SpinButton")->GetComponent<Button>();
  button->SetInteractable(false);
  run.Tap("GameUI_Canvas_buttons/SpinButton");
  EXPECT_EQ(reel->spins, 0);
  // The tint is brought up to date during a frame, so it is read after a step. The scene names no
  // targetGraphic for this button, yet the reference is expected to be filled.
  run.Step();
  EXPECT_EQ(button->targetGraphic->stateTint, button->disabledColor);
  button->SetInteractable(true);

  run.GetWorld().Find("Popup_Canvas")->SetActive(true);  // a higher canvas covers the screen
  run.Tap("GameUI_Canvas_buttons/SpinButton");
  EXPECT_EQ(reel->spins, 0);
  // Hidden again, or the blocker would swallow the presses of the next two cases and they would
  // pass for the wrong reason.
  run.GetWorld().Find("Popup_Canvas")->SetActive(false);

  // Press on the button (centre 320, 968), release far away.
  run.Queue(input::PointerEvent{0, input::PointerPhase::Began, 320, 968});
  // A step between the two events puts press and release in separate frames. The button covers y
  // 918 to 1018, so a release at y 100 is well outside it.
  run.Step();
  run.Queue(input::PointerEvent{0, input::PointerPhase::Ended, 320, 100});
  run.Step();
  EXPECT_EQ(reel->spins, 0);

  // The pointer ends on the button this time, so the phase alone has to prevent the click.
  run.Queue(input::PointerEvent{0, input::PointerPhase::Began, 320, 968});
  run.Step();
  run.Queue(input::PointerEvent{0, input::PointerPhase::Cancelled, 320, 968});
  run.Step();
  EXPECT_EQ(reel->spins, 0);

  // An unknown path has to fail visibly: the tap returns false and the log says why.
  ScopedLogCapture log;
  EXPECT_FALSE(run.Tap("GameUI_Canvas_buttons/Nothing"));
  EXPECT_TRUE(log.Contains("Object not found"));
}

TEST_F(UiTest, SliderFollowsThePointerAndToggleFlips) {
  // The slider spans x 120..520 at y 568.
  run.Queue(input::PointerEvent{0, input::PointerPhase::Began, 220, 568});
  // The press alone already sets the value: (220 - 120) / 400 = 0.25.
  run.Step();
  auto* slider = run.GetWorld().Find("GameUI_Canvas_buttons/Volume")->GetComponent<Slider>();
  EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
  // x 600 lies 80 beyond the right end, which would give (600 - 120) / 400 = 1.2 without the
  // clamp.
  run.Queue(input::PointerEvent{0, input::PointerPhase::Moved, 600, 570});
  run.Step();
  EXPECT_FLOAT_EQ(slider->value, 1.0f) << "clamped at the end";
  run.Queue(input::PointerEvent{0, input::PointerPhase::Ended, 600, 570});
  run.Step();
  // One call for 0.25 and one for 1.0. The release at the same place changes nothing and must not
  // add a third.
  ASSERT_EQ(reel->volumes.size(), 2u);
  EXPECT_FLOAT_EQ(reel->volumes.back(), 1.0f);
  // The fill follows the value, so at 1.0 it is as wide as the whole 400 slider.
  EXPECT_FLOAT_EQ(run.GetWorld().Find("GameUI_Canvas_buttons/Volume/Fill")->transform.size.x, 400.0f);

  auto* toggle = run.GetWorld().Find("GameUI_Canvas_buttons/Mute")->GetComponent<Toggle>();
  Node* check = run.GetWorld().Find("GameUI_Canvas_buttons/Mute/Check");
  // The scene does not mark Check inactive. It is hidden because the toggle, which starts off,
  // controls it.
  EXPECT_FALSE(check->ActiveSelf());
  run.Tap("GameUI_Canvas_buttons/Mute");
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(check->ActiveSelf());
}

TEST_F(UiTest, DrawListShowsCanvasesInSortOrderWithTheirSources) {
  // The popup is inactive in the scene, so it has to be shown and a frame drawn before it can
  // appear in the list.
  run.GetWorld().Find("Popup_Canvas")->SetActive(true);
  run.Step();
  EXPECT_TRUE(run.DrewText("SPIN"));
  const auto spin = run.DrawnBy("GameUI_Canvas_buttons/SpinButton");
  ASSERT_EQ(spin.size(), 2u);  // its image and its label
  const auto& quad = std::get<gfx::TrianglesCommand>(spin[0]->command);
  ASSERT_EQ(quad.vertices.size(), 6u);
  // The first vertex is the top left corner. The centre is at (320, 568 + 400), so half of 200 x
  // 100 away gives 320 - 100 = 220 and 968 - 50 = 918.
  EXPECT_FLOAT_EQ(quad.vertices[0].x, 220.0f);
  EXPECT_FLOAT_EQ(quad.vertices[0].y, 918.0f);
  EXPECT_EQ(SourcePath(run.GetWorld(), run.LastFrame().items.back()), "Popup_Canvas/Blocker") << "the higher canvas draws last";
}

TEST(ScrollRect, DragMovesContentWithinBoundsAndCancelsClicks) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  int clicks = 0, begins = 0, ends = 0;
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& view = canvas.CreateChild("Album");
  view.transform.size = {400, 400};
  view.AddComponent<Image>();
  view.AddComponent<RectClip>();
  auto& scroll = view.AddComponent<ScrollRect>();
  Node& content = view.CreateChild("Content");
  content.transform.size = {400, 400};
  auto& grid = content.AddComponent<GridLayout>();
  grid.cellSize = {200, 200};
  grid.constraintCount = 2;
  // Makes the grid set the height of the content from its rows, replacing the 400 given above.
  // Without it there would be nothing to scroll in a view of the same height.
  grid.fitContent = true;
  for (int i = 0; i < 6; ++i) {
    Node& cell = content.CreateChild("Cell" + std::to_string(i));
    cell.AddComponent<Image>();
    cell.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  }
  scroll.content = &content;
  // Switched off so that the content stays where the drag leaves it and the positions below can be
  // compared closely.
  scroll.inertia = false;
  scroll.onBeginDrag.AddListener([&begins] { ++begins; });
  scroll.onEndDrag.AddListener([&ends] { ++ends; });
  run.Step();
  EXPECT_FLOAT_EQ(content.transform.size.y, 600.0f) << "three rows of 200";
  // Index 3 is row 1, column 1 when counted from zero. Two columns of 200 have their centres at x
  // -100 and 100, and three rows have theirs at y 200, 0 and -200.
  EXPECT_EQ(content.FindChild("Cell3")->transform.position, (Vec3{100, 0, 0})) << "second row, second column";
  // The content is 600 high in a view of 400, so it can move 100 either way from the centre. With
  // its top edge on the view's top edge, its centre is at 200 - 300 = -100.
  scroll.SetNormalizedPosition({0, 1});  // top shown
  EXPECT_FLOAT_EQ(content.transform.position.y, -100.0f);

  run.Tap("Canvas/Album/Content/Cell0");
  EXPECT_EQ(clicks, 1);

  ASSERT_TRUE(run.Drag("Canvas/Album/Content/Cell0", {0, -60}, 6));  // upwards on screen: content moves up
  EXPECT_EQ(clicks, 1) << "a drag is not a click";
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  // The start at -100 plus 60 upwards gives -40.
  EXPECT_NEAR(content.transform.position.y, -40.0f, 1e-3f);
  // Far more than the room left: -40 + 500 would be 460, and the limit is 100. At that limit the
  // bottom is shown, which is normalized y 0.
  run.Drag("Canvas/Album", {0, -500}, 5);
  EXPECT_FLOAT_EQ(content.transform.position.y, 100.0f) << "kept inside the view";
  EXPECT_NEAR(scroll.NormalizedPosition().y, 0.0f, 1e-5f);
}

// A page flipper as the game derives one: snaps to whole pages on release.
class PageFlip : public ScrollRect {
 public:
  // Used as a divisor on release, so it must not be zero.
  float pageWidth = 100.0f;
  int page = 0;
  // The base class goes first so that it finishes its own handling of the release. StopMovement
  // then drops the speed left over from the drag, which would otherwise carry the content off the
  // page it is set to here. The content must be set and alive, as it is used without a check.
  void OnEndDrag(const PointerEventData& e) override {
    ScrollRect::OnEndDrag(e);
    StopMovement();
    // Rounds to the nearest page, with halves going away from zero: 140 / 100 = 1.4 gives page 1,
    // and -150 / 100 = -1.5 gives -2. The page is not limited to a range.
    page = static_cast<int>(std::lround(content->transform.position.x / pageWidth));
    content->transform.position.x = static_cast<float>(page) * pageWidth;
  }
};

TEST(ScrollRect, InertiaGlidesAndDerivedViewsTakeOverTheRelease) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& view = canvas.CreateChild("View");
  view.transform.size = {100, 100};
  view.AddComponent<Image>();
  Node& content = view.CreateChild("Content");
  content.transform.size = {400, 100};
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = true;
  scroll.vertical = false;
  // Without bounds, the glide ends by slowing down and not by meeting an edge.
  scroll.movementType = MovementType::Unrestricted;
  run.Step();
  run.Drag("Canvas/View", {40, 0}, 4);
  // Taken before any further frame runs, as the reference point for the glide.
  const float released = content.transform.position.x;
  run.StepFrames(5);
  EXPECT_GT(content.transform.position.x, released) << "glides on after the release";
  // The comparison with zero is exact, so the speed has to be set to zero at some point and not
  // just shrink for ever.
  run.StepFrames(300);
  EXPECT_EQ(scroll.velocity, (Vec2{0, 0})) << "and comes to rest";

  Node& view2 = canvas.CreateChild("Pages");
  view2.transform.size = {100, 100};
  // Moved up by 300 so that it does not overlap the first view, which is still there and would
  // compete for the drag.
  view2.transform.position = {0, 300, 0};
  view2.AddComponent<Image>();
  Node& pages = view2.CreateChild("Content");
  auto& flip = view2.AddComponent<PageFlip>();
  flip.content = &pages;
  flip.horizontal = true;
  flip.movementType = MovementType::Unrestricted;
  run.Step();
  run.Drag("Canvas/Pages", {140, 0}, 7);
  EXPECT_EQ(flip.page, 1);
  EXPECT_FLOAT_EQ(pages.transform.position.x, 100.0f);
  // A snap that left some speed behind would show up within these frames.
  run.StepFrames(10);
  EXPECT_FLOAT_EQ(pages.transform.position.x, 100.0f) << "no glide after the snap";
}

}  // namespace
}  // namespace tomira::platform
