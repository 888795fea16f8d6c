/*
 * Checks the cell arithmetic under the reels: wrapping an index into 0 to 21, and mapping the
 * pieces of a drum to cells. A drum is built from one centre piece per reel, Start() lays out the
 * mapping with cell 0 in the centre, and steps or centre changes then shift it. Neighbouring
 * pieces must keep showing neighbouring cells throughout.
 */
#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "reels/reel_drum.hpp"

namespace tomira::reels {
namespace {

TEST(Wrap22, WrapsEveryInteger) {
  // In C++ -1 % 22 is -1, so the negative inputs are the ones a bare remainder would get wrong.
  const std::pair<int, int> cases[] = {{0, 0}, {21, 21}, {22, 0}, {-1, 21}, {-22, 0}, {-23, 21}, {45, 1}, {-45, 21}};
  for (auto [in, out] : cases) EXPECT_EQ(wrap22(in), out) << in;
}

TEST(ReelDrum, StepsMoveTheCentreAndKeepThePiecesInOrder) {
  ReelDrum drum({0, 3, 10, 21, 5});
  drum.Start();
  for (int r = 0; r < REEL_NUM; ++r) {
    EXPECT_EQ(drum.GetReelCenterIndexNum(r), 0);
    drum.ZgrDrawUpdate(1, r);  // forward: the centre index falls
    EXPECT_EQ(drum.GetReelCenterIndexNum(r), 21);
    drum.ZgrDrawUpdate(-1, r);
    drum.ZgrDrawUpdate(-1, r);
    EXPECT_EQ(drum.GetReelCenterIndexNum(r), 1);
    const int ci = drum.CenterZgrObjectIndex(r);
    // The centre piece shows cell 1 and the rest count on from it: with centre piece 3, piece 0
    // shows wrap22(1 + 0 - 3) = 20.
    for (int k = 0; k < kCells; ++k) EXPECT_EQ(drum.GetZgrIndexNum(r, k), wrap22(1 + k - ci)) << r << " " << k;
  }
}

TEST(ReelDrum, SetCenteIdxOnAFreshMappingShowsThatCell) {
  ReelDrum drum({4, 4, 4, 4, 4});
  drum.Start();
  drum.SetCenteIdx(2, 19);
  EXPECT_EQ(drum.GetReelCenterIndexNum(2), 19);
  EXPECT_EQ(drum.GetZgrIndexNum(2, 4), 19);
  EXPECT_EQ(drum.GetZgrIndexNum(2, 5), 20);
  // On a mapping whose centre is c it moves the centre by the amount.
  drum.SetCenteIdx(2, 5);
  // 19 + 5 = 24, which wraps to 2.
  EXPECT_EQ(drum.GetReelCenterIndexNum(2), 2);
}

TEST(ReelDrum, OrderAndBadSceneDataAreMended) {
  platform::ScopedLogCapture log;
  // -1 and 22 lie just outside the valid pieces on either side; both fall back to piece 0.
  ReelDrum drum({-1, 22, 0, 0, 0});
  EXPECT_TRUE(log.Contains("centre piece of reel 1 not found"));
  EXPECT_EQ(drum.CenterZgrObjectIndex(0), 0);
  EXPECT_EQ(drum.CenterZgrObjectIndex(1), 0);
  // Setting a centre before the mapping exists builds it first.
  drum.SetCenteIdx(0, 7);
  EXPECT_TRUE(drum.Built());
  EXPECT_EQ(drum.GetReelCenterIndexNum(0), 7);
}

}  // namespace
}  // namespace tomira::reels
