// The heroine's notice and the binder: what the reel machine's calls show,
// how long she stays, and her voices.
#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "platform/sound/audio_source.hpp"
#include "screen/notices/cut_in_anim.hpp"
#include "screen/notices/mikoshi_yokoku_anim.hpp"
#include "screen/notices/tests/notice_fixture.hpp"
#include "screen/notices/tomira_anim.hpp"

namespace tomira::notices_test {
namespace {

using K = ZENHAN_REEL_ACT_TABLE_KIND;
using PAT = TomiraAnim::TOMIRA_PAT;

// Plays each heroine pattern in a fresh scene and checks her dance, the drum and the shrine frame
// together, then follows her until the reel script ends.
TEST(TomiraNotice, EachPatternShowsItsDancersAndStaysUntilTheReelActsEnd) {
  struct Case {
    K notice;
    const char* trigger;
    bool drum;
    const char* frame;  // the shrine frame's pattern, if any
  };
  // The drum belongs to patterns 3 and 4, while the frame joins in only for 2 (fan) and 4 (drum).
  // The two are separate, so each has its own column.
  const Case cases[] = {{K::TOMIRA_1, "Yokoku_1", false, "NormalStay"}, {K::TOMIRA_2, "Yokoku_2", false, "PlaySensu"},
                        {K::TOMIRA_3, "Yokoku_3", true, "NormalStay"},  {K::TOMIRA_4, "Yokoku_4", true, "PlayTaiko"},
                        {K::TOMIRA_5, "Yokoku_5", false, "NormalStay"}};
  for (const Case& c : cases) {
    NoticeScene s;
    ASSERT_TRUE(s.loaded);
    EXPECT_FALSE(s.Shown("TomiraBase/Tomira"));
    ASSERT_TRUE(s.Spin(c.notice));
    s.run.StepFrames(3);
    EXPECT_TRUE(s.Shown("TomiraBase/Tomira")) << c.trigger;
    EXPECT_EQ(s.State("TomiraBase/Tomira"), c.trigger);
    EXPECT_EQ(s.Shown("TomiraBase/Taiko"), c.drum) << c.trigger;
    if (c.drum) {
      EXPECT_EQ(s.State("TomiraBase/Taiko"), c.trigger);
    }
    EXPECT_EQ(s.State("GameUI_Canvas_front/UI_waku_and_drum"), c.frame) << c.trigger;
    // She dances as long as the script runs, and leaves with it.
    while (!s.Machine().StoppedAllReels()) {
      ASSERT_TRUE(s.Shown("TomiraBase/Tomira")) << c.trigger << " at " << s.Machine().ScriptSeconds();
      s.run.Step();
    }
    // She learns of the stop through NoticeBinder::Update, so she is given two frames to leave.
    s.run.StepFrames(2);
    EXPECT_FALSE(s.Shown("TomiraBase/Tomira")) << c.trigger;
    EXPECT_FALSE(s.Shown("TomiraBase/Taiko")) << c.trigger;
    EXPECT_FALSE(s.Get<TomiraAnim>("TomiraBase")->isActive);
  }
}

// Starts the spin and calls the heroine from inside a coroutine, so both happen in the frame's
// task step and not between frames as in the other tests.
platform::Task SpinAndCallHer(reels::ReelRollComponent* machine, TomiraAnim* tomira) {
  co_await platform::NextFrame();
  machine->StartRotate(NoticeScene::Plan());
  tomira->PlayTomiraAnim(PAT::ENSHUTU_1);
}

// A spin started from a frame task reaches her after this frame's reel
// state was read: she must still wait for the reel acts, not leave at once.
TEST(TomiraNotice, ASpinStartedFromAFrameTaskKeepsHerOnStage) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  TomiraAnim* tomira = s.Get<TomiraAnim>("TomiraBase");
  // The binder serves only as a component that can own the task.
  s.Get<NoticeBinder>("Binder")->StartTask(SpinAndCallHer(s.machine, tomira));
  s.run.StepFrames(2);
  // Makes sure the spin really is under way; otherwise the loop below would test nothing about
  // staying on stage.
  ASSERT_FALSE(s.Machine().StoppedAllReels());
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(s.Shown("TomiraBase/Tomira")) << "frame " << i;
    s.run.Step();
  }
  ASSERT_TRUE(s.StepUntilIdle());
  s.run.StepFrames(2);
  EXPECT_FALSE(s.Shown("TomiraBase/Tomira"));
}

// Auto play: each spin starts from a frame task in the frame the last one
// ended, each with a heroine notice.
platform::Task AutoPlay(reels::ReelRollComponent* machine, int spins, int* started) {
  for (int k = 0; k < spins; ++k) {
    // Captures the machine pointer by value, and asks for the stage anew at each check.
    const auto idle = [machine] { return machine->Stage()->machine.Idle(); };
    co_await platform::Until(idle);
    // Steps through consecutive enum values from TOMIRA_1: with four spins, k = 0 to 3 gives
    // TOMIRA_1 to TOMIRA_4, and a fifth index would wrap only after TOMIRA_5.
    const K notice = static_cast<K>(static_cast<int>(K::TOMIRA_1) + k % 5);
    machine->StartRotate(NoticeScene::Plan(notice));
    // Counted after StartRotate, so a count equal to the number of spins means the last one has
    // been requested. The counter must outlive the task.
    ++*started;
  }
}

TEST(TomiraNotice, AutoPlayGivesEverySpinItsWholeNotice) {
  // Repeated at four times the speed, where each frame covers more game time and the gap between
  // two spins is easier to miss.
  for (float scale : {1.0f, 4.0f}) {
    NoticeScene s;
    ASSERT_TRUE(s.loaded);
    s.run.GetWorld().Clock().SetTimeScale(scale);
    int started = 0;
    s.Get<NoticeBinder>("Binder")->StartTask(AutoPlay(s.machine, 4, &started));
    int appearances = 0;
    bool wasShown = false;
    // Idle alone would end the loop before the first spin, so all four must have started too. The
    // frame limit keeps a stuck spin from hanging the test.
    for (int frame = 0; frame < 20000 && !(started == 4 && s.Machine().Idle()); ++frame) {
      s.run.Step();
      const bool shown = s.Shown("TomiraBase/Tomira");
      // Counts changes from hidden to shown. Four appearances therefore also prove that she was
      // seen hidden between spins, not left on stage from one to the next.
      if (shown && !wasShown) ++appearances;
      wasShown = shown;
      // Once a spin's first tick has run she is on stage until its script ends.
      if (!s.Machine().StoppedAllReels() && s.Machine().ScriptSeconds() > 0.1) {
        ASSERT_TRUE(shown) << "spin " << started << " at " << s.Machine().ScriptSeconds() << " s, scale " << scale;
      }
    }
    s.run.StepFrames(2);
    EXPECT_EQ(started, 4);
    EXPECT_EQ(appearances, 4) << "scale " << scale;
    EXPECT_FALSE(s.Shown("TomiraBase/Tomira"));
  }
}

// Checks that a request made while she is dancing changes the voice to come but neither the dance
// nor the drum.
TEST(TomiraNotice, ASecondPatternOnlyQueuesItsVoice) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  TomiraAnim* tomira = s.Get<TomiraAnim>("TomiraBase");
  // Spins without naming a notice, so that the two patterns called by hand below are the ones
  // under test.
  ASSERT_TRUE(s.Spin());
  tomira->PlayTomiraAnim(PAT::ENSHUTU_3);
  s.run.StepFrames(2);
  EXPECT_EQ(s.State("TomiraBase/Tomira"), "Yokoku_3");
  EXPECT_TRUE(tomira->VoicePending());
  tomira->PlayTomiraAnim(PAT::ENSHUTU_5);
  s.run.StepFrames(2);
  EXPECT_EQ(s.State("TomiraBase/Tomira"), "Yokoku_3") << "no second dance";
  // The drum belongs to pattern 3; pattern 5 has none, so its staying visible shows that the first
  // pattern is still in charge.
  EXPECT_TRUE(s.Shown("TomiraBase/Taiko"));
  EXPECT_TRUE(tomira->VoicePending());
  // The pending voice is the new pattern's, 0.5 s after the one before.
  s.run.StepSeconds(0.6);
  EXPECT_FALSE(tomira->VoicePending());
  // The clip tells which voice was played last: pattern 5's, although the dance is still pattern
  // 3's.
  EXPECT_EQ(s.Get<platform::AudioSource>("TomiraBase")->clip, "v/5.wav");
}

TEST(TomiraNotice, FreeSpinPoseStaysUntilSheIsSentAway) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  TomiraAnim* tomira = s.Get<TomiraAnim>("TomiraBase");
  tomira->FreeSpinInTomiraCall();
  s.run.StepFrames(2);
  EXPECT_EQ(s.State("TomiraBase/Tomira"), "Freespin");
  // A notice during the free spins returns her to the pose afterwards.
  ASSERT_TRUE(s.Spin(K::TOMIRA_1));
  // The notice takes over from the pose while the spin runs.
  s.run.StepFrames(3);
  EXPECT_EQ(s.State("TomiraBase/Tomira"), "Yokoku_1");
  ASSERT_TRUE(s.StepUntilIdle());
  s.run.StepFrames(3);
  EXPECT_TRUE(s.Shown("TomiraBase/Tomira"));
  EXPECT_EQ(s.State("TomiraBase/Tomira"), "Freespin");
  tomira->DeactivateTomiraAnimObj();
  // Checked without stepping a frame, so the call has to hide her at once.
  EXPECT_FALSE(s.Shown("TomiraBase/Tomira"));
}

// Sends numbers outside the valid range straight to three notices and checks that each is logged
// and leaves nothing shown, active or waiting to be spoken.
TEST(NoticeIndexes, OutOfRangeRequestsAreLoggedAndIgnored) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  // The capture has to exist before the bad calls, or their log lines would be missed.
  platform::ScopedLogCapture log;
  TomiraAnim* tomira = s.Get<TomiraAnim>("TomiraBase");
  CutInAnim* cutIn = s.Get<CutInAnim>("CutInBase");
  // 6 is the first number past the five patterns, and -1 checks the lower end.
  for (int bad : {-1, 6, 99}) tomira->PlayTomiraAnim(static_cast<PAT>(bad));
  for (int bad : {-1, 3, 7}) cutIn->CutInPlay(bad);
  s.Get<HanabiAnim>("HanabiBase")->HanabiPlay(6, 0.25f);
  // A few frames pass so that anything wrongly started would have time to appear.
  s.run.StepFrames(3);
  EXPECT_TRUE(log.Contains("pattern 6 does not exist"));
  EXPECT_TRUE(log.Contains("cut-in 3 does not exist"));
  EXPECT_TRUE(log.Contains("fireworks pattern 6 does not exist"));
  EXPECT_FALSE(tomira->isActive);
  EXPECT_FALSE(tomira->VoicePending());
  EXPECT_FALSE(cutIn->isActive);
  EXPECT_FALSE(s.Get<HanabiAnim>("HanabiBase")->isActive);
  for (const char* path : {"TomiraBase/Tomira", "CutInBase/CutIn_1", "CutInBase/CutIn_3"}) EXPECT_FALSE(s.Shown(path));
}

// First drives notices through the reel machine in the full scene, then runs a spin in a scene
// that holds no notices at all.
TEST(NoticeBinder, TheReelMachineReachesEveryNoticeAndMissingOnesAreSkipped) {
  {
    NoticeScene s;
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.Spin(K::CUTIN_2));
    s.run.StepFrames(2);
    EXPECT_TRUE(s.Shown("CutInBase/CutIn_2"));
    EXPECT_FALSE(s.Shown("CutInBase/CutIn_1"));
    // The first spin has to be over before the next one is requested.
    ASSERT_TRUE(s.StepUntilIdle());
    ASSERT_TRUE(s.Spin(K::SHISHIMAI_YOKOGIRI_1));
    s.run.StepFrames(2);
    EXPECT_TRUE(s.Shown("SisimaiYokokuBase/mini_shishi"));
    // The skip reaches the notices through the machine.
    s.machine->PushSkipButton();
    // The skip only clears a flag in the lion dancer; its coroutine hides it in a later step,
    // hence the frames.
    s.run.StepFrames(2);
    EXPECT_FALSE(s.Shown("SisimaiYokokuBase/mini_shishi"));
  }
  // Created before the scene is loaded, because the binder logs missing notices in its Start.
  platform::ScopedLogCapture log;
  platform::HeadlessRunner run;
  // The component types are registered first, since the scene text names them.
  reels::RegisterReelComponents(run.GetWorld().Registry());
  RegisterNoticeComponents(run.GetWorld().Registry());
  ASSERT_TRUE(run.LoadSceneText(R"({"objects": [{"name": "System", "components": [{"type": "ReelMachine"}]},
      {"name": "Binder", "components": [{"type": "NoticeBinder"}]}]})"));
  run.StepFrames(2);
  auto* machine = run.GetWorld().Find("System")->GetComponent<reels::ReelRollComponent>();
  // TOMIRA_4 involves both the heroine and the shrine frame, so the spin meets more than one empty
  // callback.
  ASSERT_TRUE(machine->StartRotate(NoticeScene::Plan(K::TOMIRA_4)));
  // Reaching idle shows that the missing notices do not hold up the spin.
  ASSERT_TRUE(run.StepUntil([&] { return machine->Stage()->machine.Idle(); }, 20000));
  // The first and the last lookup in MakeNotices are checked, so one missing notice does not stop
  // the search for the others.
  EXPECT_TRUE(log.Contains("no notice on TomiraBase"));
  EXPECT_TRUE(log.Contains("no notice on SyoutouBase"));
}

}  // namespace
}  // namespace tomira::notices_test
