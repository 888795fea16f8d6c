/*
 * Checks when destroyed objects leave a World and what is notified on the way. Outside a frame or
 * batch they go at once; inside one they are only marked, stay in the lists and are freed when it
 * closes. The tests mix parents, children, roots and kept objects and then compare the names that
 * are left, in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"

namespace tomira::platform {
namespace {

// Writes "name:event" into a journal chosen by the test. The pointer is static so that instances
// made by the scene loader reach it without being handed it; while it is null nothing is written.
class Noter : public Component {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  void Awake() override { Note("Awake"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (journal != nullptr) journal->push_back(GetNode().Name() + ":" + what);
  }
};

// Destroys the object named "Victim" when it wakes.
class Killer : public Component {
 public:
  void Awake() override {
    if (Node* victim = GetWorld().TryFind("Victim")) GetWorld().Destroy(*victim);
  }
};

std::vector<std::string> RootNames(const World& w) {
  std::vector<std::string> names;
  for (const auto& root : w.Roots()) names.push_back(root->Name());
  return names;
}

TEST(Removal, ManyRootsAndChildrenGoInOnePassAndSurvivorsKeepTheirOrder) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& kept = w.CreateNode("Kept");
  w.KeepAcrossScenes(kept);
  for (int i = 0; i < 3000; ++i) {
    Node& root = w.CreateNode("R" + std::to_string(i));
    root.AddComponent<Noter>();
    // The second component sits two levels down, so the count of zero below also covers what goes
    // with its root.
    root.CreateChild("A").CreateChild("B").AddComponent<Noter>();
  }
  w.CreateNode("Last");
  // One kept root stands before and one after the 3000 that go, so the check shows that survivors
  // close up in order.
  w.KeepAcrossScenes(*w.TryFind("Last"));
  w.ClearScene();
  EXPECT_EQ(RootNames(w), (std::vector<std::string>{"Kept", "Last"}));
  EXPECT_EQ(w.ComponentCount(), 0u);

  // Inside a frame: a child and its parent both destroyed (either order),
  // every other child of one parent, and roots.
  Node& p = w.CreateNode("P");
  std::vector<Node*> children;
  for (int i = 0; i < 10; ++i) children.push_back(&p.CreateChild("C" + std::to_string(i)));
  Node& q = w.CreateNode("Q");
  Node& qChild = q.CreateChild("QC");
  Node& r = w.CreateNode("R");
  Node& rChild = r.CreateChild("RC");
  w.BeginFrame(1.0 / 60.0, 1.0);
  // In a frame this only marks and queues, so the pointers collected above stay usable until
  // FinishFrame.
  for (int i = 0; i < 10; i += 2) w.Destroy(*children[static_cast<std::size_t>(i)]);
  // Child before parent puts both in the queue. For r and rChild the second call finds the child
  // already marked and returns.
  w.Destroy(qChild);
  w.Destroy(q);
  w.Destroy(r);
  w.Destroy(rChild);
  // Keeping protects a root from ClearScene, not from a direct Destroy.
  w.Destroy(kept);
  w.FinishFrame();
  EXPECT_EQ(RootNames(w), (std::vector<std::string>{"Last", "P"}));
  std::vector<std::string> left;
  for (const auto& c : p.Children()) left.push_back(c->Name());
  EXPECT_EQ(left, (std::vector<std::string>{"C1", "C3", "C5", "C7", "C9"}));
}

TEST(Removal, DestroysInsideABatchAreFreedWhenItCloses) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  std::vector<Node*> roots;
  for (int i = 0; i < 2000; ++i) roots.push_back(&w.CreateNode("R"));
  w.BeginBatch();
  for (Node* root : roots) w.Destroy(*root);
  EXPECT_EQ(w.Roots().size(), 2000u) << "held while the batch is open";
  // Still in the root list, yet look-ups pass over marked objects.
  EXPECT_EQ(w.TryFind("R"), nullptr);
  w.EndBatch();
  EXPECT_TRUE(w.Roots().empty());
}

TEST(Removal, AnAwakeThatDestroysALaterObjectOfItsSceneIsSafe) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  w.Registry().Register<Noter>("Noter");
  w.Registry().Register<Killer>("Killer");
  std::vector<std::string> journal;
  Noter::journal = &journal;
  // Loaded outside a frame, as a scene change is: the killer wakes first.
  const SceneLoadReport report = LoadSceneText(w, R"({"objects": [
      {"name": "K", "components": [{"type": "Killer"}]},
      {"name": "Victim", "components": [{"type": "Noter"}], "children": [{"name": "Inner", "components": [{"type": "Noter"}]}]},
      {"name": "Other", "components": [{"type": "Noter"}]}]})",
                                               "s");
  // Reset before the assertions, which may return early. The journal is declared after run and
  // ends before it, so the OnDestroy of "Other" would otherwise write into a vector that is gone.
  Noter::journal = nullptr;
  ASSERT_TRUE(report.loaded);
  EXPECT_EQ(RootNames(w), (std::vector<std::string>{"K", "Other"}));
  // OnDestroy is only sent to components that woke, so the victim leaves no entry at all.
  EXPECT_EQ(journal, (std::vector<std::string>{"Other:Awake"})) << "the victim never woke";
  // A frame afterwards shows that no update list still points at the freed objects.
  run.StepFrames(1);
}

}  // namespace
}  // namespace tomira::platform
