/*
 * Runs whole frames through HeadlessRunner and checks what components, the settings store and the
 * draw list see of them. Small components defined here record calls or write settings, and the
 * tests then compare the record with the order that Engine::Step promises. Their pointers to
 * stores, counters and lists are filled in after AddComponent and before the first step, since the
 * callbacks use them without a test.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira::platform {
namespace {

// Counts commits and what was written before each.
class CountingStore final : public SettingsStore {
 public:
  // The inner store is written first and the counter raised after it. Deletes are passed on
  // without being counted.
  void SetInt(std::string_view k, int v) override { inner.SetInt(k, v), ++writes; }
  void SetFloat(std::string_view k, float v) override { inner.SetFloat(k, v), ++writes; }
  void SetString(std::string_view k, std::string_view v) override { inner.SetString(k, v), ++writes; }
  std::optional<int> GetInt(std::string_view k) const override { return inner.GetInt(k); }
  std::optional<float> GetFloat(std::string_view k) const override { return inner.GetFloat(k); }
  std::optional<std::string> GetString(std::string_view k) const override { return inner.GetString(k); }
  bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
  void DeleteKey(std::string_view k) override { inner.DeleteKey(k); }
  void DeleteAll() override { inner.DeleteAll(); }
  // Notes the running total of writes, not the writes since the last commit, and then reports
  // success.
  bool Commit() override { return commitsAfterWrites.push_back(writes), true; }
  MemorySettingsStore inner;
  int writes = 0;
  std::vector<int> commitsAfterWrites;
};

struct Saver : Component {
  SettingsStore* store = nullptr;
  void Update() override { store->SetInt("medal", 1); }
};

TEST(Engine, CommitsTheSettingsStoreAtTheEndOfEveryFrame) {
  CountingStore store;
  HeadlessConfig config;
  config.settings = &store;
  HeadlessRunner run(config);
  run.GetWorld().CreateNode("S").AddComponent<Saver>().store = &store;
  run.StepFrames(3);
  // One write per frame comes before that frame's commit. Committing ahead of Update would give 0,
  // 1, 2 instead.
  EXPECT_EQ(store.commitsAfterWrites, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(run.Renderer().SubmittedFrames(), 3u);
}

// Asks to quit from Update and writes once more as the app ends.
struct Leaver : Component {
  SettingsStore* store = nullptr;
  int updates = 0;
  void Update() override {
    ++updates;
    store->SetInt("medal", 1);
    GetWorld().RequestQuit();
  }
  void OnApplicationQuit() override { store->SetInt("medal", 2); }
};

TEST(Engine, AQuitAskedByGameCodeComesAfterTheFrameAndItsSaves) {
  CountingStore store;
  HeadlessConfig config;
  config.settings = &store;
  HeadlessRunner run(config);
  Leaver& leaver = run.GetWorld().CreateNode("S").AddComponent<Leaver>();
  leaver.store = &store;
  // One step covers it all: Update writes 1 and asks to quit, the frame commits, then
  // OnApplicationQuit writes 2 and a second commit follows.
  run.Step();
  EXPECT_TRUE(run.GetEngine().QuitRequested());
  EXPECT_TRUE(run.GetWorld().IsQuitting());
  EXPECT_EQ(leaver.updates, 1);
  // The frame's write, then the quit notification's, each committed.
  EXPECT_EQ(store.commitsAfterWrites, (std::vector<int>{1, 2}));
  // The value written during the quit is the one that remains.
  EXPECT_EQ(store.GetInt("medal"), 2);
}

TEST(Engine, PointerPhasesAndTheBackKeyAsComponentsSeeThem) {
  HeadlessRunner run;
  std::vector<input::PointerPhase> phases;
  bool back = false;
  struct Watcher : Component {
    std::vector<input::PointerPhase>* phases;
    bool* back;
    void Update() override {
      const auto& in = GetWorld().Input();
      // Phases are gathered over all frames, so the list shows a frame without a pointer by having
      // no entry for it.
      for (const auto& p : in.Pointers()) phases->push_back(p.phase);
      *back = *back || in.BackPressed();
    }
  };
  auto& w = run.GetWorld().CreateNode("W").AddComponent<Watcher>();
  w.phases = &phases;
  w.back = &back;
  run.Queue(input::PointerEvent{3, input::PointerPhase::Began, 10, 10});
  run.Step();
  // Nothing is queued for this frame, yet the pointer is still down and is reported as Stationary.
  run.Step();
  run.Queue(input::PointerEvent{3, input::PointerPhase::Moved, 20, 10});
  run.Step();
  run.Queue(input::PointerEvent{3, input::PointerPhase::Ended, 20, 10});
  run.Step();
  // The pointer ended in the frame before, so this step adds no fifth phase.
  run.PressBack();
  run.Step();
  using P = input::PointerPhase;
  EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Ended}));
  EXPECT_TRUE(back);
  EXPECT_EQ(run.GetWorld().Input().PointerCount(), 0);
}

TEST(Engine, FixedStepsFollowGameTimeAndHooksRunFirst) {
  HeadlessRunner run;
  int fixed = 0;
  std::vector<std::string> order;
  struct Fixed : Component {
    int* count;
    std::vector<std::string>* order;
    void FixedUpdate() override { ++*count; }
    void Update() override { order->push_back("update"); }
  };
  auto& f = run.GetWorld().CreateNode("F").AddComponent<Fixed>();
  f.count = &fixed;
  f.order = &order;
  run.GetEngine().AddFrameHook([&order](World&) { order.push_back("hook"); });
  run.GetWorld().Clock().SetFixedDeltaTime(0.02f);
  run.StepFrames(60);  // 1 s
  // One second in steps of 0.02 s makes 50 fixed updates.
  EXPECT_EQ(fixed, 50);
  run.GetWorld().Clock().SetTimeScale(2.0f);
  run.StepFrames(60);  // 2 s of game time
  // At double speed the same 60 frames cover 2 s of game time, which adds 100 fixed updates to the
  // first 50.
  EXPECT_EQ(fixed, 150);
  // The first two entries come from the first frame, where the hook runs ahead of Update.
  EXPECT_EQ(order[0], "hook");
  EXPECT_EQ(order[1], "update");
  run.GetWorld().Clock().SetTargetFrameRate(60);
  EXPECT_EQ(run.GetWorld().Clock().TargetFrameRate(), 60);
  // Game time is 1 s plus 2 s, while unscaled time is 1 s plus 1 s because the time scale does not
  // touch it.
  EXPECT_NEAR(run.GetWorld().Clock().Time(), 3.0, 1e-6);
  EXPECT_NEAR(run.GetWorld().Clock().UnscaledTime(), 2.0, 1e-6);
}

TEST(Engine, ListedFrameTimesAreUsedInTurnAndLongFramesAreClamped) {
  HeadlessConfig config;
  config.frameTimes = FrameTimes::List({0.01, 0.02, 5.0});
  HeadlessRunner run(config);
  run.StepFrames(3);
  // The first two frames count in full, 0.01 + 0.02 = 0.03; the 5 s frame adds no more than the
  // maximum. The limit therefore holds for unscaled time as well.
  EXPECT_NEAR(run.GetWorld().Clock().UnscaledTime(), 0.03 + FrameClock::kMaximumDeltaTime, 1e-9);
}

TEST(Engine, SharedMaterialsFromTheSceneFileTintEveryUser) {
  HeadlessRunner run;
  // A and B name the same material and C names one that is not defined. The bad name costs one
  // reported problem, and the other objects still load.
  const SceneLoadReport report = LoadSceneText(run.GetWorld(), R"({
    "materials": { "lamp": { "color": [1, 0.5, 0.5, 1], "textureOffset": [0.5, 0] } },
    "objects": [ { "name": "Canvas", "components": [ {"type": "Canvas"} ], "children": [
      { "name": "A", "size": [10, 10], "components": [ {"type": "Image", "fields": {"material": "lamp"}} ] },
      { "name": "B", "size": [10, 10], "components": [ {"type": "Image", "fields": {"material": "lamp"}} ] },
      { "name": "C", "size": [10, 10], "components": [ {"type": "Image", "fields": {"material": "nope"}} ] } ] } ] })",
                                               "m");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0], "Canvas/C.Image.material: no material named nope");
  auto* a = run.GetWorld().Find("Canvas/A")->GetComponent<Image>();
  auto* b = run.GetWorld().Find("Canvas/B")->GetComponent<Image>();
  // Equal pointers show that the material is shared and not copied per image, which the change
  // through A below relies on.
  ASSERT_EQ(a->material, b->material);
  a->material->color.g = 0.0f;
  run.Step();
  const auto& quad = std::get<gfx::TrianglesCommand>(run.DrawnBy("Canvas/B")[0]->command);
  // Green was set to 0 through A's material and shows up in what B draws.
  EXPECT_FLOAT_EQ(quad.vertices[0].color.g, 0.0f);
  EXPECT_FLOAT_EQ(quad.vertices[0].u, 0.5f) << "texture offset moves the UVs";
}

TEST(Engine, CanvasGroupFadesItsSubtreeAndCanLetThePointerThrough) {
  HeadlessRunner run;
  int clicks = 0;
  World& w = run.GetWorld();
  Node& canvas = w.CreateNode("Canvas");
  canvas.AddComponent<Canvas>();
  Node& under = canvas.CreateChild("Under");
  // Under and the larger Cover both keep the default position, centred on their parents, so Cover
  // lies across the whole of Under.
  under.transform.size = {100, 100};
  under.AddComponent<Image>();
  under.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
  Node& panel = canvas.CreateChild("Panel");
  auto& group = panel.AddComponent<CanvasGroup>();
  Node& cover = panel.CreateChild("Cover");
  cover.transform.size = {200, 200};
  cover.AddComponent<Image>().color = {1, 1, 1, 0.8f};
  group.alpha = 0.5f;
  run.Tap("Canvas/Under");
  EXPECT_EQ(clicks, 0) << "the cover takes the tap";
  const auto& quad = std::get<gfx::TrianglesCommand>(run.DrawnBy("Canvas/Panel/Cover")[0]->command);
  // The image's 0.8 times the group's 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(quad.vertices[0].color.a, 0.4f);
  // Cover is still drawn, but the pointer now passes through it to Under.
  group.blocksRaycasts = false;
  run.Tap("Canvas/Under");
  EXPECT_EQ(clicks, 1);
  Node& inner = panel.CreateChild("Inner");
  inner.transform.size = {50, 50};
  inner.AddComponent<Image>();
  // Adding 10 instead of 1 lets the final count tell which button was clicked.
  inner.AddComponent<Button>().onClick.AddListener([&clicks] { clicks += 10; });
  // The group catches the pointer again but refuses clicks. A count of 11 would mean Inner had
  // fired, and 2 would mean the tap had fallen through to Under.
  group.blocksRaycasts = true;
  group.interactable = false;
  run.Tap("Canvas/Panel/Inner");
  EXPECT_EQ(clicks, 1) << "a non-interactable group refuses clicks";
}

}  // namespace
}  // namespace tomira::platform
