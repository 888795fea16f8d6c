// The timed edge cases of the motions, at time scales 1, 2 and 4.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/log/log.hpp"
#include "reels/tests/reel_harness.hpp"

namespace tomira::reels {
namespace {

using B = REEL_ACT_BLOCK;
using L = ANIMATION_EVENT_LIST;

// Every block is paired with no lamp event, so these scripts exercise motion and sound only.
std::vector<PLAY_REEL_BLOCK> Script(std::initializer_list<B> blocks) {
  // Blocks keep the order of the list, which is the order in which the tests wait for them through
  // overallExecBlockType().
  std::vector<PLAY_REEL_BLOCK> s;
  for (B b : blocks) s.push_back({b, L::NONE_ANIMATION});
  return s;
}

// Fills both stop arrays with the same cells, so a test expects one landing cell per reel
// whichever array a block reads. The other fields keep their defaults until a test changes them.
SpinPlan PlanTo(std::array<int, REEL_NUM> stops) {
  SpinPlan plan;
  plan.reelStopPos = stops;
  plan.kariStopIdx = stops;
  return plan;
}

// Each test runs three times, with the time scale as its parameter. The machine is stepped by
// Tick() directly, so a larger scale means longer ticks rather than more of them.
class MotionTest : public ::testing::TestWithParam<float> {
 protected:
  float Scale() const { return GetParam(); }
  // Script seconds per tick: 1/60 at scale 1 and 4/60 at scale 4. At 560 degrees/s the latter
  // turns a reel about 37 degrees, more than two cells of 16 degrees, so cell crossings within one
  // tick get tested too.
  float Dt() const { return Scale() / 60.0f; }
  // Ticks until done(), at most the seconds given; calls each() after every tick.
  int TickUntil(const std::function<bool()>& done, float seconds = 30.0f,
                const std::function<void(int)>& each = nullptr) {
    // Counts ticks from this call, not from the start of the script.
    int t = 0;
    // done() is asked before the first tick, so a condition that already holds returns 0 and
    // leaves the machine alone. Running out of time is not reported: the caller has to check the
    // state or the returned count itself.
    while (!done() && static_cast<float>(t) * Dt() < seconds) {
      machine.Tick(Dt());
      ++t;
      if (each) each(t);
    }
    return t;
  }
  // Goes on to Idle(), which covers the rest of the script and not just the reels. The 60 s limit
  // is script time, so it means fewer ticks at a higher scale.
  void RunOut() {
    TickUntil([this] { return machine.Idle(); }, 60.0f);
  }

  // Order matters here: members are built from top to bottom, so the log capture is in place
  // before the machine exists, and the sound recorder is ready when the machine is constructed
  // with it.
  platform::ScopedLogCapture log;
  RecordingReelSound sound;
  ReelMachine machine{sound};
};

INSTANTIATE_TEST_SUITE_P(Scales, MotionTest, ::testing::Values(1.0f, 2.0f, 4.0f));

TEST_P(MotionTest, TimedStopMakesItsExtraTurnsAndArrivesOnTime) {
  // Forward turning lowers the centre index, so 10 to 5 is 5 cells or 80 degrees. Two extra turns
  // of 352 degrees make 784, and 784 / 1.4 s gives the 560 degrees/s expected below.
  machine.Start({10, 10, 10, 10, 10});
  ASSERT_TRUE(machine.StartScript(PlanTo({5, 5, 5, 5, 5}), Script({B::NORMAL_STOP})));
  // This tick starts the motion, so that speed and turn count can be read. It lies outside the
  // loop below, which is why that loop records t + 1.
  machine.Tick(Dt());
  // 5 cells at 1.4 s would be 57 degrees/s: two extra turns make it 560.
  EXPECT_NEAR(machine.Reel(0).reelRotateSpeed, 560.0f, 1e-3);
  EXPECT_EQ(machine.Reel(0).extraRotateCount, 2);
  // -1 marks a reel not yet seen stopped. One that never stops keeps it and fails the time check
  // with a negative time.
  std::array<int, REEL_NUM> stopTick{-1, -1, -1, -1, -1};
  TickUntil([this] { return machine.StoppedAllReels(); }, 10.0f, [&](int t) {
    for (int r = 0; r < REEL_NUM; ++r) {
      if (stopTick[static_cast<std::size_t>(r)] < 0 && machine.Reel(r).finishMove) stopTick[static_cast<std::size_t>(r)] = t + 1;
    }
  });
  const float times[] = {1.4f, 1.8f, 2.2f, 2.6f, 3.0f};
  for (int r = 0; r < REEL_NUM; ++r) {
    // A stop can only be seen at the end of a tick, so the tolerance is one tick plus rounding.
    EXPECT_NEAR(static_cast<float>(stopTick[static_cast<std::size_t>(r)]) * Dt(), times[r], Dt() + 1e-3) << r;
    EXPECT_EQ(machine.CenterIdx(r), 5);
  }
}

// Backward from an offset angle the travel is 16 d - a, not 16 d + a.
TEST_P(MotionTest, ReverseStopFromTheLockOffsetArrivesOnTime) {
  machine.Start({3, 8, 13, 18, 0});
  // The lock leaves every reel 8 degrees back, and the reverse stop has to start from there. With
  // d = 6 and a = 8 the travel is 96 - 8 = 88 degrees; adding the offset instead would give 104
  // and a wrong speed or arrival.
  ASSERT_TRUE(machine.StartScript(PlanTo({9, 9, 9, 9, 9}), Script({B::REVERSE_LOCK_ALL, B::REVERSE_ROTATE_STOP})));
  std::array<float, REEL_NUM> held{};
  TickUntil([this] { return machine.overallExecBlockType() == B::REVERSE_ROTATE_STOP; }, 5.0f, [&](int) {
    // Overwritten on each tick of the lock block, so what remains is the angle at the last tick
    // before the stop block takes over.
    if (machine.overallExecBlockType() != B::REVERSE_LOCK_ALL) return;
    for (int r = 0; r < REEL_NUM; ++r) held[static_cast<std::size_t>(r)] = machine.Reel(r).temporaryRotate;
  });
  for (int r = 0; r < REEL_NUM; ++r) EXPECT_EQ(held[static_cast<std::size_t>(r)], 8.0f) << r;
  std::array<int, REEL_NUM> stopTick{-1, -1, -1, -1, -1};
  TickUntil([this] { return machine.StoppedAllReels(); }, 10.0f, [&](int t) {
    for (int r = 0; r < REEL_NUM; ++r) {
      // Here t needs no correction: the loop begins just as the stop block has become the current
      // one.
      if (stopTick[static_cast<std::size_t>(r)] < 0 && machine.Reel(r).finishMove) stopTick[static_cast<std::size_t>(r)] = t;
    }
  });
  const float times[] = {1.4f, 1.8f, 2.2f, 2.6f, 3.0f};  // NORMAL row: reverse-running, same table row
  for (int r = 0; r < REEL_NUM; ++r) {
    EXPECT_NEAR(static_cast<float>(stopTick[static_cast<std::size_t>(r)]) * Dt(), times[r], Dt() + 1e-3) << r;
    EXPECT_EQ(machine.CenterIdx(r), 9) << r;
  }
}

TEST_P(MotionTest, BounceSwingsWithinEightDegreesAndEndsExactlyOnTheCell) {
  machine.Start({0, 0, 0, 0, 0});
  ASSERT_TRUE(machine.StartScript(PlanTo({3, 3, 3, 3, 3}), Script({B::NORMAL_STOP})));
  // finishMove comes first, when the reel has reached its cell; finishBounde follows once the
  // swing about that cell is over. The test watches the time between the two.
  TickUntil([this] { return machine.Reel(0).finishMove; });
  float widest = 0.0f;
  const int cell = machine.CenterIdx(0);
  TickUntil([this] { return machine.Reel(0).finishBounde; }, 2.0f, [&](int) {
    widest = std::max(widest, std::fabs(machine.Reel(0).axisAngle));
    // The swing is in axisAngle alone. If it leaked into the cell mapping, the centre would flip
    // to a neighbour during the bounce.
    EXPECT_EQ(machine.CenterIdx(0), cell);
  });
  EXPECT_TRUE(machine.Reel(0).finishBounde);
  EXPECT_LE(widest, 8.0f + 1e-4f);
  // Without a lower bound a reel that never bounced would pass. The bound is small because long
  // ticks sample the swing at few points and can miss its peak.
  EXPECT_GT(widest, 0.5f);
  // Compared exactly: a remainder, however small, would leave the reel off its cell.
  EXPECT_EQ(machine.Reel(0).axisAngle, 0.0f);
  EXPECT_EQ(machine.Reel(0).temporaryRotate, 0.0f);
}

TEST_P(MotionTest, WaveStartHoldsThenTurnsBackThenForward) {
  machine.Start({0, 0, 0, 0, 0});
  ASSERT_TRUE(machine.StartScript(PlanTo({0, 0, 0, 0, 0}), Script({B::SMOOTH_WAVESTART_ALL, B::NORMAL_STOP})));
  bool wentBack = false;
  float firstMove = -1.0f;
  int t = TickUntil([this] { return machine.overallExecBlockType() == B::NORMAL_STOP; }, 5.0f, [&](int tick) {
    // Index 4 is the fifth reel, for which the hold before moving is 0.7 s.
    const ReelMotion& m = machine.Reel(4);
    // Movement seen after a tick happened during it, so the hold ended at the tick's start: tick -
    // 1. A change of cell counts as well, because the angle can be back at zero just after a
    // crossing.
    if (firstMove < 0.0f && (m.temporaryRotate != 0.0f || machine.CenterIdx(4) != 0)) firstMove = static_cast<float>(tick - 1) * Dt();
    // Negative speed is backward and a positive angle is the pull back from the cell; both
    // together show a real backward turn, not merely a change of sign in the speed.
    if (m.reelRotateSpeed < 0.0f && m.temporaryRotate > 0.0f) wentBack = true;
  });
  EXPECT_NEAR(firstMove, 0.7f, Dt() + 1e-3);
  EXPECT_TRUE(wentBack);
  // The stop block must take over a reel already turning forward at full pace, not one still
  // swinging back.
  EXPECT_GE(machine.Reel(4).reelRotateSpeed, 350.0f);
  // Also catches a timeout, since giving up would return about 5 s.
  EXPECT_LT(static_cast<float>(t) * Dt(), 2.5f);
}

TEST_P(MotionTest, TwoCellLockPullsBackTwoAndAHalfCellsWithoutAJump) {
  machine.Start({4, 4, 4, 4, 4});
  ASSERT_TRUE(machine.StartScript(PlanTo({0, 0, 0, 0, 0}),
                                  Script({B::REVERSE_LOCK_ALL, B::SP_SP_SHORT_TIME_WAIT, B::REVERSE_LOCK_ALL_2KOMA,
                                          B::LONG_TIME_WAIT, B::NORMAL_STOP})));
  TickUntil([this] { return machine.overallExecBlockType() == B::LONG_TIME_WAIT; });
  // Backward turning raises the index: 4 becomes 6, and with the 8 degrees still held the pull is
  // 2 * 16 + 8 = 40 degrees, two and a half cells.
  EXPECT_EQ(machine.CenterIdx(2), 6);
  // Through the bounce about the held offset the mapping stays put.
  TickUntil([this] { return machine.Reel(2).finishBounde; }, 2.0f,
            [&](int) { EXPECT_EQ(machine.CenterIdx(2), 6); });
  // The bounce ends on the held offset, not on zero; the stop block that follows has to take up
  // these 8 degrees and land with none left.
  EXPECT_FLOAT_EQ(machine.Reel(2).temporaryRotate, 8.0f);
  RunOut();
  EXPECT_EQ(machine.CenterIdx(2), 0);
  EXPECT_EQ(machine.Reel(2).temporaryRotate, 0.0f);
}

TEST_P(MotionTest, LineUpBringsReelsTwoAndThreeIntoStepWithReelOne) {
  // The first start has reels 1 to 3 on different cells, the second has them already in step. Both
  // go through the same machine, which is idle again after RunOut().
  for (const std::array<int, REEL_NUM>& start : {std::array<int, REEL_NUM>{0, 7, 15, 3, 3}, {9, 9, 9, 9, 9}}) {
    machine.Start(start);
    ASSERT_TRUE(machine.StartScript(PlanTo({1, 2, 3, 4, 5}),
                                    Script({B::START_ROTATE_NORMAL_ALL, B::SLOW_SPEED_SIMULTANEOUS_1_2_3_HOSEI,
                                            B::SHORT_TIME_WAIT, B::SLOW_SPEED_SIMULTANEOUS_1_2_3_STOP,
                                            B::NORMAL_STOP_4_5_AFTER_3RKAITEN})));
    TickUntil([this] { return machine.overallExecBlockType() == B::SLOW_SPEED_SIMULTANEOUS_1_2_3_HOSEI; });
    const int lineUp = TickUntil([this] { return machine.overallExecBlockType() == B::SHORT_TIME_WAIT; });
    // Even reels already in step make the one extra drawn turn in 3 s.
    EXPECT_NEAR(static_cast<float>(lineUp) * Dt(), 3.0f, 2 * Dt() + 1e-3);
    // The comparison goes on through the following wait, because reels that met for a moment but
    // ran at different speeds would drift apart in these ten ticks.
    for (int tick = 0; tick < 10; ++tick) {
      for (int r : {1, 2}) {
        EXPECT_EQ(machine.CenterIdx(r), machine.CenterIdx(0));
        // Cell and angle must both match exactly; equal cells alone would allow a difference of
        // nearly 16 degrees.
        EXPECT_EQ(machine.Reel(r).temporaryRotate, machine.Reel(0).temporaryRotate);
      }
      machine.Tick(Dt());
    }
    RunOut();
    for (int r = 0; r < REEL_NUM; ++r) EXPECT_EQ(machine.CenterIdx(r), r + 1);
  }
}

// Pause cells of high-speed stepping (t = target): the reel must pause on
// each, even when a tick crosses several cells.
TEST_P(MotionTest, HighSpeedSteppingPausesOnEveryPatternCell) {
  // One row per block: the pauses in order, then the cells travelled between the last two. In the
  // first two rows the target comes twice, so the last step is a full turn of 22 cells. In the
  // other two it goes from one cell before the target to the target with whole turns added: 1 + 22
  // = 23 and 1 + 44 = 45.
  struct Case {
    B block;
    std::vector<int> pauses;  // offsets from the target
    int lastStepCells;
  };
  const Case cases[] = {
      {B::HIGHSPEED_ROTATE_KOMA_OKURI_4_HAZURE_1, {1, 0, 0}, 22},
      {B::HIGHSPEED_ROTATE_KOMA_OKURI_4_HAZURE_2, {2, 1, 0, 0}, 22},
      {B::HIGHSPEED_ROTATE_KOMA_OKURI_4_SHORT, {3, 2, 1, 0}, 23},
      {B::HIGHSPEED_ROTATE_KOMA_OKURI_4_LONG, {3, 2, 1, 0}, 45},
  };
  for (const Case& c : cases) {
    machine.Start({0, 0, 0, 0, 0});
    const int target = 11;
    // The other four reels stop beforehand, so the end of the loop depends on the fourth reel
    // alone.
    ASSERT_TRUE(machine.StartScript(PlanTo({2, 2, 2, target, 2}),
                                    Script({B::START_ROTATE_NORMAL_ALL, B::NORMAL_STOP_1_2_3_5, c.block})));
    std::vector<int> pauses;
    std::vector<int> cellsBetween;
    int cells = 0;
    int lastCentre = machine.CenterIdx(3);
    bool wasPaused = false;
    TickUntil([this] { return machine.StoppedAllReels(); }, 40.0f, [&](int) {
      const ReelMotion& m = machine.Reel(3);
      const int centre = machine.CenterIdx(3);
      if (m.execBlockType == c.block) {
        // Forward travel lowers the index, so the old cell minus the new one is the distance: from
        // 1 to 20 is wrap22(-19) = 3. This holds as long as a tick crosses fewer than 22 cells.
        cells += wrap22(lastCentre - centre);
        // A pause lasts several ticks; only its first tick is counted.
        if (m.reelPause && !wasPaused) {
          pauses.push_back(wrap22(centre - target));
          cellsBetween.push_back(cells);
          cells = 0;
        }
        wasPaused = m.reelPause;
      }
      // Updated outside the block check too, so that the first step of the block is measured from
      // the cell the reel was really on.
      lastCentre = centre;
    });
    EXPECT_EQ(pauses, c.pauses) << ToString(c.block);
    // back() on an empty vector is undefined, so the test must end here if no pause was seen.
    ASSERT_FALSE(cellsBetween.empty());
    EXPECT_EQ(cellsBetween.back(), c.lastStepCells) << ToString(c.block);
    EXPECT_EQ(machine.CenterIdx(3), target);
  }
}

TEST_P(MotionTest, SingleCellStepsApproachToFiveThenStepOneByOne) {
  machine.Start({0, 0, 0, 0, 0});
  const int target = 17;
  ASSERT_TRUE(machine.StartScript(PlanTo({1, 1, 1, 1, target}),
                                  Script({B::START_ROTATE_NORMAL_ALL, B::NORMAL_STOP_1_2_3_4, B::KOMA_START_5,
                                          B::WAIT_04SEC, B::KOMA_MOTION_5, B::FORCE_CHANGE_HIGHLIGHT_LINE})));
  TickUntil([this] { return machine.overallExecBlockType() == B::WAIT_04SEC; });
  // The approach ends five cells before the target: 17 + 5 = 22, which wraps to cell 0.
  EXPECT_EQ(machine.CenterIdx(4), wrap22(target + 5));
  const int frozen = machine.CenterIdx(4);
  TickUntil([this] { return machine.overallExecBlockType() == B::KOMA_MOTION_5; });
  // The wait between the approach and the steps must not move the reel.
  EXPECT_EQ(machine.CenterIdx(4), frozen);
  std::vector<int> stepTicks;
  int last = frozen;
  TickUntil([this] { return machine.StoppedAllReels(); }, 10.0f, [&](int t) {
    if (machine.CenterIdx(4) != last) {
      // A change of more than one cell in a tick would mean that a pause had been jumped over,
      // which matters most at scale 4.
      EXPECT_EQ(wrap22(last - machine.CenterIdx(4)), 1);
      stepTicks.push_back(t);
      last = machine.CenterIdx(4);
    }
  });
  // From cell 0 the steps go 21, 20, 19, 18, 17. The count is asserted first so that the intervals
  // below cover all of them.
  ASSERT_EQ(stepTicks.size(), 5u);
  // Each step: a 0.4 s pause and 16 degrees at twice 90 degrees/s.
  for (std::size_t i = 1; i < stepTicks.size(); ++i) {
    // 16 / 180 is about 0.089 s, so steps lie about 0.489 s apart, give or take a tick. The loop
    // starts at 1 because the first step has none before it to measure from.
    EXPECT_NEAR(static_cast<float>(stepTicks[i] - stepTicks[i - 1]) * Dt(), 0.4f + 16.0f / 180.0f, Dt() + 1e-3);
  }
  EXPECT_EQ(machine.CenterIdx(4), target);
}

TEST_P(MotionTest, FailedRevivalDropsTheShakeAngle) {
  machine.Start({0, 0, 0, 0, 0});
  ASSERT_TRUE(machine.StartScript(PlanTo({6, 6, 6, 6, 6}),
                                  Script({B::NORMAL_STOP, B::SHAKE_MOTION_1, B::WAIT_05SEC, B::WAIT_05SEC,
                                          B::FUKKATSU_GASE_1, B::FORCE_CHANGE_HIGHLIGHT_LINE})));
  bool shook = false;
  TickUntil([this] { return machine.overallExecBlockType() == B::FUKKATSU_GASE_1; }, 20.0f,
            [&](int) { shook = shook || machine.Reel(0).axisAngle != 0.0f; });
  // Shows that there was an angle to drop; otherwise the checks after the next tick would pass
  // without proving anything.
  EXPECT_TRUE(shook);
  machine.Tick(Dt());
  // One tick is enough: the angle is cleared at once and the reel counts as settled, with no
  // bounce played out.
  EXPECT_EQ(machine.Reel(0).axisAngle, 0.0f);
  EXPECT_TRUE(machine.Reel(0).finishBounde);
  RunOut();
  // The reels were already on their cells, so the landing guard had nothing to stop.
  EXPECT_EQ(machine.Landing().guardStops, 0);
}

// A skip must not send a reel that already rests on its cell round again.
TEST_P(MotionTest, SkipLeavesReelsAtRestOnTheirCells) {
  machine.Start({0, 0, 0, 0, 0});
  ASSERT_TRUE(machine.StartScript(PlanTo({4, 8, 12, 16, 20}),
                                  Script({B::START_ROTATE_NORMAL_ALL, B::NORMAL_STOP_1_2, B::LONG_TIME_WAIT,
                                          B::NORMAL_STOP})));
  // Reel 1 settled, reel 2 stopped and (at scale 1) still bouncing.
  TickUntil([this] { return machine.Reel(1).finishMove; });
  // The skip has to come while the first two reels have landed and the other three have not, so
  // both cases occur at once.
  ASSERT_TRUE(machine.Reel(0).finishMove);
  sound.Clear();
  machine.ReelActSkip();
  TickUntil([this] { return machine.Idle(); }, 10.0f, [&](int) {
    // Checked after every tick, because a reel sent round again would end on the same cell and a
    // check at the end would miss it.
    EXPECT_EQ(machine.CenterIdx(0), 4);
    EXPECT_EQ(machine.CenterIdx(1), 8);
  });
  for (int r = 0; r < REEL_NUM; ++r) EXPECT_TRUE(machine.Reel(r).finishMove) << r;
  EXPECT_EQ(machine.Reel(1).axisAngle, 0.0f);
}

TEST_P(MotionTest, QuickSpinOnTheRestingCellCountsTheReelAsStopped) {
  machine.Start({5, 6, 7, 8, 9});
  // Reels 1, 3 and 5 are to stop where they already rest; reels 2 and 4 have to travel to cell 0.
  SpinPlan plan = PlanTo({5, 0, 7, 0, 9});
  plan.quickSpin = true;
  ASSERT_TRUE(machine.StartRotate(plan));
  machine.Tick(Dt());
  for (int r : {0, 2, 4}) {
    // With no distance to travel they must be finished after the first tick. A reel left waiting
    // for an arrival that never comes would keep the spin from ending.
    EXPECT_TRUE(machine.Reel(r).finishMove) << r;
    EXPECT_EQ(machine.CenterIdx(r), plan.reelStopPos[static_cast<std::size_t>(r)]);
  }
  const auto played = [this](const std::string& what) {
    // Counts afresh on each call, so the same question can be put again once the spin is over.
    return std::count(sound.started.begin(), sound.started.end(), what);
  };
  EXPECT_EQ(played("REEL_STOP_NML@reel1/0"), 1);
  EXPECT_EQ(played("REEL_STOP_NML@reel3/0"), 1);
  RunOut();
  EXPECT_EQ(machine.CenterIdx(1), 0);
  // Still one: the reel was not stopped, and heard, a second time when the others landed.
  EXPECT_EQ(played("REEL_STOP_NML@reel1/0"), 1);
}

// Bonus points over the stopped reels: the picture whole in the window (centre
// 19) counts 2, partly (17, 18, 20, 21) 1; the stopping reel calls the count.
TEST_P(MotionTest, FreeSpinBonusVoicesCountTheStoppedReels) {
  machine.Start({0, 0, 0, 0, 0});
  // The running count goes 2, 4, 5, then 6. Cell 3 on the fourth reel adds nothing and gets no
  // voice, hence four calls for five reels.
  SpinPlan plan = PlanTo({19, 19, 18, 3, 21});
  plan.freeSpin = true;
  ASSERT_TRUE(machine.StartScript(plan, Script({B::NORMAL_STOP})));
  RunOut();
  const std::vector<std::string> expected{"BNS_COUNT_2", "BNS_COUNT_4", "BNS_COUNT_5", "BNS_COUNT_6"};
  EXPECT_EQ(sound.voices, expected);
}

TEST_P(MotionTest, StopSoundsFollowWhatLandsUnlessSkipped) {
  machine.Start({0, 0, 0, 0, 0});
  SpinPlan plan = PlanTo({1, 2, 3, 4, 5});
  // Reel 1 carries both a wild and a bonus and must sound as a wild; reel 2 has only the bonus,
  // reel 3 neither.
  plan.wildCountInReel = {1, 0, 0, 1, 0};
  plan.bnsCountInReel = {1, 1, 0, 0, 0};
  ASSERT_TRUE(machine.StartScript(plan, Script({B::NORMAL_STOP})));
  RunOut();
  const auto has = [this](const std::string& s) {
    return std::find(sound.started.begin(), sound.started.end(), s) != sound.started.end();
  };
  EXPECT_TRUE(has("REEL_STOP_WILD@reel1/0"));
  EXPECT_TRUE(has("REEL_STOP_BNS@reel2/0"));
  EXPECT_TRUE(has("REEL_STOP_NML@reel3/0"));
  EXPECT_TRUE(has("REEL_STOP_WILD@reel4/0"));
  // After a skip every reel stops with the plain sound.
  sound.Clear();
  // The plan keeps its wild on reel 1 and bonus on reel 2, so plain sounds there show that the
  // skip overrides what lands.
  plan.freeSpin = true;
  ASSERT_TRUE(machine.StartScript(plan, Script({B::START_ROTATE_NORMAL_ALL, B::LONG_TIME_WAIT, B::NORMAL_STOP})));
  machine.Tick(Dt());
  machine.ReelActSkip();
  RunOut();
  EXPECT_TRUE(has("REEL_STOP_NML@reel1/0"));
  EXPECT_TRUE(has("REEL_STOP_NML@reel2/0"));
  EXPECT_FALSE(has("REEL_STOP_FREE_BNS@reel2/0"));
}

TEST_P(MotionTest, NoneKindsPlayThePlainStop) {
  machine.Start({0, 0, 0, 0, 0});
  SpinPlan plan = PlanTo({3, 3, 3, 3, 3});
  plan.zenhan = ZENHAN_REEL_ACT_TABLE_KIND::NONE;
  plan.kouhan = KOUHAN_REEL_ACT_TABLE_KIND::NONE;
  ASSERT_TRUE(machine.StartRotate(plan));
  RunOut();
  EXPECT_TRUE(log.Contains("playing the plain stop"));
  // The block list is checked as well as the landing, since another script could reach the same
  // cells.
  const std::vector<B> expected{B::ZENZENHANENSHUTU_NONE, B::START_ROTATE_NORMAL_ALL, B::NORMAL_STOP,
                                B::FORCE_CHANGE_HIGHLIGHT_LINE};
  EXPECT_EQ(machine.PlayedBlocks(), expected);
  for (int r = 0; r < REEL_NUM; ++r) EXPECT_EQ(machine.CenterIdx(r), 3);
  // A block with no motion ends at once instead of hanging the script.
  ASSERT_TRUE(machine.StartScript(PlanTo({8, 8, 8, 8, 8}), Script({B::NONE, B::NORMAL_STOP})));
  RunOut();
  EXPECT_TRUE(machine.Idle());
  EXPECT_EQ(machine.CenterIdx(0), 8);
}

// A script that leaves reels running or shaking does not end that way: the
// guard stops them on their cells with the skip stop first.
TEST_P(MotionTest, TheLandingGuardStopsReelsAScriptLeftOffTheirCells) {
  machine.Start({0, 0, 0, 0, 0});
  ASSERT_TRUE(machine.StartScript(PlanTo({3, 6, 9, 12, 15}),
                                  Script({B::START_ROTATE_NORMAL_ALL, B::NORMAL_STOP_1_2, B::SHAKE_MOTION_2})));
  RunOut();
  // The script gives reels 3, 4 and 5 no stop, which accounts for three; the fourth is one of the
  // two stopped reels, left shaking.
  EXPECT_EQ(machine.Landing().guardStops, 4);
  EXPECT_TRUE(log.Contains("stopping it with the skip stop"));
  for (int r = 0; r < REEL_NUM; ++r) {
    EXPECT_EQ(machine.CenterIdx(r), 3 * (r + 1)) << r;
    EXPECT_EQ(machine.Reel(r).temporaryRotate, 0.0f) << r;
    // Resting on the right cell is not enough: a shake still switched on would move the reel
    // again.
    EXPECT_FALSE(machine.Reel(r).shaking) << r;
    EXPECT_TRUE(machine.Reel(r).finishMove) << r;
  }
}

TEST_P(MotionTest, ANewSpinWaitsUntilEveryReelHasFinished) {
  machine.Start({0, 0, 0, 0, 0});
  ASSERT_TRUE(machine.StartRotate(PlanTo({2, 2, 2, 2, 2})));
  // Refused before any tick has run, so the machine counts as busy from the accepted StartRotate()
  // onwards. The refused plan must not replace the running one.
  EXPECT_FALSE(machine.StartRotate(PlanTo({3, 3, 3, 3, 3})));
  TickUntil([this] { return machine.StoppedAllReels(); });
  // The reels took their end step in the same tick: every phase is idle.
  for (int r = 0; r < REEL_NUM; ++r) EXPECT_EQ(machine.Reel(r).phaseType, BLOCK_EXEC_PHASE_TYPE::NONE);
  // The loop waited for the reels, not for Idle(), and that is already enough for the next spin to
  // be accepted.
  EXPECT_TRUE(machine.StartRotate(PlanTo({3, 3, 3, 3, 3})));
}

}  // namespace
}  // namespace tomira::reels
