// The shows besides the heroine: cut-ins, the lion crossing, the lion
// heads, fireworks, the blackout, the shrine frame's back effect and the
// window close.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/particle_system.hpp"
#include "platform/log/log.hpp"
#include "screen/notices/cut_in_anim.hpp"
#include "screen/notices/mikoshi_yokoku_anim.hpp"
#include "screen/notices/sisimai_hendou_yokoku_anim.hpp"
#include "screen/notices/sisimai_yokogiri_anim.hpp"
#include "screen/notices/tests/notice_fixture.hpp"
#include "screen/notices/wait_for_animation.hpp"

namespace tomira::notices_test {
namespace {

TEST(CutIn, PlaysOnceToItsEndAndASkipHidesItNextFrame) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  CutInAnim* cutIn = s.Get<CutInAnim>("CutInBase");
  // The argument counts from 0 and the nodes from 1, so 2 shows CutIn_3 and the ignored 0 would
  // have shown CutIn_1.
  cutIn->CutInPlay(2);
  cutIn->CutInPlay(0);  // ignored while one runs
  s.run.StepFrames(2);
  EXPECT_TRUE(s.Shown("CutInBase/CutIn_3"));
  EXPECT_FALSE(s.Shown("CutInBase/CutIn_1"));
  // Two frames and 0.8 s make about 0.83 s, still inside the 1 s clip; the next 0.3 s brings it to
  // about 1.13 s.
  s.run.StepSeconds(0.8);
  EXPECT_TRUE(s.Shown("CutInBase/CutIn_3"));
  s.run.StepSeconds(0.3);  // the 1 s clip has run out
  EXPECT_FALSE(s.Shown("CutInBase/CutIn_3"));
  EXPECT_FALSE(cutIn->isActive);

  cutIn->CutInPlay(1);
  s.run.Step();
  // Called after a single frame, so the clip is far from its end and only the skip can explain the
  // hiding.
  cutIn->InvisibleCutIn();
  s.run.StepFrames(2);
  EXPECT_FALSE(s.Shown("CutInBase/CutIn_2"));
  EXPECT_FALSE(cutIn->isActive);
}

TEST(LionCrossing, RunsItsAnimationAndACutCrossingMayRunAgain) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  SisimaiYokogiriAnim* lion = s.Get<SisimaiYokogiriAnim>("SisimaiYokokuBase");
  lion->SisimaiMove();
  s.run.StepSeconds(1.8);
  EXPECT_TRUE(s.Shown("SisimaiYokokuBase/mini_shishi"));
  // The crossing is seen at 1.8 s and gone at 2.2 s, which brackets its end without fixing the
  // exact frame.
  s.run.StepSeconds(0.4);
  EXPECT_FALSE(s.Shown("SisimaiYokokuBase/mini_shishi"));
  lion->SisimaiMove();
  s.run.Step();
  lion->DeactivateShishimai();
  s.run.StepFrames(2);
  EXPECT_FALSE(s.Shown("SisimaiYokokuBase/mini_shishi"));
  // A cut crossing must not leave the component believing it is still busy, or this third request
  // would be swallowed.
  lion->SisimaiMove();
  s.run.StepSeconds(1.0);
  EXPECT_TRUE(s.Shown("SisimaiYokokuBase/mini_shishi")) << "a crossing after a skip plays again";
}

TEST(LionHeads, OnlyTheFirstRequestPlaysTheTimelineAndItsBites) {
  using P = SisimaiHendouYokokuAnim::ChancePattern;
  struct Case {
    P pattern;
    const char* left;
    const char* right;
  };
  for (const Case c : {Case{P::Pattern1, "Bite", "Gase"}, Case{P::Pattern2, "Gase", "Bite"}, Case{P::Pattern3, "Bite", "Bite"}}) {
    NoticeScene s;
    ASSERT_TRUE(s.loaded);
    auto* heads = s.Get<SisimaiHendouYokokuAnim>("SisimaihendouBase");
    heads->Play(c.pattern);
    // The second request is chosen to differ from the first in one head's ending: after Pattern1
    // it is Pattern3, which would turn the right head from Gase to Bite. Were it accepted, the
    // checks on the final states would fail.
    heads->Play(P::Pattern3 == c.pattern ? P::Pattern1 : P::Pattern3);  // later reels' calls
    s.run.StepSeconds(3.2);
    EXPECT_FALSE(s.Shown("SisimaihendouBase/shishi_left"));
    // The heads appear at 3.3 s, so they are looked for at 3.2 s and again at 3.4 s.
    s.run.StepSeconds(0.2);
    EXPECT_TRUE(s.Shown("SisimaihendouBase/shishi_left"));
    EXPECT_TRUE(s.Shown("SisimaihendouBase/shishi_right"));
    EXPECT_EQ(s.State("SisimaihendouBase/shishi_left"), "Clack");
    // 3.3 + 0.2 + 0.46 + 0.56 + 3 x 0.56 + 0.2 s: the bite.
    s.run.StepSeconds(6.4 - 3.4 + 0.1);
    // The clock now stands at 3.4 + 3.1 = 6.5 s, 0.1 s past the bite.
    EXPECT_EQ(s.State("SisimaihendouBase/shishi_left"), c.left);
    EXPECT_EQ(s.State("SisimaihendouBase/shishi_right"), c.right);
    EXPECT_EQ(heads->chancePattern, c.pattern);
    s.run.StepSeconds(1.0);
    EXPECT_FALSE(s.Shown("SisimaihendouBase/shishi_left"));
    EXPECT_EQ(heads->chancePattern, P::None);
  }
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  auto* heads = s.Get<SisimaiHendouYokokuAnim>("SisimaihendouBase");
  heads->Play(P::Pattern2);
  // 4.0 s lies between the entrance at 3.3 s and the bite at 6.4 s, so Stop meets heads that are
  // in view. It has to hide them at once, as no frame is stepped before the check.
  s.run.StepSeconds(4.0);
  heads->Stop();
  EXPECT_FALSE(s.Shown("SisimaihendouBase/shishi_right"));
  EXPECT_EQ(heads->chancePattern, P::None);
  heads->Play(P::None);
  EXPECT_EQ(heads->chancePattern, P::None);
}

TEST(Fireworks, ThreeRocketsLaunchAndBloomOnTimeAndAreClearedWhenTheReelsStop) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  HanabiAnim* hanabi = s.Get<HanabiAnim>("HanabiBase");
  // The show lives only as long as the reels turn, so a spin has to be under way before it is
  // asked for.
  ASSERT_TRUE(s.Spin());
  s.run.Step();
  // The expected times below are offsets from this moment, read just before the requests with no
  // step between.
  const double t0 = s.run.GetWorld().Clock().Time();
  for (int reel = 0; reel < 5; ++reel) hanabi->HanabiPlay(2, 0.25f);  // every reel asks; one show
  s.run.StepSeconds(0.5);
  EXPECT_TRUE(s.Shown("HanabiBase/ef_Fireworks_start_1"));
  s.run.StepSeconds(1.0);
  // Gathers launches by rocket, not by time: rocket r sounds on reel r, channel 3. The lambda runs
  // at once, so launches holds what was recorded up to now.
  const auto launches = [&] {
    std::vector<double> t;
    for (int r = 1; r <= 3; ++r) {
      for (double at : s.sound.TimesOf("FIREWORK_LAUNCH@" + std::to_string(r) + "/3")) t.push_back(at - t0);
    }
    return t;
  }();
  // If each of the five requests had started its own show there would be fifteen launches here.
  ASSERT_EQ(launches.size(), 3u);
  // A launch can only happen on a frame, so it may miss its exact time by one frame; the 1e-9
  // absorbs rounding in the sums. Launches are due at 0.25, 0.50 and 0.75 s.
  const double frame = 1.0 / 60.0 + 1e-9;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(launches[static_cast<std::size_t>(i)], 0.25 * (i + 1), frame);
  const std::vector<double> blooms = s.sound.TimesOf("FIREWORK_BLOOMING_3");
  ASSERT_EQ(blooms.size(), 3u);
  // A bloom follows its launch by 0.3 s, at 0.55, 0.80 and 1.05 s. Two waits in a row can each
  // slip by a frame, hence twice the tolerance.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(blooms[static_cast<std::size_t>(i)] - t0, 0.25 * (i + 1) + 0.3, 2 * frame);
  EXPECT_FALSE(s.sound.Played("FIREWORK_LAUNCH@4/3"));
  for (int b = 1; b <= 3; ++b) EXPECT_TRUE(s.Shown(("HanabiBase/ef_peony_loop_white_" + std::to_string(b)).c_str()));
  // The second bloom is tinted during the show, its green at about 0.79; the last check of this
  // test wants it back at 1.0, so a tint does not leak into the next show.
  EXPECT_NEAR(s.Get<platform::ParticleSystem>("HanabiBase/ef_peony_loop_white_2")->startColor.g, 202.0f / 255.0f, 1e-5);
  // The reels stop well within 6 s: the show is cleared as they do.
  ASSERT_TRUE(s.StepUntilIdle());
  s.run.StepFrames(2);
  EXPECT_FALSE(hanabi->isActive);
  EXPECT_FALSE(s.Shown("HanabiBase/ef_peony_loop_white_1"));
  EXPECT_TRUE(s.sound.Played("stop R3_HANABI"));
  EXPECT_FLOAT_EQ(s.Get<platform::ParticleSystem>("HanabiBase/ef_peony_loop_white_2")->startColor.g, 1.0f);
}

TEST(Fireworks, ASkipClearsTheShowAndPendingLaunchesDoNothing) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  HanabiAnim* hanabi = s.Get<HanabiAnim>("HanabiBase");
  ASSERT_TRUE(s.Spin());
  hanabi->HanabiPlay(4, 0.25f);
  // By 0.6 s the rockets due at 0.25 and 0.50 s are up and the third, due at 0.75 s, is still
  // waiting. Stepping on to 2.6 s gives that launch ample time to appear if the skip failed to
  // cancel it.
  s.run.StepSeconds(0.6);
  hanabi->SkipHanabi();
  EXPECT_FALSE(s.Shown("HanabiBase/ef_Fireworks_start_1"));
  EXPECT_FALSE(hanabi->isActive);
  s.run.StepSeconds(2.0);
  EXPECT_FALSE(s.sound.Played("FIREWORK_LAUNCH@3/3"));
  EXPECT_FALSE(s.Shown("HanabiBase/ef_peony_loop_white_3"));
}

// Five rockets cycle their colours every 0.125 s of game time, whatever
// the frame rate.
TEST(Fireworks, FiveRocketsCycleColoursAtTheSamePaceAtAnyFrameRate) {
  for (int fps : {30, 60, 144}) {
    NoticeScene s(1.0 / fps);
    ASSERT_TRUE(s.loaded);
    HanabiAnim* hanabi = s.Get<HanabiAnim>("HanabiBase");
    reels::SpinPlan plan = NoticeScene::Plan();
    plan.kouhan = KOUHAN_REEL_ACT_TABLE_KIND::HIGHSPEED_KOMA_8;  // reels that run past the 6 s
    ASSERT_TRUE(s.machine->StartRotate(plan));
    hanabi->HanabiPlay(4, 0.25f);
    // Counting starts at 2 s, when all five rockets have bloomed, and stops at 5 s, before the 6 s
    // limit, so neither the build-up nor the end of the show affects the difference.
    s.run.StepFrames(2 * fps);  // the last bloom came at 1.55 s
    const int before = hanabi->ColourSteps();
    EXPECT_GT(before, 0);
    s.run.StepFrames(3 * fps);
    EXPECT_TRUE(hanabi->ParticleColorChangeActive);
    // 3 s / 0.125 s = 24 steps. At 30 fps one step lasts 3.75 frames; a timer that restarted from
    // zero on the frame it fired would need 4 and reach only 22 in these 90 frames, so the
    // remainder has to be carried over.
    EXPECT_EQ(hanabi->ColourSteps() - before, 24) << fps << " fps";
  }
}

TEST(Fireworks, TheWaterfallPlaysItsSoundsAndEndsWithTheReels) {
  NoticeScene s;
  ASSERT_TRUE(s.loaded);
  HanabiAnim* hanabi = s.Get<HanabiAnim>("HanabiBase");
  ASSERT_TRUE(s.Spin());
  // Kind 5 is the waterfall, here with a 1 s delay, so it is looked for at 1.1 s. The looping
  // sound follows by 2.4 s, and its " loop" suffix proves that it was asked to loop.
  hanabi->HanabiPlay(5, 1.0f);
  s.run.StepSeconds(1.1);
  EXPECT_TRUE(s.Shown("HanabiBase/ef_Niagara_02"));
  EXPECT_TRUE(s.sound.Played("FIREWORK_NIAGARA_LAUNCH"));
  s.run.StepSeconds(1.3);
  EXPECT_TRUE(s.sound.Played("FIREWORK_NIAGARA_LOOP loop"));
  ASSERT_TRUE(s.StepUntilIdle());
  s.run.StepFrames(2);
  EXPECT_FALSE(s.Shown("HanabiBase/ef_Niagara_02"));
  EXPECT_FALSE(hanabi->isActive);
}

TEST(Blackout, MutesOnlyWhileTheScriptRunsAndASkipGivesTheMusicBack) {
  struct Case {
    const char* name;
    bool skip;
    bool scriptEndsFirst;
    // Expected outcome: true means the blackout's own music was started and the volume stayed at
    // 0, false means neither.
    bool muted;
  };
  for (const Case c : {Case{"runs out during the spin", false, false, true}, Case{"skipped", true, false, false},
                       Case{"runs out after the spin", false, true, false}}) {
    NoticeScene s;
    ASSERT_TRUE(s.loaded);
    ShoutouAnim* blackout = s.Get<ShoutouAnim>("SyoutouBase");
    ASSERT_TRUE(s.Spin());
    s.run.Step();
    // As the reel machine does when the blackout block starts.
    blackout->ShoutouAnimationPlay();
    // The test sets the volume to 0 itself, so a final 1.0 can only come from a later call that
    // gives the music back.
    s.sound.BGMVolumeChange(0.0f);
    s.run.StepSeconds(0.3);
    EXPECT_TRUE(s.Shown("SyoutouBase/Shoutou")) << c.name;
    if (c.skip) {
      s.machine->PushSkipButton();
      s.run.StepFrames(2);
      EXPECT_FALSE(s.Shown("SyoutouBase/Shoutou")) << c.name;
    }
    if (c.scriptEndsFirst) {
      s.machine->PushSkipButton();
      // Once the reels are idle the spin is over, so the script reaches its end with nothing left
      // to mute.
      ASSERT_TRUE(s.StepUntilIdle());
      blackout->stop = false;  // the skip's stop aside: the animation runs out on its own
    }
    s.run.StepSeconds(1.0);
    EXPECT_FALSE(s.Shown("SyoutouBase/Shoutou")) << c.name;
    EXPECT_EQ(s.sound.Played("BGM_SHOTO"), c.muted) << c.name;
    EXPECT_EQ(s.sound.musicVolume, c.muted ? 0.0f : 1.0f) << c.name;
    EXPECT_FALSE(blackout->isActive);
  }
}

// The back effect's first part fades from its configured colour by the
// time gone, so half way it is half faded at any frame rate.
TEST(ShrineFrame, TheBackEffectFadesAtTheSamePaceAtAnyFrameRate) {
  // Index 0 holds the 30 fps run and index 1 the 144 fps run.
  std::vector<float> alphaHalfWay;
  for (double fps : {30.0, 144.0}) {
    NoticeScene s(1.0 / fps);
    ASSERT_TRUE(s.loaded);
    auto* frame = s.Get<MikoshiYokokuAnim>("GameUI_Canvas_front/UI_waku_and_drum");
    EXPECT_FALSE(frame->BackEffectShown());
    frame->ShowBackEffect();
    s.run.StepSeconds(0.5);
    EXPECT_TRUE(frame->BackEffectShown());
    // Half the alpha gone after 0.25 s corresponds to a fade of 0.5 s. One frame at 30 fps is
    // 0.033 / 0.5, about 0.067 of that fade, so the tolerance of 0.07 lets the sample be one frame
    // off and little more.
    frame->HideBackEffect();
    s.run.StepSeconds(0.25);
    alphaHalfWay.push_back(s.Get<platform::ParticleSystem>("GameUI_Canvas_front/UI_waku_and_drum/ef_mikosi")->startColor.a);
    s.run.StepSeconds(1.5);
    EXPECT_FALSE(frame->BackEffectShown());
    EXPECT_FALSE(frame->FadingOut());
  }
  EXPECT_NEAR(alphaHalfWay[0], 0.5f, 0.07f);
  EXPECT_NEAR(alphaHalfWay[1], 0.5f, 0.07f);
}

TEST(WindowClose, PlaysBackwardsOnceAndNeverHangs) {
  struct Case {
    const char* window;
    bool reversed;  // its state follows the Speed parameter
    // Counted from the check at 0.2 s, not from the press: StuckWindow must be gone 1.4 s after
    // its close began.
    double hiddenBy;
    const char* log;
  };
  for (const Case c : {Case{"Window", true, 0.6, ""}, Case{"PlainWindow", false, 0.05, "has no Speed parameter"},
                       Case{"StuckWindow", false, 1.2, "did not reach its end in time"}}) {
    NoticeScene s;
    ASSERT_TRUE(s.loaded);
    // Capture begins after the load, so only messages from opening and closing can satisfy the
    // check at the end.
    platform::ScopedLogCapture log;
    s.run.StepSeconds(0.6);  // opened
    platform::Ref<platform::Animator> animator = s.Get<platform::Animator>(c.window);
    platform::Ref<platform::Node> window = s.Node(c.window);
    NoticeBinder* owner = s.Get<NoticeBinder>("Binder");
    owner->StartTask(windowDeleteAction(animator, window));
    // Both closes are started before a frame is stepped, so they overlap fully. The second must
    // neither keep the window open nor leave its speed reversed.
    owner->StartTask(windowDeleteAction(animator, window));  // a second press while closing
    s.run.StepSeconds(0.2);
    // PlainWindow is left out because it cannot play backwards and may be hidden already.
    if (c.hiddenBy > 0.2) {
      EXPECT_TRUE(s.Shown(c.window)) << c.window;
    }
    s.run.StepSeconds(c.hiddenBy);
    EXPECT_FALSE(s.Shown(c.window)) << c.window;
    if (c.reversed) {
      // The speed has to be forwards again after the close, or the next opening would play in
      // reverse.
      EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    }
    if (*c.log != '\0') {
      EXPECT_TRUE(log.Contains(c.log)) << c.window;
    }
  }
}

}  // namespace
}  // namespace tomira::notices_test
