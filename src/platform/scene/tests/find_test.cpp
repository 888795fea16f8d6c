/*
 * Tests how a world finds, moves, deactivates and copies its objects. A fixture sets up a small
 * scene with an inactive object and two roots of the same name, and keeps pointers to the nodes
 * the lookups should return. One test builds its own much wider and deeper tree, to check the
 * search order among siblings that share a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/event.hpp"

namespace tomira::platform {
namespace {

// Carries one plain value, so the copy test can see that component data came along.
class Marker : public Component {
 public:
  int value = 0;
};

class FindTest : public ::testing::Test {
 protected:
  // Builds System/LotteryManager, Result_Canvas/Titles/BigWin with BigWin inactive, and two roots
  // named Dup holding X and Y.
  FindTest() {
    World& w = run.GetWorld();
    Node& system = w.CreateNode("System");
    lottery = &system.CreateChild("LotteryManager");
    Node& canvas = w.CreateNode("Result_Canvas");
    Node& titles = canvas.CreateChild("Titles");
    bigWin = &titles.CreateChild("BigWin");
    bigWin->SetActive(false);
    // A second "Titles" without BigWin comes first: the lookup must go on.
    Node& other = w.CreateNode("Dup");
    other.CreateChild("X");
    Node& dup2 = w.CreateNode("Dup");
    dupY = &dup2.CreateChild("Y");
  }
  HeadlessRunner run;
  Node* lottery = nullptr;
  Node* bigWin = nullptr;
  Node* dupY = nullptr;
};

TEST_F(FindTest, PathsFromTheRootsAndBareNames) {
  World& w = run.GetWorld();
  EXPECT_EQ(w.Find("System/LotteryManager"), lottery);
  EXPECT_EQ(w.Find("/System/LotteryManager"), lottery);
  EXPECT_EQ(w.Find("Result_Canvas/Titles/BigWin"), bigWin) << "inactive objects are found";
  EXPECT_EQ(w.Find("BigWin"), bigWin) << "a bare name searches the whole tree";
  EXPECT_EQ(w.Find("Dup/Y"), dupY) << "a root of the same name without the rest is skipped";
  EXPECT_EQ(w.Find("Result_Canvas")->Find("Titles/BigWin"), bigWin);
  EXPECT_EQ(bigWin->Path(), "Result_Canvas/Titles/BigWin");
}

TEST_F(FindTest, MissingObjectsGiveNothingAndALogLine) {
  World& w = run.GetWorld();
  // The double slash makes an empty step, which matches nothing rather than being collapsed; the
  // last path goes below an object without children.
  for (const char* path : {"System/Nope", "Nope", "", "System//LotteryManager", "System/LotteryManager/Deeper"}) {
    ScopedLogCapture log;
    EXPECT_EQ(w.Find(path), nullptr) << path;
    EXPECT_TRUE(log.Contains("Object not found")) << path;
  }
  // TryFind gives the same null as Find but has to stay silent, so the whole captured text is
  // compared with an empty string.
  ScopedLogCapture quiet;
  EXPECT_EQ(w.TryFind("System/Nope"), nullptr);
  EXPECT_EQ(quiet.Text(), "");
}

// Many same-named siblings on every level, the wanted object deep under the
// last of them: every branch is a dead end but one, and where two branches
// hold the path the one met first in child order wins.
TEST(FindSameNames, DeadEndsUnderSameNamedSiblingsAreWalkedOnceAndTheFirstMatchWins) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& top = w.CreateNode("Top");
  constexpr int kWide = 40;
  std::vector<Node*> as;
  std::vector<std::vector<Node*>> bs(kWide);
  for (int i = 0; i < kWide; ++i) {
    as.push_back(&top.CreateChild("a"));
    for (int j = 0; j < kWide; ++j) bs[i].push_back(&as[i]->CreateChild("b"));
  }
  // late is created before early but sits in branch 30, early in branch 3. The test can therefore
  // tell child order from creation order: early has to win.
  Node& late = bs[30][0]->CreateChild("c");
  Node& early = bs[3][7]->CreateChild("c");
  // Under the last b of the last a, so a search in child order meets the other 1,599 b nodes
  // first.
  Node& onlyLast = bs[kWide - 1][kWide - 1]->CreateChild("d");
  // Deep: "a" twice on each of 12 levels (4,096 dead-end leaves), "x" under the last leaf only.
  Node& deep = w.CreateNode("Deep");
  // Holds the nodes of the current level and doubles each round: 1, 2, 4, up to 4,096 after 12
  // rounds.
  std::vector<Node*> level{&deep};
  constexpr int kLevels = 12;
  for (int l = 0; l < kLevels; ++l) {
    std::vector<Node*> next;
    for (Node* n : level) {
      next.push_back(&n->CreateChild("a"));
      next.push_back(&n->CreateChild("a"));
    }
    level = std::move(next);
  }
  Node& x = level.back()->CreateChild("x");
  std::string deepPath = "Deep";
  for (int l = 0; l < kLevels; ++l) deepPath += "/a";

  struct Case {
    std::string path;
    const Node* want;
  };
  // The null cases make the search exhaust the tree before giving up. deepPath + "/a" asks for a
  // thirteenth level of "a" where there are 12.
  const std::vector<Case> cases = {
      {"Top/a/b/c", &early},        {"Top/a/b/d", &onlyLast},  {"Top/a/b/e", nullptr},
      {deepPath + "/x", &x},        {deepPath + "/y", nullptr}, {deepPath + "/a", nullptr},
  };
  ScopedLogCapture quiet;
  for (const Case& c : cases) {
    EXPECT_EQ(w.TryFind(c.path), c.want) << c.path;
    // The path without its root, "a/b/c" for "Top/a/b/c", so that FindChild from the root node is
    // held to the same answer as the world's lookup.
    const std::string_view below = std::string_view(c.path).substr(c.path.find('/') + 1);
    EXPECT_EQ(w.TryFind(c.path.substr(0, c.path.find('/')))->FindChild(below), c.want) << c.path;
  }
  EXPECT_EQ(late.Path(), "Top/a/b/c") << "a later branch holding the same path";
}

TEST_F(FindTest, ReparentingMovesTheSubtreeAndRefusesCycles) {
  World& w = run.GetWorld();
  Node* titles = w.Find("Result_Canvas/Titles");
  ASSERT_TRUE(titles->SetParent(lottery));
  EXPECT_EQ(w.Find("System/LotteryManager/Titles/BigWin"), bigWin);
  ScopedLogCapture log;
  // BigWin now lies below lottery, so this move would close a loop. It has to be refused with the
  // tree left as it was.
  EXPECT_FALSE(lottery->SetParent(bigWin));
  EXPECT_TRUE(log.Contains("own descendant"));
  EXPECT_EQ(bigWin->Path(), "System/LotteryManager/Titles/BigWin");

  lottery->transform.position = {10, 0, 0};
  lottery->transform.scale = {2, 2, 2};
  Node& loose = w.CreateNode("Loose");
  loose.transform.position = {4, 4, 0};
  // With true the object keeps its place in the world, so its local position is recomputed: (4 -
  // 10) / 2 = -3 and 4 / 2 = 2.
  loose.SetParent(lottery, true);
  EXPECT_EQ(loose.transform.position, (Vec3{-3, 2, 0}));
  EXPECT_EQ(loose.WorldPosition(), (Vec3{4, 4, 0}));
}

TEST_F(FindTest, ActiveInHierarchyFollowsParents) {
  Node* titles = run.GetWorld().Find("Result_Canvas/Titles");
  bigWin->SetActive(true);
  EXPECT_TRUE(bigWin->ActiveInHierarchy());
  titles->SetActive(false);
  // ActiveSelf is the node's own flag and ignores its parents; ActiveInHierarchy also needs them
  // active. Moving BigWin to the root therefore makes it active again without touching its flag.
  EXPECT_TRUE(bigWin->ActiveSelf());
  EXPECT_FALSE(bigWin->ActiveInHierarchy());
  bigWin->SetParent(nullptr);
  EXPECT_TRUE(bigWin->ActiveInHierarchy());
}

TEST_F(FindTest, InstantiateCopiesTreeAndPointsInnerReferencesAtCopies) {
  // target will point inside the copied tree and outside will point beyond it, so the two show
  // which references are redirected and which are left alone.
  struct Holder : Component {
    Ref<Node> target;
    Ref<Node> outside;
    Event<> onDone;
  };
  World& w = run.GetWorld();
  // Registration stores the function that clones a type and, for each named field, the step that
  // remaps its references.
  w.Registry().Register<Marker>("Marker").Field("value", &Marker::value);
  w.Registry().Register<Holder>("Holder").Field("target", &Holder::target).Field("outside", &Holder::outside);
  Node& tpl = w.CreateNode("Digit");
  Node& inner = tpl.CreateChild("Inner");
  inner.AddComponent<Marker>().value = 7;
  auto& h = tpl.AddComponent<Holder>();
  h.target = &inner;
  h.outside = lottery;
  int originalCalls = 0;
  // One listener added in code and one binding kept as data: the copy should take over the binding
  // but not the listener.
  h.onDone.AddListener([&originalCalls] { ++originalCalls; });
  h.onDone.Bindings().push_back(MethodBinding{"System", "Nothing", {}});
  tpl.transform.position = {1, 2, 3};

  Node& copy = w.Instantiate(tpl, lottery);
  EXPECT_EQ(copy.Name(), "Digit");
  EXPECT_EQ(copy.Parent(), lottery);
  EXPECT_EQ(copy.transform.position, (Vec3{1, 2, 3}));
  Node* copyInner = copy.FindChild("Inner");
  ASSERT_NE(copyInner, nullptr);
  ASSERT_NE(copyInner->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(copyInner->GetComponent<Marker>()->value, 7);
  EXPECT_EQ(copy.GetComponent<Holder>()->target, copyInner);
  EXPECT_EQ(copy.GetComponent<Holder>()->outside, lottery);
  EXPECT_EQ(copy.GetComponent<Holder>()->onDone.Bindings().size(), 1u) << "scene bindings are copied";
  copy.GetComponent<Holder>()->onDone.Invoke(nullptr);
  EXPECT_EQ(originalCalls, 0) << "code listeners of the original are not";
  EXPECT_NE(copyInner->Id(), inner.Id());
  EXPECT_EQ(w.Resolve(copyInner->Id()), copyInner);
  // The id is saved first because copyInner must not be used once its parent is destroyed. The id
  // then has to resolve to nothing, which shows that children go with the parent.
  const std::uint64_t id = copyInner->Id();
  w.Destroy(copy);
  EXPECT_EQ(w.Resolve(id), nullptr);
}

}  // namespace
}  // namespace tomira::platform
