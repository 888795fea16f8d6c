/*
 * Checks which notifications components get, in which order and in which frame, by stepping a
 * headless engine. Recorders write "tag:notification" entries into one journal per test, so
 * comparing the journal checks both content and order. Tests often clear it after setup, so that
 * only the step under test remains. Later tests cover a throwing component, delayed destruction
 * and scene changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"

namespace tomira::platform {
namespace {

using Journal = std::vector<std::string>;

// Writes every notification it gets into a shared journal.
class Recorder : public Component {
 public:
  // The journal is held by reference and must outlive the component, so the tests declare it
  // before the runner.
  Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  // The entry is written before the hook runs, so it is there even when the hook throws or
  // destroys the object.
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnSceneLoaded(std::string_view name) override { Note("SceneLoaded " + std::string(name)); }

  // Lets a test act from inside Update, in the middle of a frame; when unset, Update only records.
  std::function<void(Recorder&)> onUpdate;

 private:
  void Note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }
  Journal& journal_;
  std::string tag_;
};

// Each frame lasts exactly 1/60 s, so game time follows from the number of steps.
HeadlessConfig Fixed60() {
  HeadlessConfig c;
  c.frameTimes = FrameTimes::Fixed(1.0 / 60.0);
  return c;
}

// Keeps FixedUpdate out of journals about the other notifications.
void NoFixedSteps(HeadlessRunner& run) { run.GetWorld().Clock().SetFixedDeltaTime(3600.0f); }

TEST(Lifecycle, NotificationsFollowTheDocumentedOrder) {
  Journal j;
  HeadlessRunner run(Fixed60());
  // A fixed step as long as the frame gives one FixedUpdate per frame.
  run.GetWorld().Clock().SetFixedDeltaTime(1.0f / 60.0f);
  Node& node = run.GetWorld().CreateNode("A");
  node.AddComponent<Recorder>(j, "a");
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));  // at once on an active object

  j.clear();
  // Start waits for the first frame and comes before the first FixedUpdate.
  run.Step();
  EXPECT_EQ(j, (Journal{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));

  j.clear();
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_EQ(j, (Journal{"a:OnDisable", "a:OnEnable"}));  // no second Awake or Start

  j.clear();
  // The first focus event gives Pause and the second Resume. Events are delivered before
  // FixedUpdate, and the quit request does not cut the frame short: the updates still run.
  run.GetEngine().Step(FrameInput{1.0 / 60.0, 1.0, {input::FocusEvent{true}, input::FocusEvent{false}, input::QuitEvent{}}});
  EXPECT_EQ(j, (Journal{"a:Pause", "a:Resume", "a:Quit", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  EXPECT_TRUE(run.GetEngine().QuitRequested());

  j.clear();
  run.GetWorld().Destroy(node);  // outside a frame: at once
  EXPECT_EQ(j, (Journal{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(run.GetWorld().TryFind("A"), nullptr);
}

// A component added below an inactive parent gets nothing, not even Awake, until the parent is
// activated. Awake and OnEnable then come at once, and Start waits for the next frame.
TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  Journal j;
  HeadlessRunner run(Fixed60());
  NoFixedSteps(run);
  Node& parent = run.GetWorld().CreateNode("P");
  parent.SetActive(false);
  Node& child = parent.CreateChild("C");
  child.AddComponent<Recorder>(j, "c");
  run.StepFrames(2);
  EXPECT_TRUE(j.empty());
  parent.SetActive(true);
  EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable"}));
  j.clear();
  run.Step();
  // Only the first entry matters here: Start precedes the other notifications of the frame.
  EXPECT_EQ(j.front(), "c:Start");
}

TEST(Lifecycle, DisabledComponentStartsWhenEnabledAndSkipsUpdates) {
  Journal j;
  HeadlessRunner run(Fixed60());
  NoFixedSteps(run);
  auto& r = run.GetWorld().CreateNode("A").AddComponent<Recorder>(j, "a");
  r.SetEnabled(false);
  // Drops the entries from creation and from SetEnabled(false), leaving only what follows.
  j.clear();
  run.Step();
  EXPECT_TRUE(j.empty());
  r.SetEnabled(true);
  run.Step();
  // OnEnable comes from SetEnabled itself; Start, which the disabled frame held back, comes with
  // the next step. There is no second Awake.
  EXPECT_EQ(j, (Journal{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  Journal j;
  HeadlessRunner run(Fixed60());
  NoFixedSteps(run);
  auto& a = run.GetWorld().CreateNode("A").AddComponent<Recorder>(j, "a");
  a.onUpdate = [&j](Recorder& self) {
    // The hook clears itself so that B is created once and not in every frame.
    self.onUpdate = nullptr;
    self.GetWorld().CreateNode("B").AddComponent<Recorder>(j, "b");
  };
  j.clear();
  run.Step();
  // B wakes inside the Update of a, but gets no Start, Update or LateUpdate in that frame.
  EXPECT_EQ(j, (Journal{"a:Start", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
  j.clear();
  run.Step();
  // Start of b precedes Update of a: pending starts run before the updates of the frame.
  EXPECT_EQ(j, (Journal{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST(Lifecycle, DestroyDuringUpdateStopsFurtherNotificationsAndEndsAtFrameEnd) {
  Journal j;
  HeadlessRunner run(Fixed60());
  NoFixedSteps(run);
  World& world = run.GetWorld();
  auto& a = world.CreateNode("A").AddComponent<Recorder>(j, "a");
  Node& b = world.CreateNode("B");
  // The child gets its recorder before B does, so the journal below shows that the end order
  // follows the tree and not the order of creation.
  b.CreateChild("Child").AddComponent<Recorder>(j, "bc");
  b.AddComponent<Recorder>(j, "b");
  run.Step();
  j.clear();
  // A was created first and updates first, so B is destroyed before its own Update is reached, and
  // the journal has no b:Update.
  a.onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    world.Destroy(b);
    EXPECT_EQ(world.TryFind("B"), nullptr) << "a destroyed object is no longer found";
    // Destroying its own node from inside Update is allowed: a finishes the call but gets no
    // LateUpdate, and its OnDisable and OnDestroy come at the end of the frame.
    world.Destroy(self.GetNode());
  };
  run.Step();
  // Neither b nor a run again after the call; their ends come after
  // LateUpdate, in the order they were destroyed, parents before children.
  EXPECT_EQ(j, (Journal{"a:Update", "b:OnDisable", "b:OnDestroy", "bc:OnDisable", "bc:OnDestroy", "a:OnDisable",
                        "a:OnDestroy"}));
  EXPECT_EQ(world.Roots().size(), 0u);
  EXPECT_EQ(world.ComponentCount(), 0u);
}

// One failing Update must not stop the frame for other components, nor later notifications to the
// same one.
TEST(Lifecycle, AThrowingComponentIsLoggedAndTheOthersRunOn) {
  Journal j;
  HeadlessRunner run(Fixed60());
  NoFixedSteps(run);
  auto& bad = run.GetWorld().CreateNode("Bad").AddComponent<Recorder>(j, "bad");
  bad.onUpdate = [](Recorder&) { throw std::runtime_error("broken"); };
  run.GetWorld().CreateNode("Good").AddComponent<Recorder>(j, "good");
  j.clear();
  ScopedLogCapture log;
  run.StepFrames(2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "good:Update"), 2);
  // Two entries in two frames show that the throwing component still gets LateUpdate and is not
  // switched off after the first failure.
  EXPECT_EQ(std::count(j.begin(), j.end(), "bad:LateUpdate"), 2);
  EXPECT_TRUE(log.Contains("Update of Bad () failed: broken"));
}

// The delay counts scaled game time, even when the time scale changes after the call to Destroy.
TEST(Lifecycle, DelayedDestroyHappensAfterGameTime) {
  HeadlessRunner run(Fixed60());
  World& world = run.GetWorld();
  Node& n = world.CreateNode("Gone");
  world.Destroy(n, 0.5);
  world.Clock().SetTimeScale(2.0f);
  // 14 frames x 1/60 s x 2 is about 0.467 s, just short of the 0.5 s delay.
  run.StepFrames(14);
  EXPECT_NE(world.TryFind("Gone"), nullptr);
  run.Step();  // 15 frames x 1/60 s x 2 = 0.5 s of game time
  EXPECT_EQ(world.TryFind("Gone"), nullptr);
}

TEST(Lifecycle, SceneChangeKeepsSurvivorsAndTellsEveryone) {
  MemoryResources files;
  // The scene name "next" is looked up as scenes/next.json. The runner gets only a pointer to
  // these files, so they are declared before it.
  files.PutText("scenes/next.json", R"({"objects": [{"name": "Fresh"}]})");
  HeadlessConfig config = Fixed60();
  config.resources = &files;
  Journal j;
  HeadlessRunner run(config);
  World& world = run.GetWorld();
  Node& kept = world.CreateNode("AdsManager");
  kept.AddComponent<Recorder>(j, "kept");
  // Only the root is marked; Inner, added below it afterwards, must survive along with it.
  world.KeepAcrossScenes(kept);
  Node& child = kept.CreateChild("Inner");
  world.CreateNode("Old").AddComponent<Recorder>(j, "old");
  run.Step();
  j.clear();

  auto& trigger = world.CreateNode("Trigger").AddComponent<Recorder>(j, "t");
  // This step gets the Start of the trigger out of the way before its hook is set.
  run.Step();
  trigger.onUpdate = [](Recorder& self) {
    self.onUpdate = nullptr;
    self.GetWorld().LoadScene("next");  // takes effect at the end of the frame
  };
  j.clear();
  run.Step();
  EXPECT_EQ(world.SceneName(), "next");
  EXPECT_EQ(world.TryFind("Old"), nullptr);
  EXPECT_EQ(world.TryFind("Trigger"), nullptr);
  EXPECT_NE(world.TryFind("Fresh"), nullptr);
  // Comparing addresses shows that the kept node itself survived and was not rebuilt.
  EXPECT_EQ(world.TryFind("AdsManager"), &kept);
  EXPECT_EQ(world.TryFind("AdsManager/Inner"), &child);
  EXPECT_NE(std::find(j.begin(), j.end(), "old:OnDestroy"), j.end());
  // SceneLoaded comes last, after the old components have had their OnDestroy.
  EXPECT_EQ(j.back(), "kept:SceneLoaded next");
}

TEST(Lifecycle, MissingSceneLeavesTheCurrentOneAndLogs) {
  HeadlessRunner run(Fixed60());
  World& world = run.GetWorld();
  world.CreateNode("Stay");
  ScopedLogCapture log;
  // Called outside a frame and with no step after it, so the failure must be logged during the
  // call itself.
  world.LoadScene("nowhere");
  EXPECT_NE(world.TryFind("Stay"), nullptr);
  EXPECT_TRUE(log.Contains("Scene not found: nowhere"));
}

TEST(Lifecycle, AsyncSceneLoadWaitsForActivation) {
  MemoryResources files;
  files.PutText("scenes/bonus.json", R"({"objects": [{"name": "Bonus"}]})");
  HeadlessConfig config = Fixed60();
  config.resources = &files;
  HeadlessRunner run(config);
  auto op = run.GetWorld().LoadSceneAsync("bonus");
  // Set before the first step, so the scene cannot become active before the checks below.
  op->allowSceneActivation = false;
  run.StepFrames(3);
  // While activation is held back, progress stops at 0.9 and isDone stays false, however many
  // frames pass.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(run.GetWorld().TryFind("Bonus"), nullptr);
  op->allowSceneActivation = true;
  // One frame after permission is given, the new scene is in place.
  run.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_NE(run.GetWorld().TryFind("Bonus"), nullptr);
}

}  // namespace
}  // namespace tomira::platform
