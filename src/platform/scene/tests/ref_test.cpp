/*
 * Exercises Ref, the handle through which one object points at another, while its target is
 * destroyed, its slot is reused, a scene replaces it or a template is copied. The tests set a
 * reference, take the target away and read the reference again, expecting none rather than a stale
 * pointer. Scene texts and Instantiate need the component types registered first, so those tests
 * begin with that.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/scene_file.hpp"

namespace tomira::platform {
namespace {

struct Lamp : Component {
  int lit = 0;
};

struct Holder : Component {
  Ref<Node> target;
  Ref<Lamp> lamp;
  std::vector<Ref<Node>> list;
};

std::size_t Count(const std::string& text, std::string_view fragment) {
  std::size_t n = 0;
  // The search resumes one character after a hit, so overlapping hits count: "aaa" holds "aa"
  // twice.
  for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

TEST(Ref, ADestroyedObjectReadsAsNoneWithOneLogLine) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& target = w.CreateNode("Target");
  Ref<Node> ref = &target;
  EXPECT_EQ(ref.Get(), &target);
  EXPECT_EQ(ref->Name(), "Target");
  // Capturing starts after the first reads, so the counts below cover only what follows the
  // destruction.
  ScopedLogCapture log;
  w.Destroy(target);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(static_cast<Node*>(ref), nullptr);
  EXPECT_FALSE(ref);
  // IsSet tells that a target was once given, not that it still lives.
  EXPECT_TRUE(ref.IsSet());
  EXPECT_EQ(Count(log.Text(), "Reference to Target reads as none"), 1u) << log.Text();
  Ref<Node> never;
  EXPECT_EQ(never.Get(), nullptr);
  // The log still holds the one line from Target, so reading the empty reference added none.
  EXPECT_EQ(Count(log.Text(), "reads as none"), 1u) << "an empty reference is not news";
}

TEST(Ref, AnOldReferenceNeverReachesTheObjectThatReusesItsSlot) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  std::vector<Ref<Node>> old;
  for (int round = 0; round < 50; ++round) {
    Node& n = w.CreateNode("N" + std::to_string(round));
    // CreateNode takes the slot freed last, so from the second round on n sits where the previous
    // node was. The index in its id is the same and only the generation differs, which is what
    // must keep the old references empty.
    for (const Ref<Node>& r : old) EXPECT_EQ(r.Peek(), nullptr) << round;
    old.emplace_back(&n);
    // Copied first, because Destroy frees the node here.
    const std::uint64_t id = n.Id();
    w.Destroy(n);
    EXPECT_EQ(w.Resolve(id), nullptr);
  }
}

TEST(Ref, AComponentReferenceEndsWithTheComponentOrItsObject) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node& a = w.CreateNode("A");
  Lamp& first = a.AddComponent<Lamp>();
  Lamp& second = a.AddComponent<Lamp>();
  Ref<Lamp> toFirst = &first, toSecond = &second;
  // The same component seen through its base type; both references must end together.
  Ref<Component> asBase = &second;
  w.Destroy(first);
  EXPECT_EQ(toFirst.Peek(), nullptr) << "only the component went";
  EXPECT_EQ(toSecond.Peek(), &second);
  EXPECT_EQ(asBase.Peek(), &second);
  // Destroying the object marks its components too, without a Destroy call for them.
  w.Destroy(a);
  EXPECT_EQ(toSecond.Peek(), nullptr);
  EXPECT_EQ(asBase.Peek(), nullptr);
}

TEST(Ref, SceneFileReferencesAreHandlesThatOutliveTheirTargetsSafely) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  w.Registry().Register<Lamp>("Lamp");
  w.Registry().Register<Holder>("Holder").Field("target", &Holder::target).Field("lamp", &Holder::lamp).Field("list", &Holder::list);
  const SceneLoadReport report = LoadSceneText(w, R"({ "objects": [
      { "name": "Keeper", "keep": true, "components": [ { "type": "Holder", "fields": {
          "target": "Reels/Reel1", "lamp": "Reels/Lamp", "list": ["Reels/Reel1", "Reels/Lamp"] } } ] },
      { "name": "Reels", "children": [ { "name": "Reel1" }, { "name": "Lamp", "components": [ {"type": "Lamp"} ] } ] } ] })",
                                               "slot");
  // The message is only evaluated when the check fails, and then the list has a first element.
  ASSERT_TRUE(report.problems.empty()) << report.problems.front();
  // This reference outlives the second load only because Keeper is marked "keep".
  Holder& h = *w.Find("Keeper")->GetComponent<Holder>();
  EXPECT_EQ(h.target.Get(), w.Find("Reels/Reel1"));
  EXPECT_EQ(h.lamp.Get(), w.Find("Reels/Lamp")->GetComponent<Lamp>());
  ASSERT_EQ(h.list.size(), 2u);
  // The same path gives the node here and the component in the lamp field: the type of the field
  // decides.
  EXPECT_EQ(h.list[1].Get(), w.Find("Reels/Lamp"));
  // The next scene ends everything but the keeper.
  ASSERT_TRUE(LoadSceneText(w, R"({"objects": [ {"name": "Reels", "children": [ {"name": "Reel1"} ]} ]})", "menu").loaded);
  EXPECT_EQ(h.target.Peek(), nullptr) << "a new object at the same path is not the one referred to";
  EXPECT_EQ(h.lamp.Peek(), nullptr);
  EXPECT_EQ(h.list[0].Peek(), nullptr);
}

TEST(Ref, InstantiatedCopiesReferToTheirOwnInnerObjects) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  // CloneTree leaves out components whose type is not registered, so both types are needed for the
  // copy.
  w.Registry().Register<Lamp>("Lamp");
  w.Registry().Register<Holder>("Holder").Field("target", &Holder::target).Field("lamp", &Holder::lamp);
  Node& tpl = w.CreateNode("Template");
  Node& inner = tpl.CreateChild("Inner");
  Holder& h = tpl.AddComponent<Holder>();
  h.target = &inner;
  h.lamp = &inner.AddComponent<Lamp>();
  Node& copy = w.Instantiate(tpl);
  Holder& c = *copy.GetComponent<Holder>();
  // The copied field first held the template's inner object; the remap step in Instantiate turned
  // it to the copy's own.
  EXPECT_EQ(c.target.Get(), copy.FindChild("Inner"));
  EXPECT_EQ(c.lamp.Get(), copy.FindChild("Inner")->GetComponent<Lamp>());
  w.Destroy(tpl);
  EXPECT_NE(c.target.Get(), nullptr) << "the copy does not depend on the template";
}

}  // namespace
}  // namespace tomira::platform
