// When lamp events fire: time events once, in the tick their moment falls
// in; trigger events on their motion's flag; block-start and block-finish
// events once per reel; wait blocks nothing of their own.
#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "reels/tests/reel_harness.hpp"

namespace tomira::reels {
namespace {

using B = REEL_ACT_BLOCK;
using E = ANIMATION_EVENT_TYPE;
using L = ANIMATION_EVENT_LIST;

class LampFiringTest : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    machine.SetLampSink(&lamps);
    machine.Start({0, 0, 0, 0, 0});
  }
  float Dt() const { return GetParam() / 60.0f; }
  void TickUntilIdle() {
    for (int t = 0; t < 6000 && !machine.Idle(); ++t) {
      lamps.tick = t;
      machine.Tick(Dt());
    }
  }
  SpinPlan Plan(std::array<int, REEL_NUM> stops) const {
    SpinPlan plan;
    plan.reelStopPos = stops;
    plan.kariStopIdx = stops;
    return plan;
  }

  platform::ScopedLogCapture log;
  RecordingReelSound sound;
  testing::RecordingLamps lamps;
  ReelMachine machine{sound};
};

INSTANTIATE_TEST_SUITE_P(Scales, LampFiringTest, ::testing::Values(1.0f, 2.0f, 4.0f));

TEST_P(LampFiringTest, BlockStartAndTimeZeroEventsFireOnTheFirstStep) {
  ASSERT_TRUE(machine.StartScript(Plan({1, 2, 3, 4, 5}), {{B::NORMAL_STOP, L::DEFAULT_ANIMATION}}));
  TickUntilIdle();
  for (int r = 0; r < REEL_NUM; ++r) {
    EXPECT_EQ(lamps.Count(E::ALL_ZGR_ON_BA, r), 1) << r;
    EXPECT_EQ(lamps.Count(E::ALL_BONUS_ZGR_HIGHLIGHT_0000, r), 1) << r;
    EXPECT_EQ(lamps.Count(E::ALL_WILD_ZGR_HIGHLIGHT_0000, r), 1) << r;
  }
  for (const auto& f : lamps.fired) EXPECT_EQ(f.tick, 0) << ToString(f.event);
}

TEST_P(LampFiringTest, TimedEventsFireOnceInTheirTick) {
  // Rn_GAWA_RBW_FROMCENTER at 1.8, 1.4, 1.0, 1.4, 1.8 s of each reel's block.
  ASSERT_TRUE(machine.StartScript(Plan({1, 2, 3, 4, 5}),
                                  {{B::DOUJI_STOP_3__2_4__1_5, L::REEL_3__2_4__1_5_DOUJI_STOP}}));
  TickUntilIdle();
  const E events[] = {E::R1_GAWA_RBW_FROMCENTER, E::R2_GAWA_RBW_FROMCENTER, E::R3_GAWA_RBW_FROMCENTER,
                      E::R4_GAWA_RBW_FROMCENTER, E::R5_GAWA_RBW_FROMCENTER};
  const float at[] = {1.8f, 1.4f, 1.0f, 1.4f, 1.8f};
  for (int k = 0; k < 5; ++k) {
    // Every reel's clock passes every moment once.
    EXPECT_EQ(lamps.Count(events[k]), 5) << k;
    for (const auto& f : lamps.fired) {
      if (f.event != events[k]) continue;
      const float from = static_cast<float>(f.tick) * Dt();
      EXPECT_LE(from, at[k] + 1e-4f) << k;
      EXPECT_GT(from + Dt(), at[k] - 1e-4f) << k;
    }
  }
  // Block-finish events fire once per reel when the block ends.
  EXPECT_EQ(lamps.Count(E::EMPHASISE_OFF_BF), 5);
}

TEST_P(LampFiringTest, TriggerEventsFireOnTheirReelsStop) {
  // The restart stop raises its reel's stop trigger once.
  SpinPlan plan = Plan({3, 6, 9, 12, 15});
  plan.kariStopIdx = {3, 6, 10, 12, 15};
  plan.zenhan = ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT;
  plan.kouhan = KOUHAN_REEL_ACT_TABLE_KIND::RESTART_SIMULTANEOUS_STOP_3;
  ASSERT_TRUE(machine.StartRotate(plan));
  TickUntilIdle();
  ASSERT_EQ(lamps.Count(E::R3_ZGR_ONESHOT_FLASH_NORMALSTOP), 1);
  for (const auto& f : lamps.fired) {
    if (f.event == E::R3_ZGR_ONESHOT_FLASH_NORMALSTOP) {
      EXPECT_EQ(f.reel, 2);
    }
  }
  EXPECT_EQ(machine.CenterIdx(2), 9);
}

TEST_P(LampFiringTest, WaitBlocksFireNoBlockStartEvents) {
  ASSERT_TRUE(machine.StartScript(Plan({1, 2, 3, 4, 5}),
                                  {{B::START_ROTATE_NORMAL_ALL, L::NONE_ANIMATION},
                                   {B::WAIT_04SEC, L::REEL4_KOMA_START_WAIT},
                                   {B::NORMAL_STOP, L::NONE_ANIMATION}}));
  TickUntilIdle();
  EXPECT_TRUE(lamps.fired.empty());
}

}  // namespace
}  // namespace tomira::reels
