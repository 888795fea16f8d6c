/*
 * Checks that path look-ups in a World answer the same with and without the look-up index. The
 * fixture builds one awkward tree in its constructor, and each fixture test gets a fresh copy of
 * it. One test records the answers of the plain walk and compares the indexed ones with them; the
 * next changes the tree while the index is in use. The last test loads a scene text and checks
 * which objects its references reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"

namespace tomira::platform {
namespace {

// A tree with what makes look-ups tricky: same names on several levels and
// roots, a destroyed branch, names with '/' and empty names, inactive objects.
class IndexedLookupTest : public ::testing::Test {
 protected:
  IndexedLookupTest() {
    World& w = run.GetWorld();
    Node& a1 = w.CreateNode("A");
    // Two living roots are called "A" and both have a child "B", so "A/B/C" fails under the first
    // root and has to be found under the second.
    a1.CreateChild("B").CreateChild("Leaf");
    Node& a2 = w.CreateNode("A");
    a2.CreateChild("B").CreateChild("C");
    a2.CreateChild("Deep").CreateChild("A");
    Node& gone = w.CreateNode("A");
    gone.CreateChild("B").CreateChild("Gone");
    // No frame is open here, so this frees the branch at once and the reference gone must not be
    // used afterwards.
    w.Destroy(gone);
    Node& odd = w.CreateNode("Odd");
    odd.CreateChild("x/y").CreateChild("Under");
    odd.CreateChild("").CreateChild("E");
    Node& b = odd.CreateChild("B");
    b.CreateChild("");
    // Look-ups do not ask whether an object is active, so "Odd/B" must still be found.
    b.SetActive(false);
    // The walk cuts a path at its first slash: the query "x/y" seeks a root called "x" and finds
    // none, although this root's whole name matches.
    w.CreateNode("x/y");
  }
  HeadlessRunner run;
};

TEST_F(IndexedLookupTest, GivesWhatTheWalkGives) {
  World& w = run.GetWorld();
  const std::vector<std::string> paths = {
      "A", "B", "C", "Leaf", "Deep", "Gone", "Under", "E", "x/y", "Odd", "Nowhere",
      "A/B", "A/B/C", "A/B/Leaf", "/A/B/C", "//A/Deep/A", "A/Deep/A", "A/B/Gone", "A/Nowhere",
      "Odd/x/y", "Odd/x/y/Under", "Odd//E", "Odd/", "Odd/B/", "Odd/B", "Odd/B/C", "x/y", "",
      "/", "A//B", "Nowhere/B",
  };
  std::vector<Node*> walked;
  // Taken before BeginIndexedLookups, so these answers come from the walk alone.
  for (const std::string& p : paths) walked.push_back(w.TryFind(p));
  w.BeginIndexedLookups();
  // Pointers are compared, not names, so picking the wrong one of two objects with the same name
  // fails too. The tree does not change in this loop, so one build of the index can serve it.
  for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(w.TryFind(paths[i]), walked[i]) << paths[i];
  w.EndIndexedLookups();
  // Fixed answers as well, because the comparison above would also pass if both ways were wrong
  // alike.
  EXPECT_NE(w.TryFind("A/B/C"), nullptr);
  EXPECT_EQ(w.TryFind("A/B/Gone"), nullptr);
  EXPECT_EQ(w.TryFind("Odd/B")->Name(), "B");
}

TEST_F(IndexedLookupTest, SeesChangesMadeBetweenLookUps) {
  World& w = run.GetWorld();
  w.BeginIndexedLookups();
  // Asked first so that an index without the child is already in place when the child is made.
  ASSERT_EQ(w.TryFind("A/New"), nullptr);
  Node& made = w.TryFind("A")->CreateChild("New");
  EXPECT_EQ(w.TryFind("A/New"), &made) << "made";
  made.SetName("Renamed");
  EXPECT_EQ(w.TryFind("A/New"), nullptr) << "renamed";
  EXPECT_EQ(w.TryFind("Renamed"), &made);
  // The argument is looked up before the move, while the object still stands under "A".
  made.SetParent(w.TryFind("Odd"));
  EXPECT_EQ(w.TryFind("Odd/Renamed"), &made) << "moved";
  Node* leaf = w.TryFind("A/B/Leaf");
  ASSERT_NE(leaf, nullptr);
  w.Destroy(*leaf);
  EXPECT_EQ(w.TryFind("A/B/Leaf"), nullptr) << "destroyed";
  // The tree had only one "Leaf", so the bare name has nothing left to match.
  EXPECT_EQ(w.TryFind("Leaf"), nullptr);
  w.EndIndexedLookups();
}

// Many references naming nothing, some naming objects of the same name:
// the loaded references are what they always were.
TEST(IndexedLookupScene, ReferencesInAFileResolveAsBefore) {
  struct Pointer : Component {
    Ref<Node> target;
  };
  HeadlessRunner run;
  World& w = run.GetWorld();
  w.Registry().Register<Pointer>("Pointer").Field("target", &Pointer::target);
  // "Panel/Item" has to pass over the first Panel, which has no Item, and the bare "Item" has to
  // give the outer of the two nested ones.
  const std::string text = R"({"objects": [
    {"name": "P", "components": [{"type": "Pointer", "fields": {"target": "Panel/Item"}}]},
    {"name": "Panel", "children": [{"name": "Other"}]},
    {"name": "Panel", "children": [{"name": "Item", "children": [{"name": "Item"}]}]},
    {"name": "Q", "components": [{"type": "Pointer", "fields": {"target": "Item"}}]},
    {"name": "R", "components": [{"type": "Pointer", "fields": {"target": "Nowhere"}}]}
  ]})";
  ScopedLogCapture log;
  const SceneLoadReport report = LoadSceneText(w, text, "refs");
  ASSERT_TRUE(report.loaded);
  // P is root 0 and the empty-handed Panel root 1, so root 2 is the Panel that holds the Item.
  Node* item = w.Roots()[2]->Children()[0].get();
  EXPECT_EQ(w.TryFind("P")->GetComponent<Pointer>()->target, item);
  EXPECT_EQ(w.TryFind("Q")->GetComponent<Pointer>()->target, item) << "the first in tree order";
  EXPECT_EQ(w.TryFind("R")->GetComponent<Pointer>()->target, nullptr);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("R.Pointer.target"), std::string::npos) << report.problems[0];
}

}  // namespace
}  // namespace tomira::platform
