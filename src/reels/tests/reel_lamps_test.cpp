// What lamp patterns and the window routines do to the symbol pictures.
#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "reels/reel_stage.hpp"

namespace tomira::reels {
namespace {

using K = ANIMATION_KIND;
using P = ANIMATION_PATTERN;
using G = REEL_GAWA_TYPE;

// Gives the stage the same answer, 4, for every pair of names, so the tests depend on no asset
// data.
int FourFrames(const std::string&, const std::string&) { return 4; }

class ReelLampsTest : public ::testing::Test {
 protected:
  // Reads the kind as a plain number, where 0 is a picture with no effect on it.
  int Kind(int reel, int cell) const { return stage.zgr.Cell(reel, cell).kind; }
  platform::ScopedLogCapture log;
  RecordingReelSound sound;
  ReelStage stage{sound, FourFrames};
};

TEST_F(ReelLampsTest, TheBonusPictureReachingIntoTheWindowIsLitWhole) {
  // Reel 1 resting on cell 18, the bonus picture's top: it is drawn on cell 19.
  stage.machine.Start({18, 0, 0, 0, 0});
  // Acts on the cells around the current centre, so each case sets the machine's resting cell
  // first.
  stage.lamps.ChangeLightZgrInFrame(0, 6, 1, 7);
  EXPECT_EQ(Kind(0, 19), static_cast<int>(K::HIGHLIGHT_UPPER));
  EXPECT_EQ(Kind(0, 18), 0);  // left out
  EXPECT_EQ(Kind(0, 17), static_cast<int>(K::HIGHLIGHT));
  // A sample from both sides of the lit cells, including 16 and 20 right beside them and the ends
  // 0 and 21.
  for (int cell : {0, 5, 16, 20, 21}) EXPECT_EQ(Kind(0, cell), static_cast<int>(K::BLACK)) << cell;
  // Centre 17: the bonus centre two above the middle gets the upper variant.
  stage.machine.Start({17, 0, 0, 0, 0});
  stage.lamps.ChangeLightZgrInFrame(0, 6, 1, 7);
  EXPECT_EQ(Kind(0, 19), static_cast<int>(K::HIGHLIGHT_UPPER));
  EXPECT_EQ(Kind(0, 18), static_cast<int>(K::HIGHLIGHT));
}

TEST_F(ReelLampsTest, PatternsActOnTheirReels) {
  stage.machine.Start({5, 5, 5, 5, 5});
  stage.lamps.execLightingAnimation(0, P::R3_GAWA_RED_ON);
  // Fired from the first reel, yet the third reel's lamp lights: a pattern that names a reel acts
  // there, whichever reel fires it.
  EXPECT_TRUE(stage.zgr.Lamp(2, G::FULL).visible);
  EXPECT_EQ(stage.zgr.Lamp(2, G::FULL).clip, 2);
  // This pattern names no reel and so acts on the one that fires it. Its upper and lower lamps get
  // different clips, and the full lamp must go dark for them to replace it.
  stage.lamps.execLightingAnimation(3, P::REEL_GAWA_RBW_ON_DISPARATE);
  EXPECT_EQ(stage.zgr.Lamp(3, G::UP).clip, 9);
  EXPECT_EQ(stage.zgr.Lamp(3, G::UNDER).clip, 8);
  EXPECT_FALSE(stage.zgr.Lamp(3, G::FULL).visible);
  stage.lamps.execLightingAnimation(1, P::REEL_GAWA_LIGHTS_ON);  // the firing reel
  EXPECT_EQ(stage.zgr.Lamp(1, G::FULL).clip, 0);
  stage.lamps.execLightingAnimation(0, P::R2_ZGR_ONESHOT_FLASH);
  EXPECT_TRUE(stage.zgr.OneShotAnimationPlay(1, 7));
  EXPECT_FALSE(stage.zgr.OneShotAnimationPlay(0, 7));
  stage.lamps.execLightingAnimation(0, P::ALL_R_SEVEN_ZGR_HIGHLIGHT);
  EXPECT_EQ(Kind(0, 4), static_cast<int>(K::HIGHLIGHT));  // reel 1, cell 4: red seven
  EXPECT_EQ(Kind(0, 3), 0);
  // Resets the first reel alone; the third keeps the highlight it got from the pattern for all
  // reels.
  stage.lamps.execLightingAnimation(0, P::R1_R_SEVEN_ZGR_NORMAL);
  EXPECT_EQ(Kind(0, 4), 0);
  EXPECT_EQ(Kind(2, 4), static_cast<int>(K::HIGHLIGHT));
  // The nearest seven to each reel's final cell; reel 2 has a wild, not a red seven, at 4.
  stage.zgr.StopAllAnimation();
  // The earlier highlights have been cleared, so what is lit now comes from this pattern alone.
  stage.lamps.execLightingAnimation(0, P::NEAR_R_SEVEN_ZGR_HIGHLIGHT);
  EXPECT_EQ(Kind(0, 4), static_cast<int>(K::HIGHLIGHT));
  EXPECT_EQ(Kind(1, 10), static_cast<int>(K::HIGHLIGHT));
}

TEST_F(ReelLampsTest, EmphasisFadesToItsGreysOnTime) {
  stage.lamps.SwithEmphasise(REEL_EMPHASISE_TYPE::BACK_WAKU);
  // Nine ticks are 0.15 s, by which time the fade down must have reached its grey exactly.
  for (int i = 0; i < 9; ++i) stage.lamps.Tick(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(stage.lamps.BackgroundGrey(), 0.25f);
  EXPECT_FLOAT_EQ(stage.lamps.WakuGrey(), 0.25f);
  stage.lamps.SwithEmphasise(REEL_EMPHASISE_TYPE::NONE);
  for (int i = 0; i < 22; ++i) stage.lamps.Tick(1.0f / 60.0f);
  // The way back takes 45 ticks, or 0.75 s, in a straight line: after 22 of them the grey is about
  // 0.617.
  EXPECT_NEAR(stage.lamps.BackgroundGrey(), 0.25f + 0.75f * (22.0f / 45.0f), 1e-4f);
  for (int i = 0; i < 30; ++i) stage.lamps.Tick(1.0f / 60.0f);
  // 22 + 30 = 52 ticks run past the end of the fade, and the grey must stay at 1 rather than
  // overshoot.
  EXPECT_FLOAT_EQ(stage.lamps.BackgroundGrey(), 1.0f);
}

TEST_F(ReelLampsTest, AFinishedSpinShowsItsWindowOrItsPayingSymbols) {
  stage.machine.Start({0, 0, 0, 0, 0});
  SpinPlan plan;
  plan.reelStopPos = {4, 8, 10, 12, 14};
  plan.kariStopIdx = plan.reelStopPos;
  plan.kouhan = KOUHAN_REEL_ACT_TABLE_KIND::N_SLOW_AORI_4;
  ASSERT_TRUE(stage.StartRotate(plan));
  // Stepped through the stage, not the machine alone, so that lamps and fades advance with the
  // reels. The limit is 50 s of script.
  for (int t = 0; t < 3000 && !stage.machine.Idle(); ++t) stage.Tick(1.0f / 60.0f);
  ASSERT_TRUE(stage.machine.Idle());
  for (int r = 0; r < REEL_NUM; ++r) {
    const int c = stage.machine.CenterIdx(r);
    // The three cells in the window are plain and the rest black. The stops run from 4 to 14, so c
    // - 1 and c + 5 stay within 0 to 21 and need no wrapping.
    for (int d : {-1, 0, 1}) EXPECT_EQ(Kind(r, c + d), 0) << r << " " << d;
    EXPECT_EQ(Kind(r, c + 5), static_cast<int>(K::BLACK)) << r;
    EXPECT_TRUE(stage.zgr.Lamp(r, G::FULL).visible);
    EXPECT_EQ(stage.zgr.Lamp(r, G::FULL).clip, 0);
  }
  // The emphasis goes off with the last block and fades out after it.
  for (int t = 0; t < 45; ++t) stage.Tick(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(stage.lamps.BackgroundGrey(), 1.0f);

  plan.paid = true;
  // The paying line has symbol 4 on the first three reels, and -1 marks the two reels that take no
  // part. Those stay black even in the window, as cell 12 on the fourth reel shows.
  plan.lineSymbols = {{4, 4, 4, -1, -1}};
  ASSERT_TRUE(stage.StartRotate(plan));
  for (int t = 0; t < 3000 && !stage.machine.Idle(); ++t) stage.Tick(1.0f / 60.0f);
  EXPECT_EQ(Kind(0, 4), static_cast<int>(K::HIGHLIGHT));
  EXPECT_EQ(Kind(2, 10), static_cast<int>(K::HIGHLIGHT));
  EXPECT_EQ(Kind(3, 12), static_cast<int>(K::BLACK));
}

TEST_F(ReelLampsTest, ASkipLeavesNoGreyFadeBehind) {
  stage.machine.Start({0, 0, 0, 0, 0});
  SpinPlan plan;
  plan.reelStopPos = {1, 2, 3, 4, 5};
  plan.kariStopIdx = plan.reelStopPos;
  plan.zenhankouhan = ZENHANKOUHAN_REEL_ACT_TABLE_KIND::SHOTO;
  ASSERT_TRUE(stage.StartRotate(plan));
  // Into the blackout's slow turn, whose events fade the symbols in.
  for (int t = 0; t < 3000 && stage.machine.overallExecBlockType() != REEL_ACT_BLOCK::ALL_BLACKOUT_SLOW_ZENKAITEN; ++t) {
    stage.Tick(1.0f / 60.0f);
  }
  // One more tick lets the block's events start the fade; the assertion after it makes sure the
  // symbols really are dimmed when the skip comes.
  stage.Tick(1.0f / 60.0f);
  ASSERT_LT(stage.zgr.zgrMaterialColor(0).r, 1.0f);
  stage.machine.ReelActSkip();
  // Read before any further tick, so the skip itself has to restore the colour, not a fade that
  // happens to finish.
  EXPECT_EQ(stage.zgr.zgrMaterialColor(0), Rgba{});
  for (int t = 0; t < 3000 && !stage.machine.Idle(); ++t) stage.Tick(1.0f / 60.0f);
  // Skipping changes how the reels stop but not where: the planned cells are 1 to 5.
  for (int r = 0; r < REEL_NUM; ++r) EXPECT_EQ(stage.machine.CenterIdx(r), r + 1);
}

}  // namespace
}  // namespace tomira::reels
