/*
 * Checks the loading of scene texts into a World: a good file, files with broken values, files
 * nested far too deep and texts that are no scene. Each test loads a text, then compares the
 * report, the log and the resulting tree. The common rule is that a broken part becomes a problem
 * in the report while the rest loads, and that a text unusable as a whole leaves the current scene
 * in place. Spinner, registered before a load, carries the kinds of field under test.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/event.hpp"
#include "platform/scene/scene_file.hpp"

namespace tomira::platform {
namespace {

enum class Mode { A, B, C };

// Has a field of each kind the tests load, and records what its callbacks saw so that the tests
// can read it afterwards.
class Spinner : public Component {
 public:
  float speed = 0.0f;
  int count = 0;
  bool on = false;
  std::string label;
  Mode mode = Mode::A;
  Vec3 axis;
  gfx::Color tint;
  Ref<Node> target;
  Ref<Spinner> peer;
  std::vector<int> steps;
  Sprite logo;
  Event<> onDone;
  // What Awake saw: fields must be set before it.
  float speedAtAwake = -1.0f;
  int pushes = 0;
  int lastArg = 0;

  // Keeps the speed of this moment: 1.5 means the fields came first, 0 that they came later, and
  // -1 that Awake did not run.
  void Awake() override { speedAtAwake = speed; }
  void Push() { ++pushes; }
  void PushWith(int v) { lastArg = v; }
};

// The names given here are the keys that scene texts must use. It has to run before the load, or
// the type is reported as unknown. The recording members are left out, so no scene text can set
// them.
void RegisterSpinner(ComponentRegistry& r) {
  r.Register<Spinner>("Spinner")
      .Field("speed", &Spinner::speed)
      .Field("count", &Spinner::count)
      .Field("on", &Spinner::on)
      .Field("label", &Spinner::label)
      .Field("mode", &Spinner::mode)
      .Field("axis", &Spinner::axis)
      .Field("tint", &Spinner::tint)
      .Field("target", &Spinner::target)
      .Field("peer", &Spinner::peer)
      .Field("steps", &Spinner::steps)
      .Field("logo", &Spinner::logo)
      .Field("onDone", &Spinner::onDone)
      .Method("Push", &Spinner::Push)
      .Method("PushWith", &Spinner::PushWith);
}

// "target" and "peer" name objects that come later in the text, so references can only be resolved
// once the tree stands. "Later" is inactive through its parent alone.
constexpr const char* kGoodScene = R"({
  "objects": [
    { "name": "System", "children": [
        { "name": "Main", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2],
          "components": [ { "type": "Spinner", "fields": {
              "speed": 1.5, "count": 3, "on": true, "label": "hi", "mode": 2,
              "axis": [0, 1, 0], "tint": [1, 0, 0, 0.5],
              "target": "Canvas/Later", "peer": "Other", "steps": [1, 2, 3],
              "logo": "pics/logo.png",
              "onDone": [ {"target": "Other", "method": "Push"},
                          {"target": "Other", "method": "PushWith", "arg": 4} ] } } ] } ] },
    { "name": "Other", "components": [ { "type": "Spinner" } ] },
    { "name": "Canvas", "active": false, "children": [ { "name": "Later" } ] },
    { "name": "Keeper", "keep": true }
  ] })";

std::vector<std::uint8_t> TinyPng() {
  // A 1x1 opaque PNG.
  static const std::uint8_t png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
      0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF,
      0x89, 0x99, 0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // Copied out of the static table, so the caller owns its bytes.
  return {std::begin(png), std::end(png)};
}

TEST(SceneFile, ConfiguresEveryFieldKindBeforeAwake) {
  // Declared before the runner, which is given a pointer to it, so that it is destroyed after the
  // runner.
  MemoryResources files;
  files.Put("pics/logo.png", TinyPng());
  HeadlessConfig config;
  config.resources = &files;
  HeadlessRunner run(config);
  World& w = run.GetWorld();
  RegisterSpinner(w.Registry());
  ScopedLogCapture log;
  const SceneLoadReport report = LoadSceneText(w, kGoodScene, "good");
  ASSERT_TRUE(report.loaded);
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();

  Node* main = w.Find("System/Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->transform.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(main->transform.rotation, (Vec3{0, 0, 90}));
  auto* s = main->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->TypeName(), "Spinner");
  EXPECT_FLOAT_EQ(s->speed, 1.5f);
  EXPECT_FLOAT_EQ(s->speedAtAwake, 1.5f);
  EXPECT_EQ(s->count, 3);
  EXPECT_TRUE(s->on);
  EXPECT_EQ(s->label, "hi");
  // The scene text gives the number 2, which is the third enumerator counted from zero.
  EXPECT_EQ(s->mode, Mode::C);
  EXPECT_EQ(s->axis, (Vec3{0, 1, 0}));
  EXPECT_EQ(s->tint, (gfx::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(s->target, w.Find("Canvas/Later")) << "references resolve to objects later in the file";
  EXPECT_EQ(s->peer, w.Find("Other")->GetComponent<Spinner>());
  EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(s->logo.Valid());
  // The picture is one pixel wide, so this shows it was really decoded and not just named.
  EXPECT_FLOAT_EQ(s->logo.width, 1.0f);
  EXPECT_FALSE(w.Find("Canvas/Later")->ActiveInHierarchy());

  // Runs both bindings in "onDone": Push without an argument, then PushWith with 4.
  s->onDone.Invoke(&w);
  EXPECT_EQ(s->peer->pushes, 1);
  EXPECT_EQ(s->peer->lastArg, 4);

  // The next scene keeps only "Keeper".
  ASSERT_TRUE(LoadSceneText(w, R"({"objects": []})", "empty").loaded);
  // main and s pointed into the scene that has just gone and must not be used from here on.
  EXPECT_EQ(w.Roots().size(), 1u);
  EXPECT_NE(w.TryFind("Keeper"), nullptr);
}

TEST(SceneFile, BrokenPartsAreReportedWithPathsAndTheRestLoads) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  RegisterSpinner(w.Registry());
  ScopedLogCapture log;
  // Nearly each value is wrong in its own way, beside good ones that have to survive: "peer" names
  // a real object without a Spinner, and the three bindings are one with no target, one good and
  // one that is no object.
  const SceneLoadReport report = LoadSceneText(w, R"({
    "objects": [
      { "name": "A", "position": [1, "x", 3], "components": [
          { "type": "NoSuchType" },
          { "type": "Spinner", "fields": {
              "speed": "fast", "count": 2.5, "target": "Missing/Path", "peer": "B",
              "steps": [1, "two", 3], "unknownField": 1, "logo": "pics/none.png",
              "onDone": [ {"target": "Gone", "method": "Push"}, {"target": "A", "method": "Push"}, 5 ] } } ] },
      { "name": "B" },
      7,
      { "components": "not a list" }
    ] })",
                                                 "broken");
  ASSERT_TRUE(report.loaded);
  // Objects with a name are reported by path, the others by their place in the list, counted from
  // zero. The two faults in "onDone" share one entry, joined by a semicolon; its "binding 2" is
  // the third one, the number 5.
  const std::vector<std::string> expected = {
      "A.position: element 1 is string, not a number",
      "A.components[0]: unknown component type NoSuchType",
      "objects[2]: an object description must be a JSON object",
      "objects[3]: missing or non-text \"name\"",
      "Object.components: must be an array",
      "A.Spinner.count: expected an integer, found number",
      "A.Spinner.logo: picture pics/none.png not available",
      "A.Spinner.onDone: binding 2 needs text \"target\" and \"method\"; binding target not found: Gone",
      "A.Spinner.peer: object B has no component of the field's type",
      "A.Spinner.speed: expected a number, found string",
      "A.Spinner.steps: [1]: expected an integer, found string",
      "A.Spinner.target: no object at Missing/Path",
      "A.Spinner.unknownField: no such field",
  };
  for (const std::string& e : expected) {
    // Searched one by one, so neither the order of the problems nor an additional one matters
    // here.
    EXPECT_NE(std::find(report.problems.begin(), report.problems.end(), e), report.problems.end()) << e;
    EXPECT_TRUE(log.Contains("Scene broken: " + e)) << e;
  }
  auto* s = w.Find("A")->GetComponent<Spinner>();
  ASSERT_NE(s, nullptr) << "the component itself loads";
  // A bad element leaves a 0 in its place instead of vanishing, so the elements after it keep
  // their index.
  EXPECT_EQ(s->steps, (std::vector<int>{1, 0, 3})) << "lists keep their good elements";
  // Of three bindings only the malformed one is dropped. The one aimed at "Gone" stays, since its
  // target is looked up by name when the event fires.
  EXPECT_EQ(s->onDone.Bindings().size(), 2u);
  s->onDone.Invoke(&w);
  // The first binding finds no target, and that must not keep the second from running.
  EXPECT_EQ(s->pushes, 1) << "the good binding still works";
  EXPECT_TRUE(log.Contains("Binding target not found: Gone"));
}

TEST(SceneFile, EveryWrongKindOfValueInEveryFieldIsReportedNotFatal) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  RegisterSpinner(w.Registry());
  const std::vector<std::string> fields = {"speed", "count", "on",    "label", "mode",  "axis",
                                           "tint",  "target", "peer", "steps", "logo", "onDone"};
  // Crossed with the twelve fields this makes 132 loads. 1e300 is too big for a float, 99999999999
  // for a 32-bit int, and the last value is the largest unsigned 64-bit number, which no signed
  // type of that size holds. Some pairs are legal, such as true for "on", so the loop does not ask
  // for a problem.
  const std::vector<nlohmann::json> values = {
      nullptr, true, -1, 1.5, "text", nlohmann::json::array(), nlohmann::json::object(),
      nlohmann::json::array({1, "a", nullptr}), 1e300, 99999999999LL, 18446744073709551615ULL};
  for (const std::string& field : fields) {
    for (const nlohmann::json& value : values) {
      // The JSON library turns a brace list made of pairs that start with a text into an object
      // and other lists into arrays, hence the additional braces around the object and the
      // component.
      nlohmann::json scene = {{"objects", {{{"name", "X"}, {"components", {{{"type", "Spinner"},
                                                                             {"fields", {{field, value}}}}}}}}}};
      ScopedLogCapture log;
      const SceneLoadReport report = LoadSceneJson(w, scene, "fuzz");
      ASSERT_TRUE(report.loaded) << field << " = " << value.dump();
      // Each load replaces the scene before it, so this "X" is the one just described.
      ASSERT_NE(w.TryFind("X"), nullptr);
      EXPECT_NE(w.TryFind("X")->GetComponent<Spinner>(), nullptr);
    }
  }
  // Out-of-range numbers are refused rather than wrapped.
  const SceneLoadReport report = LoadSceneJson(
      w, nlohmann::json::parse(R"({"objects": [{"name": "X", "components": [{"type": "Spinner",
          "fields": {"count": 99999999999, "speed": 1e300}}]}]})"),
      "range");
  EXPECT_EQ(report.problems.size(), 2u);
  // A refused value leaves the default in place. Cut down to 32 bits, 99999999999 would have
  // become 1215752191.
  EXPECT_EQ(w.TryFind("X")->GetComponent<Spinner>()->count, 0);
}

// A chain of `depth` objects named L1, L2, ... each the only child of the
// one above, with a sibling "Side" beside the object at `sideAt`.
std::string DeepChain(int depth, int sideAt) {
  std::string text = R"({"objects": [)";
  for (int i = 1; i <= depth; ++i) {
    // With sideAt 60 this runs at i = 61, while the children list of L60 is open, so "Side"
    // becomes the first child of L60, just before L61. If sideAt is not less than depth, no "Side"
    // is written.
    if (i == sideAt + 1) text += R"({"name": "Side"},)";
    text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
  }
  // Each turn closes one children list and its object, which brings the text back to the root list
  // for "After".
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + R"(, {"name": "After"}]})";
}

std::string ChainPath(int depth) {
  std::string path;
  // ChainPath(3) gives "L1/L2/L3".
  for (int i = 1; i <= depth; ++i) path += (i == 1 ? "L" : "/L") + std::to_string(i);
  return path;
}

TEST(SceneFile, DeepNestingIsCutAtAHundredLevelsAndTheRestLoads) {
  // 101 is the first depth over the limit; the larger ones also go beyond what the JSON reader
  // accepts.
  for (const int depth : {101, 300, 20000}) {
    HeadlessRunner run;
    World& w = run.GetWorld();
    ScopedLogCapture log;
    const SceneLoadReport report = LoadSceneText(w, DeepChain(depth, 60), "deep");
    ASSERT_TRUE(report.loaded) << depth;
    // The report names the topmost object left out, L101, and not those below it.
    const std::string cut = ChainPath(101) + ": more than 100 levels deep; left out with everything below it";
    EXPECT_NE(std::find(report.problems.begin(), report.problems.end(), cut), report.problems.end()) << depth;
    EXPECT_TRUE(log.Contains("Scene deep: " + cut)) << depth;
    // Beyond what the object limit lets through, the reader stops too.
    EXPECT_EQ(report.problems.size(), depth > 127 ? 2u : 1u) << depth;
    Node* deepest = w.TryFind(ChainPath(100));
    ASSERT_NE(deepest, nullptr) << depth;
    // L100 is the last level kept, and its only child was the one cut off.
    EXPECT_EQ(deepest->ChildCount(), 0) << depth;
    // "Side" and "After" are written before and after the cut branch, so both directions are
    // covered.
    EXPECT_NE(w.TryFind(ChainPath(60) + "/Side"), nullptr) << depth;
    EXPECT_NE(w.TryFind("After"), nullptr) << depth;
    run.StepFrames(1);
  }
}

TEST(SceneFile, HostileNestingAnywhereIsAProblemNotACrash) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  RegisterSpinner(w.Registry());
  // The brackets balance, so this is valid JSON and only its depth can be the trouble.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // Inside a field, an event argument (copied into the binding), the
  // atlases, the objects list, and as the whole file.
  const std::vector<std::string> files = {
      R"({"objects": [{"name": "X", "components": [{"type": "Spinner", "fields": {"steps": )" + deep + "}}]}]}",
      R"({"objects": [{"name": "X", "components": [{"type": "Spinner", "fields": {"onDone": [{"target": "X", "method": "PushWith", "arg": )" +
          deep + "}]}}]}]}",
      R"({"atlases": [)" + deep + R"(], "objects": [{"name": "X"}]})",
      R"({"objects": [)" + deep + R"(, {"name": "X"}]})",
      deep,
      std::string(200000, '['),
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    ScopedLogCapture log;
    const SceneLoadReport report = LoadSceneText(w, files[i], "hostile");
    EXPECT_FALSE(report.problems.empty()) << i;
    // The first four files are objects with an "objects" list and load without the deep part. The
    // last two, a bare array and an array that is not closed, are no scene at all.
    EXPECT_EQ(report.loaded, i < 4) << i;
    // After the last two files an "X" would prove nothing, as it could be left from the file
    // before.
    if (i < 4) {
      EXPECT_NE(w.TryFind("X"), nullptr) << i;
    }
    run.StepFrames(1);
  }
}

TEST(SceneFile, PathsOfDeepObjectsAreWhole) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  Node* node = &w.CreateNode("");
  // Builds the names "", "n0", "", "n2" from the root down.
  for (int i = 0; i < 3; ++i) node = &node->CreateChild(i == 1 ? "" : "n" + std::to_string(i));
  // Empty names still get their slash: one before n0 for the nameless root, two before n2 for the
  // nameless middle object.
  EXPECT_EQ(node->Path(), "/n0//n2");
  EXPECT_EQ(w.CreateNode("alone").Path(), "alone");
}

TEST(SceneFile, NotJsonLeavesTheCurrentSceneAlone) {
  HeadlessRunner run;
  World& w = run.GetWorld();
  w.CreateNode("Current");
  // No JSON, JSON that is not an object, "objects" that is not a list, and no text. They share one
  // world, so "Current" has to survive all four.
  for (const char* text : {"{not json", "[]", R"({"objects": 3})", ""}) {
    ScopedLogCapture log;
    const SceneLoadReport report = LoadSceneText(w, text, "bad");
    EXPECT_FALSE(report.loaded) << text;
    EXPECT_FALSE(report.problems.empty()) << text;
    EXPECT_NE(w.TryFind("Current"), nullptr) << text;
  }
}

}  // namespace
}  // namespace tomira::platform
