/*
 * Drives an Animator through a headless world and checks its state, pose and events after a known
 * number of frames. The fixture loads a scene in which Base carries the Animator and a Listener,
 * and its child Logo carries the animated Image. A step lasts 1/60 s, so frame counts convert
 * directly to clip times. The last test needs no world: it parses a faulty controller and counts
 * what is kept and what is reported.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira::platform {
namespace {

// In: 1 s, moves "Logo" up and fades it in, fires "Arrived" at 0.5 s.
// Out: 0.5 s, entered by trigger "Out" from In; Loop entered when
// "Pattern" equals 2 (from any state); Out returns to In after its end.
constexpr const char* kController = R"({
  "parameters": [ {"name": "Out", "type": "trigger"},
                  {"name": "Pattern", "type": "int"},
                  {"name": "Speed", "type": "float", "default": 1} ],
  "defaultState": "In",
  "states": [ {"name": "In", "clip": "in", "speedParameter": "Speed"},
              {"name": "Out", "clip": "out"},
              {"name": "Loop", "clip": "loop"} ],
  "transitions": [ {"from": "In", "to": "Out", "conditions": [ {"parameter": "Out", "mode": "if"} ]},
                   {"from": "Any", "to": "Loop", "conditions": [ {"parameter": "Pattern", "mode": "equals", "threshold": 2} ]},
                   {"from": "Out", "to": "In", "hasExitTime": true, "exitTime": 1} ],
  "clips": {
    "in": { "length": 1, "curves": [ {"path": "Logo", "property": "position.y", "keys": [[0, -100], [1, 0]]},
                                     {"path": "Logo", "property": "alpha", "keys": [[0, 0], [1, 1]]},
                                     {"path": "Logo", "property": "active", "keys": [[0, 1]]} ],
            "events": [ {"time": 0.5, "function": "Arrived", "arg": 3} ] },
    "out": { "length": 0.5, "curves": [ {"path": "Logo", "property": "active", "keys": [[0, 1], [0.25, 0]]} ] },
    "loop": { "length": 0.5, "loop": true, "curves": [ {"path": "", "property": "rotation.z", "keys": [[0, 0], [0.5, 180]]} ] }
  } })";

// Records the argument of each Arrived call, so a test can check both how often the clip event
// fired and what it passed.
class Listener : public Component {
 public:
  std::vector<int> arrivals;
  void Arrived(int n) { arrivals.push_back(n); }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    World& w = run.GetWorld();
    // Must come before the scene is loaded, because the scene text names the component type
    // "Listener" and the clip event names the method "Arrived".
    w.Registry().Register<Listener>("Listener").Method("Arrived", &Listener::Arrived);
    // The controller text is spliced in as a nested JSON object, not as a quoted string, so
    // kController has to be valid JSON by itself.
    const SceneLoadReport report = LoadSceneJson(w, nlohmann::json::parse(R"({"objects": [
      { "name": "Base", "components": [ {"type": "Listener"}, {"type": "Animator", "fields": {"controller": )" +
                                                                            std::string(kController) + R"(}} ],
        "children": [ { "name": "Logo", "components": [ {"type": "Image"} ] } ] } ]})"),
                                                 "anim");
    EXPECT_TRUE(report.problems.empty()) << (report.problems.empty() ? "" : report.problems.front());
    animator = w.Find("Base")->GetComponent<Animator>();
    logo = w.Find("Base/Logo");
    listener = w.Find("Base")->GetComponent<Listener>();
  }
  AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }

  HeadlessRunner run;
  Animator* animator = nullptr;
  Node* logo = nullptr;
  Listener* listener = nullptr;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateAndReportsNormalisedTime) {
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(Info().IsName("In"));
  // The full path hash covers the layer name as well, the short one only the state name.
  EXPECT_EQ(Info().fullPathHash, StringToHash("Base Layer.In"));
  EXPECT_EQ(Info().shortNameHash, StringToHash("In"));
  run.StepFrames(30);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
  // 30 frames are 0.5 s of the 1 s clip, so y is halfway from -100 to 0 and alpha halfway from 0
  // to 1.
  EXPECT_NEAR(logo->transform.position.y, -50.0f, 1e-2f);
  EXPECT_NEAR(logo->GetComponent<Image>()->color.a, 0.5f, 1e-3f);
  // 90 frames in all make 1.5 s, which is past the end of a clip that does not loop.
  run.StepFrames(60);
  EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-4f) << "normalised time is not clamped";
  EXPECT_FLOAT_EQ(logo->transform.position.y, 0.0f) << "the pose holds the last frame";
  EXPECT_EQ(listener->arrivals, (std::vector<int>{3})) << "the event at 0.5 s fired once with its argument";
}

TEST_F(AnimatorTest, TriggerTransitionsAndIsConsumed) {
  run.StepFrames(6);
  animator->SetTrigger("Out");
  // One step takes the transition but does not yet advance the new state, hence the normalised
  // time of 0 below.
  run.Step();
  EXPECT_TRUE(Info().IsName("Out"));
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.0f);
  run.StepFrames(15);  // 0.25 s into Out: the logo is hidden
  EXPECT_FALSE(logo->ActiveSelf());
  run.StepFrames(15);  // Out has ended: exit-time transition back to In
  EXPECT_TRUE(Info().IsName("In"));
  // Were the trigger still set, In would leave for Out again within these steps. The logo is
  // visible again because In has its own key for active, which undoes the hiding by Out.
  run.StepFrames(10);
  EXPECT_TRUE(Info().IsName("In")) << "the trigger was consumed";
  EXPECT_TRUE(logo->ActiveSelf());
}

TEST_F(AnimatorTest, IntegerConditionFromAnyStateAndLoopingClip) {
  // A value other than the threshold of 2 must leave the state alone.
  animator->SetInteger("Pattern", 1);
  run.Step();
  EXPECT_TRUE(Info().IsName("In"));
  animator->SetInteger("Pattern", 2);
  run.Step();
  EXPECT_TRUE(Info().IsName("Loop"));
  run.StepFrames(45);  // 0.75 s into a 0.5 s loop: 1.5 turns of the clip
  EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-3f);
  // Half a turn of the clip is left after the first full one, and half of 180 degrees is 90.
  EXPECT_NEAR(animator->GetNode().transform.rotation.z, 90.0f, 0.5f);
  // Pattern is still 2 during all 45 frames, so a transition from Any into the current state would
  // have kept restarting Loop.
  EXPECT_TRUE(Info().IsName("Loop")) << "no transition from Loop to itself";
}

TEST_F(AnimatorTest, NegativeSpeedParameterPlaysBackwardsBelowZero) {
  // Plays In once to its end, which fires the event at 0.5 s for the first time.
  run.StepFrames(60);
  // Starts In at its end, so that a speed of -1 has a whole clip to run back through.
  animator->Play("In", 0, 1.0f);
  animator->SetFloat("Speed", -1.0f);
  run.StepFrames(30);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
  EXPECT_NEAR(logo->transform.position.y, -50.0f, 1e-2f);
  // One frame more than the 30 that lead back to zero: 0.5 - 31/60 is about -0.017. The pose then
  // holds the first key, -100.
  run.StepFrames(31);
  EXPECT_EQ(listener->arrivals.size(), 2u) << "the event fires again when passed backwards";
  EXPECT_LT(Info().normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(logo->transform.position.y, -100.0f);
}

TEST_F(AnimatorTest, TimeScaleAndAnimatorSpeedScalePlayback) {
  // The two factors cancel out, 2 * 0.5 = 1, so 30 frames still make half of the clip.
  run.GetWorld().Clock().SetTimeScale(2.0f);
  animator->speed = 0.5f;
  run.StepFrames(30);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
  animator->speed = 0.0f;  // held, as the game does until a display reaches it
  run.StepFrames(30);
  EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ShowingTheObjectAgainStartsOver) {
  // Differs from the default of 1, so that the last check can tell a reset parameter from a kept
  // one.
  animator->SetFloat("Speed", 2.0f);
  run.StepFrames(10);
  animator->SetTrigger("Out");
  run.Step();
  ASSERT_TRUE(Info().IsName("Out"));
  animator->GetNode().SetActive(false);
  run.StepFrames(5);
  EXPECT_TRUE(Info().IsName("Out")) << "a hidden animator does not advance";
  // No step follows before the checks: activating the object must itself reset the state, its time
  // and the parameters.
  animator->GetNode().SetActive(true);
  EXPECT_TRUE(Info().IsName("In"));
  EXPECT_FLOAT_EQ(Info().normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorTest, UnknownNamesLogAndChangeNothing) {
  ScopedLogCapture log;
  animator->Play("Nope");
  animator->SetTrigger("Nope");
  // A parameter of another type is reported in the same way as a missing one.
  animator->SetFloat("Out", 1.0f);  // a trigger, not a float
  EXPECT_TRUE(Info().IsName("In"));
  EXPECT_TRUE(log.Contains("no state Nope"));
  EXPECT_TRUE(log.Contains("no parameter Nope"));
  EXPECT_TRUE(log.Contains("no parameter Out"));
}

TEST(AnimatorController, BrokenPartsAreReportedAndTheRestWorks) {
  // Six parts are broken: the type of Bad, the clip of A, the state without a name, the target
  // Nowhere, the parameter Ghost and the property wobble.
  std::vector<std::string> problems;
  const auto ctl = ParseAnimatorController(nlohmann::json::parse(R"({
    "parameters": [ {"name": "Go", "type": "trigger"}, {"name": "Bad", "type": "colour"} ],
    "states": [ {"name": "A", "clip": "missing"}, {"name": "B"}, {"nameless": true} ],
    "transitions": [ {"from": "A", "to": "Nowhere"}, {"from": "A", "to": "B", "conditions": [ {"parameter": "Ghost"} ]},
                     {"from": "A", "to": "B", "conditions": [ {"parameter": "Go"} ]} ],
    "clips": { "c": { "curves": [ {"property": "wobble"} ] } } })"),
                                           nullptr, problems);
  // A is kept although its clip is missing. The transition that asks for Ghost is dropped whole,
  // since without its condition it would be a different transition.
  EXPECT_EQ(ctl->states.size(), 2u);
  EXPECT_EQ(ctl->parameters.size(), 1u);
  EXPECT_EQ(ctl->transitions.size(), 1u);
  EXPECT_EQ(problems.size(), 6u);
}

}  // namespace
}  // namespace tomira::platform
