// The reel machine inside the engine: stepped by the real-time tick, at any
// frame rate and time scale, and placed by a scene file.
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "reels/reel_components.hpp"

namespace tomira::reels {
namespace {

// Runs a whole spin with uneven frame lengths at two time scales, each in a fresh world, and
// expects the same landing. The log capture sits outside the loop and collects both runs.
TEST(ReelRollComponent, ASpinLandsThroughTheEnginesTick) {
  platform::ScopedLogCapture log;
  for (float scale : {1.0f, 4.0f}) {
    platform::HeadlessRunner run(
        platform::HeadlessConfig{.frameTimes = platform::FrameTimes::Jitter(3, 1.0 / 144.0, 1.0 / 30.0)});
    // Registration has to come before the scene is loaded, because the scene text names its
    // components by type.
    RegisterReelComponents(run.GetWorld().Registry());
    ASSERT_TRUE(run.LoadSceneText(R"({"objects": [{"name": "System", "components": [
        {"type": "ReelMachine"}, {"type": "ReelDrumView", "fields": {"reelSpacing": 150}}]}]})"));
    // The stage is built while frames run, so Stage() is asked for only after these two.
    run.StepFrames(2);
    platform::Node* system = run.GetWorld().Find("System");
    ASSERT_NE(system, nullptr);
    ReelRollComponent* reels = system->GetComponent<ReelRollComponent>();
    ASSERT_NE(reels, nullptr);
    ASSERT_NE(reels->Stage(), nullptr);
    EXPECT_FLOAT_EQ(system->GetComponent<ReelDrumView>()->reelSpacing, 150.0f);
    // Set after loading and before the spin, so the whole script runs at this scale.
    run.GetWorld().Clock().SetTimeScale(scale);
    RecordingReelSound sound;
    // Until here the component ran without a sound receiver, which is where the "no sound manager"
    // message checked at the end comes from.
    reels->SetSound(&sound);
    SpinPlan plan;
    plan.reelStopPos = {2, 4, 6, 8, 10};
    plan.kariStopIdx = plan.reelStopPos;
    plan.kouhan = KOUHAN_REEL_ACT_TABLE_KIND::HIGHSPEED_KOMA_8;
    ASSERT_TRUE(reels->StartRotate(plan));
    const std::uint64_t before = run.Frames();
    // The limit is in frames and only keeps a hanging script from running for ever.
    ASSERT_TRUE(run.StepUntil([&] { return reels->Stage()->machine.Idle(); }, 20000));
    // About ten seconds of script, at the scale.
    EXPECT_GT(static_cast<double>(run.Frames() - before) * scale, 200.0);
    for (int r = 0; r < REEL_NUM; ++r) {
      EXPECT_EQ(reels->Stage()->machine.CenterIdx(r), plan.reelStopPos[static_cast<std::size_t>(r)]);
      EXPECT_EQ(reels->Stage()->machine.Reel(r).temporaryRotate, 0.0f);
    }
    EXPECT_FALSE(sound.started.empty());
  }
  EXPECT_TRUE(log.Contains("no sound manager"));
}

TEST(ReelRollComponent, LampsAndEmphasisShowOnTheirSceneObjects) {
  platform::ScopedLogCapture log;
  platform::HeadlessRunner run;
  RegisterReelComponents(run.GetWorld().Registry());
  // The scene holds just two lamp objects, one background image and a logo. The objects it lacks
  // must be logged and passed over, without stopping those present from working.
  ASSERT_TRUE(run.LoadSceneText(R"({"objects": [
      {"name": "System", "components": [{"type": "ReelMachine"}]},
      {"name": "ReelGawaObjects", "children": [
        {"name": "Reel_gawa_ver1", "children": [{"name": "Reel_gawa_3", "components": [{"type": "Animator"}]}]},
        {"name": "Reel_gawa_ver2_up", "children": [{"name": "Reel_gawa_3_v2", "components": [{"type": "Animator"}]}]}]},
      {"name": "GameUI_Canvas_back", "components": [{"type": "Canvas"}], "children": [
        {"name": "UI_top", "components": [{"type": "Image"}]}]},
      {"name": "Title", "components": [{"type": "ResultLogo"}]}]})"));
  run.StepFrames(2);
  EXPECT_TRUE(log.Contains("18 reel-side lamp objects not found"));
  EXPECT_TRUE(log.Contains("no image at GameUI_Canvas_front/UI_waku_and_drum/waku"));
  platform::World& world = run.GetWorld();
  ReelRollComponent* reels = world.Find("System")->GetComponent<ReelRollComponent>();
  platform::Node* full = world.Find("ReelGawaObjects/Reel_gawa_ver1/Reel_gawa_3");
  platform::Node* up = world.Find("ReelGawaObjects/Reel_gawa_ver2_up/Reel_gawa_3_v2");
  EXPECT_TRUE(full->ActiveSelf());  // every reel FULL, clip 0, at start
  EXPECT_FALSE(up->ActiveSelf());
  // The pattern moves the third reel's lamp from its full object to its upper one, so one node
  // must go inactive as the other becomes active.
  reels->Stage()->lamps.execLightingAnimation(2, ANIMATION_PATTERN::R3_GAWA_SOFTFLASH_ON_3RROTVER);
  reels->Stage()->lamps.SwithEmphasise(REEL_EMPHASISE_TYPE::BACK);
  // Twelve frames give the pattern time to reach the nodes and the grey fade time to finish.
  run.StepFrames(12);
  EXPECT_FALSE(full->ActiveSelf());
  EXPECT_TRUE(up->ActiveSelf());
  // The clip number goes to the animator's "GawaAnimationType" (its controller is asset data).
  EXPECT_FLOAT_EQ(up->GetComponent<platform::Animator>()->speed, 0.25f);
  // This 0.25 is the grey of the emphasised background; the equal animator speed above is a
  // separate value.
  EXPECT_FLOAT_EQ(world.Find("GameUI_Canvas_back/UI_top")->GetComponent<platform::Image>()->color.r, 0.25f);
  world.Find("Title")->GetComponent<ResultLogo>()->DeactivateLogo();
  EXPECT_FALSE(world.Find("Title")->ActiveSelf());
}

// A sound manager that is a scene component, as on the slot screen.
class SoundComponent final : public platform::Component, public ReelSound {
 public:
  void PlayGameSound(AUDIO_CLIPS, bool) override { ++calls; }
  void PlayReelSound(int, AUDIO_CLIPS, int, bool) override { ++calls; }
  void StopReelSound(int, int) override { ++calls; }
  void StopSound(AUDIO_SOURCES) override { ++calls; }
  void TimeSetSoundPlay(AUDIO_CLIPS, bool, float) override { ++calls; }
  void SetReelMoveState(int, bool) override { ++calls; }
  void BGMVolumeChange(float) override { ++calls; }
  void PlayVoice(SERIF_TYPE) override { ++calls; }
  // All the overrides share one counter, as the test needs to know only that calls arrive, not
  // which.
  int calls = 0;
};

TEST(ReelRollComponent, ObjectsDestroyedUnderTheReelsAreSkipped) {
  platform::ScopedLogCapture log;
  platform::HeadlessRunner run;
  RegisterReelComponents(run.GetWorld().Registry());
  ASSERT_TRUE(run.LoadSceneText(R"({"objects": [
      {"name": "System", "components": [{"type": "ReelMachine"}]},
      {"name": "ReelGawaObjects", "children": [
        {"name": "Reel_gawa_ver1", "children": [{"name": "Reel_gawa_3", "components": [{"type": "Animator"}]}]}]},
      {"name": "GameUI_Canvas_back", "components": [{"type": "Canvas"}], "children": [
        {"name": "UI_top", "components": [{"type": "Image"}]}]}]})"));
  run.StepFrames(2);
  platform::World& world = run.GetWorld();
  ReelRollComponent* reels = world.Find("System")->GetComponent<ReelRollComponent>();
  // The world owns the component and this is only a reference, so it must not be used after the
  // node is destroyed below.
  SoundComponent& sound = world.CreateNode("SoundManager").AddComponent<SoundComponent>();
  reels->SetSound(&sound);
  SpinPlan plan;
  plan.reelStopPos = {1, 3, 5, 7, 9};
  plan.kariStopIdx = plan.reelStopPos;
  ASSERT_TRUE(reels->StartRotate(plan));
  // Lets the spin get under way, so that the objects vanish in the middle of a running script.
  run.StepFrames(30);
  // Read before the destruction, and it proves that the reels really were calling this object.
  EXPECT_GT(sound.calls, 0);
  world.Destroy(sound.GetNode());
  world.Destroy(*world.Find("ReelGawaObjects"));
  world.Destroy(*world.Find("GameUI_Canvas_back/UI_top"));
  // Every lamp, emphasis and sound call after this would reach freed objects.
  ASSERT_TRUE(run.StepUntil([&] { return reels->Stage()->machine.Idle(); }, 20000));
  // Losing lamps, picture and sound must not disturb the motion: the reels still land as planned.
  for (int r = 0; r < REEL_NUM; ++r) EXPECT_EQ(reels->Stage()->machine.CenterIdx(r), plan.reelStopPos[static_cast<std::size_t>(r)]);
  EXPECT_TRUE(log.Contains("reads as none"));
}

}  // namespace
}  // namespace tomira::reels
