/*
 * Checks how animation curves are sampled and how an Animator turns them into motion, blends and
 * sprite changes. The curve test samples key pairs directly; the others load a scene from JSON
 * text into a headless run whose frames last 0.05 s, so a frame count is also an exact time. Each
 * scene test then steps frames, sends a trigger, a bool or a named call to the animator, and reads
 * the result back from the nodes and components it drives. The order matters: states change as
 * frames are stepped, so an expectation belongs to the exact number of steps before it.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/ui/graphic.hpp"
#include "png_fixture.hpp"

namespace tomira::platform {
namespace {

// Samples one segment between the keys (0, 0) and (1, 1), where the first key decides how the
// segment is crossed: eased, held, bent by slopes, or plain linear.
TEST(AnimCurve, KeysEaseStepOrBend) {
  const auto curve = [](std::vector<AnimKey> keys) {
    AnimCurve c;
    c.keys = std::move(keys);
    return c;
  };
  AnimKey eased{0, 0};
  eased.ease = Ease::InQuad;
  AnimKey held{0, 0};
  held.step = true;
  AnimKey flat{0, 0};
  flat.bezier = true;  // zero slopes at both ends: smoothstep
  AnimKey steep{0, 0};
  steep.bezier = true;
  steep.outTangent = 4.0f;
  struct Case {
    AnimKey first;
    float at;
    float expected;
  };
  // Worked values: InQuad gives 0.5 * 0.5 = 0.25. Smoothstep at 0.25 gives 3 * 0.0625 - 2 *
  // 0.015625 = 0.15625. The steep case is a cubic Hermite: at 0.1 the smoothstep part is 0.028 and
  // the start slope adds 4 * (0.001 - 0.02 + 0.1) = 0.324, together 0.352. The held key still
  // reads 0 at 0.9, because it does not move before the next key.
  for (const Case c : {Case{AnimKey{0, 0}, 0.5f, 0.5f}, Case{eased, 0.5f, 0.25f}, Case{held, 0.9f, 0.0f},
                       Case{flat, 0.5f, 0.5f}, Case{flat, 0.25f, 0.15625f}, Case{steep, 0.1f, 0.352f}}) {
    AnimKey last{1, 1};
    // The closing key is marked as well, so both ends of a bent segment agree; its incoming slope
    // stays at the default.
    if (c.first.bezier) last.bezier = true;
    EXPECT_NEAR(curve({c.first, last}).Sample(c.at), c.expected, 1e-3f) << c.at;
  }
}

// Idle holds x at 0; Jump holds it at 100 and switches "Flag" off. A
// trigger fades Idle into Jump over half a second.
constexpr const char* kFade = R"({"objects": [{"name": "Hero", "components": [{"type": "Animator", "fields": {"controller": {
  "parameters": [{"name": "Go", "type": "trigger"}],
  "states": [{"name": "Idle", "clip": "idle"}, {"name": "Jump", "clip": "jump"}],
  "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Go"}], "duration": 0.5}],
  "clips": {
    "idle": {"length": 1, "loop": true, "curves": [{"path": "", "property": "position.x", "keys": [[0, 0], [1, 0]]},
                                                   {"path": "Flag", "property": "active", "keys": [[0, 1]]}]},
    "jump": {"length": 1, "curves": [{"path": "", "property": "position.x", "keys": [[0, 100], [1, 100]]},
                                     {"path": "Flag", "property": "active", "keys": [[0, 0]]}]}}}}}],
  "children": [{"name": "Flag"}]}]})";

TEST(Animator, TransitionsCrossFadeOverTheirDuration) {
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.05)});
  ASSERT_TRUE(run.LoadSceneText(kFade));
  Node& hero = *run.GetWorld().Find("Hero");
  Node& flag = *run.GetWorld().Find("Hero/Flag");
  auto* animator = hero.GetComponent<Animator>();
  // Lets Idle play first, so that the trigger meets an animator already running in its first
  // state.
  run.StepFrames(2);
  animator->SetTrigger("Go");
  run.Step();  // the transition starts
  EXPECT_TRUE(animator->IsInTransition());
  // During a fade the state info already names the destination, not the state being left.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Jump");
  // The frame that started the transition adds no fade time, so four more give 0.2 s. The weight
  // is 0.2 / 0.5 = 0.4, and x = 0 * 0.6 + 100 * 0.4 = 40.
  run.StepFrames(4);  // 0.2 s of 0.5
  EXPECT_NEAR(hero.transform.position.x, 40.0f, 1e-2f) << "blended by how far the fade has gone";
  EXPECT_TRUE(flag.ActiveSelf()) << "steps switch half way";
  // Now 0.3 s of 0.5, a weight of 0.6. An active flag cannot be blended, so past one half it takes
  // Jump's value, which is off.
  run.StepFrames(2);
  EXPECT_FALSE(flag.ActiveSelf());
  // 0.55 s in total passes the 0.5 s fade. Nothing of Idle is mixed in any more, which is why x
  // can be compared exactly.
  run.StepFrames(5);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(hero.transform.position.x, 100.0f);
}

// The body sways on the base layer while the face blinks (a flip-book) and
// tints on its own layer; a half-weight layer nudges the body's scale.
constexpr const char* kLayers = R"({"atlases": ["face/atlas.json"], "objects": [
  {"name": "Tomira", "components": [{"type": "Image"}, {"type": "Animator", "fields": {"controller": {
    "parameters": [{"name": "Smile", "type": "bool"}],
    "defaultState": "Sway",
    "states": [{"name": "Sway", "clip": "sway"}],
    "layers": [
      {"name": "Face", "defaultState": "Blink",
       "states": [{"name": "Blink", "clip": "blink"}, {"name": "Smile", "clip": "smile"}],
       "transitions": [{"from": "Blink", "to": "Smile", "conditions": [{"parameter": "Smile", "mode": "if"}]}]},
      {"name": "Breath", "weight": 0.5, "states": [{"name": "In", "clip": "breath"}]}],
    "clips": {
      "sway": {"length": 2, "loop": true, "curves": [
        {"path": "", "property": "rotation.z", "keys": [[0, -10, "InOutSine"], [1, 10, "InOutSine"], [2, -10]]},
        {"path": "", "property": "scale.x", "keys": [[0, 1]]}]},
      "blink": {"length": 0.3, "loop": true, "curves": [
        {"path": "Face", "property": "frame", "frames": "face/eye_", "keys": [[0, 0], [0.1, 1], [0.2, 2]]}]},
      "smile": {"length": 1, "curves": [
        {"path": "Face", "property": "material.color.r", "keys": [[0, 1], [1, 0.5]]},
        {"path": "Face", "property": "uvOffset.x", "keys": [[0, 0], [1, 0.25]]},
        {"path": "Face", "property": "fillAmount", "keys": [[0, 0], [1, 1]]}]},
      "breath": {"length": 1, "curves": [{"path": "", "property": "scale.x", "keys": [[0, 2]]}]}}}}}],
   "children": [{"name": "Face", "components": [{"type": "Image", "fields": {"material": "skin"}}]}]}],
  "materials": {"skin": {"color": [1, 1, 1, 1]}}})";

// Shows that layers keep separate states and times while writing to the same objects: a change on
// the face layer must leave the body's state alone.
TEST(Animator, LayersAnimateTogetherWithTheirOwnStatesAndWeights) {
  MemoryResources files;
  files.PutText("face/atlas.json", R"({"pages": ["atlas_0.png"], "frames": [
      {"name": "face/eye_0", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4},
      {"name": "face/eye_1", "page": 0, "x": 4, "y": 0, "w": 4, "h": 4},
      {"name": "face/eye_2", "page": 0, "x": 8, "y": 0, "w": 4, "h": 4}]})");
  // The atlas names its page without a folder, and the picture is stored beside the atlas under
  // face/. The 16 x 4 page has room for the three 4 x 4 frames.
  files.Put("face/atlas_0.png", testing::EncodePng(testing::Solid(16, 4, 250, 220, 200)));
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.05), .resources = &files});
  ASSERT_TRUE(run.LoadSceneText(kLayers));
  Node& body = *run.GetWorld().Find("Tomira");
  auto* face = run.GetWorld().Find("Tomira/Face")->GetComponent<Image>();
  auto* animator = body.GetComponent<Animator>();
  // The base states count as layer 0; Face is layer 1 and Breath is layer 2. The indices used
  // below rely on this order.
  ASSERT_EQ(animator->LayerCount(), 3);
  // At 0.15 s the blink is between its keys at 0.1 and 0.2, so frame 1 is held. For the scale, the
  // base gives 1 and Breath gives 2 at weight 0.5: 1 + (2 - 1) * 0.5 = 1.5.
  run.StepFrames(3);  // 0.15 s
  EXPECT_GT(body.transform.rotation.z, -10.0f) << "the body sways";
  EXPECT_EQ(face->sprite.path, "face/eye_1") << "while the eyes blink";
  EXPECT_NEAR(body.transform.scale.x, 1.5f, 1e-4f) << "a half-weight layer goes half way";
  // The full path is the layer name, a dot and the state name, so states of the same name on two
  // layers hash differently.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).fullPathHash, StringToHash("Face.Blink"));

  animator->SetBool("Smile", true);
  // One frame takes the transition, which has no duration, and ten more play 0.5 s of the 1 s
  // clip. Half way, red is 1 - 0.25 = 0.75, the offset is 0.25 / 2 = 0.125 and the fill is 0.5.
  run.StepFrames(11);  // into Smile, half of its second
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Smile");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Sway") << "the base layer is not disturbed";
  // Asserted rather than expected, because the next lines dereference the material.
  ASSERT_TRUE(face->material);
  EXPECT_NEAR(face->material->color.r, 0.75f, 0.01f);
  EXPECT_NEAR(face->material->textureOffset.x, 0.125f, 0.01f);
  EXPECT_NEAR(face->fillAmount, 0.5f, 0.01f);

  // No frame is stepped after Play: the new state and its first sprite must show at once.
  animator->Play("Blink", 1);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Blink");
  EXPECT_EQ(face->sprite.path, "face/eye_0");
}

// What a button binding or an animation event can ask of an animator.
TEST(Animator, BindingsPlayAndCrossFadeByLayerAndSetParameters) {
  // One frame is enough for the atlas here, as the test looks at states and parameters and not at
  // the sprite.
  MemoryResources files;
  files.PutText("face/atlas.json", R"({"pages": ["atlas_0.png"], "frames": [
      {"name": "face/eye_0", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4}]})");
  files.Put("face/atlas_0.png", testing::EncodePng(testing::Solid(4, 4, 250, 220, 200)));
  HeadlessRunner run(HeadlessConfig{.frameTimes = FrameTimes::Fixed(0.05), .resources = &files});
  ASSERT_TRUE(run.LoadSceneText(kLayers));
  run.StepFrames(2);
  auto* animator = run.GetWorld().Find("Tomira")->GetComponent<Animator>();
  const ComponentRegistry& r = run.GetWorld().Registry();
  // Calls a method by name with a JSON argument, as a binding does; the result tells whether the
  // call was accepted.
  const auto call = [&](const char* method, const nlohmann::json& arg) { return r.CallMethod(*animator, method, arg); };

  // Several arguments travel as one array. The "Face." prefix picks layer 1, so layer 0 must not
  // report a transition.
  EXPECT_TRUE(call("CrossFade", nlohmann::json::array({"Face.Smile", 0.5})));
  EXPECT_TRUE(animator->IsInTransition(1));
  EXPECT_FALSE(animator->IsInTransition(0));
  // 12 frames are 0.6 s, longer than the 0.5 asked for. Smile has no transition leading out, so
  // the layer stays there.
  run.StepFrames(12);
  EXPECT_FALSE(animator->IsInTransition(1));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Smile");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Sway");

  EXPECT_TRUE(call("Play", "Face.Blink"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Blink");
  EXPECT_TRUE(call("Play", "Sway"));  // no layer: the first
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Sway");
  EXPECT_TRUE(call("SetBool", nlohmann::json::array({"Smile", true})));
  EXPECT_TRUE(animator->GetBool("Smile"));

  // Arguments that do not fit are refused, not guessed.
  EXPECT_FALSE(call("CrossFade", "Face.Smile"));
  // A cross-fade needs its length too; a state name alone is refused, bare or in an array.
  EXPECT_FALSE(call("CrossFade", nlohmann::json::array({"Face.Smile"})));
  // The number 1 is not taken for true: the JSON type has to match.
  EXPECT_FALSE(call("SetBool", nlohmann::json::array({"Smile", 1})));
  EXPECT_FALSE(call("SetInteger", nlohmann::json::array({"Count", 1, 2})));
}

}  // namespace
}  // namespace tomira::platform
