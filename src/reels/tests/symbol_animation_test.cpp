/*
 * Checks which picture folder, frame, colour and side lamp ReelZgrAnimationManager reports. Folder
 * names are tested first on their own, as plain results of mode, blur, symbol and kind. The flip
 * book tests then start an animation or fade, step time with Update and read the cell or colour
 * back. A callback tells the manager how many frames a folder has, so a test can make chosen
 * folders empty without real pictures.
 */
#include <gtest/gtest.h>

#include <set>

#include "reels/symbol_animation.hpp"

namespace tomira::reels {
namespace {

using K = ANIMATION_KIND;
using S = SYMBOL_TYPE;

// Four frames in every folder but the blurred ones of the bars' rainbow.
int FourFrames(const std::string& path, const std::string&) {
  // Matches a part of the path, so one test covers the folders of all bars; the second argument
  // plays no part.
  return path.find("_blur_half_rain") != std::string::npos ? 0 : 4;
}

TEST(AnimationFolders, FourHundredNamesByRule) {
  std::set<std::string> distinct;
  int blanks = 0;
  for (int m = 0; m < kModes; ++m) {
    for (int b = 0; b < kBlurs; ++b) {
      for (int s = 0; s < kSymbols; ++s) {
        for (int k = 0; k < kKinds; ++k) {
          const std::string name = AnimationImageDir(m, b, s, k);
          distinct.insert(name);
          blanks += name == "blank" ? 1 : 0;
        }
      }
    }
  }
  // 10 symbols x 40 combinations of mode, blur and kind give the 400 names.
  EXPECT_EQ(blanks, 120);  // BLANK, BONUS_UPPER, BONUS_UNDER: 3 x 40
  // The 86 include "blank" itself, so the other 280 combinations share 85 folder names.
  EXPECT_EQ(distinct.size(), 86u);
  EXPECT_EQ(AnimationImageDir(0, 0, 1, 1), "zu_bar1_highlight_bloom");
  EXPECT_EQ(AnimationImageDir(1, 1, 3, 5), "zu_bar3_blur_half_rain");
  EXPECT_EQ(AnimationImageDir(1, 1, 4, 5), "zu_red7_blur_half_nml");
  EXPECT_EQ(AnimationImageDir(1, 0, 7, 3), "zu_bonus_flash_big_red_bloom");
  EXPECT_EQ(AnimationImageDir(1, 1, 7, 9), "zu_bonus_blur_big_nml");
  EXPECT_EQ(AnimationFolderPath(0, 0, 6, 2), "AnimationTextures/zu_wild/zu_wild_black");
  EXPECT_EQ(AnimationFrameName("AnimationTextures/zu_wild/zu_wild_black", "zu_wild_black", 3),
            "AnimationTextures/zu_wild/zu_wild_black/zu_wild_black_0003");
}

class FlipBookTest : public ::testing::TestWithParam<float> {
 protected:
  // The parameter is the tick length in sixtieths of a second: 4 gives a tick of about 0.067 s.
  float Dt() const { return GetParam() / 60.0f; }
  ReelZgrAnimationManager zgr{FourFrames};
};

INSTANTIATE_TEST_SUITE_P(Scales, FlipBookTest, ::testing::Values(1.0f, 2.0f, 4.0f));

// Cell 0 of reel 1 is BAR_2.
TEST_P(FlipBookTest, AOneShotLastsItsLifeAtAnyTickLength) {
  zgr.DoAnimationDesignatedIndex(0, 0, K::FLASH, 0.75f, K::HIGHLIGHT);
  float t = 0.0f;
  // The 5 s limit ends the loop if the one-shot never does; the check on t then fails.
  while (zgr.OneShotAnimationPlay(0, 0) && t < 5.0f) {
    zgr.Update(Dt());
    t += Dt();
  }
  // An animation can only end on a tick, so up to one tick is allowed. At scale 4, 0.75 s is 11.25
  // ticks and the end shows at tick 12, or 0.8 s.
  EXPECT_NEAR(t, 0.75f, Dt() + 1e-4f);
  EXPECT_EQ(zgr.Cell(0, 0).kind, static_cast<int>(K::HIGHLIGHT));
}

TEST_P(FlipBookTest, FramesKeepTheirTimeAndWrap) {
  // At scale 4 a tick is longer than a 0.05 s frame, so leftover time must carry over and a tick
  // may pass two frames. One frame per tick would stop at 15 % 4 = 3.
  zgr.DoAnimationDesignatedIndex(0, 0, K::HIGHLIGHT, -1.0f, K::NONE, 0.05f);
  for (int i = 0; i < static_cast<int>(60.0f / GetParam()); ++i) zgr.Update(Dt());
  // One second at 0.05 s a frame: 20 frames on a 4-frame book.
  EXPECT_EQ(zgr.Cell(0, 0).frame, 20 % 4);
  EXPECT_EQ(zgr.CellFrameName(0, 0), "AnimationTextures/zu_bar2/zu_bar2_highlight_bloom/zu_bar2_highlight_bloom_0000");
}

TEST(FlipBook, ANewKindOrSetStartsFromItsFirstFrame) {
  ReelZgrAnimationManager zgr(FourFrames);
  zgr.DoAnimationDesignatedIndex(0, 0, K::HIGHLIGHT);
  for (int i = 0; i < 14; ++i) zgr.Update(1.0f / 60.0f);
  // The book must have left frame 0 first, or the checks for 0 below would prove nothing.
  ASSERT_EQ(zgr.Cell(0, 0).frame, 2);
  zgr.DoAnimationDesignatedIndex(0, 0, K::FLASH);
  EXPECT_EQ(zgr.Cell(0, 0).frame, 0);
  for (int i = 0; i < 14; ++i) zgr.Update(1.0f / 60.0f);
  // Blur changes the folder but not the kind, and that alone must restart the book.
  zgr.reelBlurJudge(0, true);
  zgr.Update(1.0f / 60.0f);
  EXPECT_EQ(zgr.Cell(0, 0).frame, 0);
  EXPECT_NE(zgr.CellFrameName(0, 0).find("zu_bar2_blur_half_flash"), std::string::npos);
}

TEST(FlipBook, KindsWithoutPicturesShowTheNormalOne) {
  // Cell 6 of reel 1 is BAR_1: its blurred rainbow has no frames here.
  ReelZgrAnimationManager zgr(FourFrames);
  // Blur comes first so that RAINBOW looks up the blurred folder, the one with no frames.
  zgr.reelBlurJudge(0, true);
  zgr.DoAnimationDesignatedIndex(0, 6, K::RAINBOW);
  EXPECT_EQ(zgr.Cell(0, 6).kind, 0);
  // 42 is past the last kind and must not be used as an index.
  zgr.DoAnimationDesignatedIndex(0, 6, static_cast<K>(42));
  EXPECT_EQ(zgr.Cell(0, 6).kind, 0);
  // With no pictures at all nothing divides by a zero frame count.
  ReelZgrAnimationManager empty([](const std::string&, const std::string&) { return 0; });
  for (int i = 0; i < 30; ++i) empty.Update(0.1f);
  EXPECT_EQ(empty.Cell(2, 3).frame, 0);
  EXPECT_EQ(empty.CellFrameName(2, 3), "");
}

TEST(FlipBook, FadesEndOnWhiteEvenWhenCutShort) {
  ReelZgrAnimationManager zgr(FourFrames);
  zgr.FadeZgrAnimation(2);
  EXPECT_EQ(zgr.zgrMaterialColor(2), (Rgba{0, 0, 0, 1}));
  for (int i = 0; i < 12; ++i) zgr.Update(1.0f / 60.0f);
  // 12 ticks are 0.2 s; 0.4 fits an even fade over 0.5 s, which the 40 ticks below outlast.
  EXPECT_NEAR(zgr.zgrMaterialColor(2).r, 0.4f, 1e-4f);
  zgr.ForceStopFadeAnimation();
  EXPECT_EQ(zgr.zgrMaterialColor(2), Rgba{});
  zgr.FadeZgrAnimation(3);
  for (int i = 0; i < 40; ++i) zgr.Update(1.0f / 60.0f);
  EXPECT_EQ(zgr.zgrMaterialColor(3), Rgba{});
}

TEST(FlipBook, NearestCellOfASymbol) {
  ReelZgrAnimationManager zgr(FourFrames);
  EXPECT_EQ(zgr.GetZgrIdxNearTargetIdx(0, 5, S::RED_SEVEN), 4);
  // Cells 4 and 10 are both three steps away; the forward one wins.
  EXPECT_EQ(zgr.GetZgrIdxNearTargetIdx(0, 7, S::RED_SEVEN), 10);  // +3 before -3
  EXPECT_EQ(zgr.GetZgrIdxNearTargetIdx(0, 21, S::BAR_2), 0);       // wraps
  EXPECT_EQ(zgr.GetZgrIdxNearTargetIdx(0, 5, S::WILD), std::nullopt);
}

TEST(ReelSideLamps, FullAndPartsExcludeEachOther) {
  ReelZgrAnimationManager zgr(FourFrames);
  zgr.ReelGawaAnimInitialize();
  EXPECT_TRUE(zgr.Lamp(4, REEL_GAWA_TYPE::FULL).visible);
  // Parts hide FULL but not each other, while FULL hides both parts.
  zgr.ReelGawaActivate(4, REEL_GAWA_TYPE::UP, 9, 0.25f);
  EXPECT_FALSE(zgr.Lamp(4, REEL_GAWA_TYPE::FULL).visible);
  EXPECT_EQ(zgr.Lamp(4, REEL_GAWA_TYPE::UP).clip, 9);
  zgr.ReelGawaActivate(4, REEL_GAWA_TYPE::UNDER, 8, 1.0f);
  EXPECT_TRUE(zgr.Lamp(4, REEL_GAWA_TYPE::UP).visible);
  zgr.ReelGawaActivate(4, REEL_GAWA_TYPE::FULL, 3, 1.0f);
  EXPECT_FALSE(zgr.Lamp(4, REEL_GAWA_TYPE::UP).visible);
  EXPECT_FALSE(zgr.Lamp(4, REEL_GAWA_TYPE::UNDER).visible);
  EXPECT_EQ(zgr.Lamp(4, REEL_GAWA_TYPE::FULL).clip, 3);
}

}  // namespace
}  // namespace tomira::reels
