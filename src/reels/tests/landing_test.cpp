// The central promise: whatever the script, display rate, time scale or skip,
// every reel ends on the cell the pay lottery drew, at angle 0, at rest.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "outcome/lottery_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "reels/spin_plan.hpp"
#include "reels/tests/reel_harness.hpp"

namespace tomira::reels {
namespace {

using testing::Display;
using testing::RunSpin;

using ZZ = ZENZENHAN_REEL_ACT_TABLE_KIND;
using ZK = ZENHANKOUHAN_REEL_ACT_TABLE_KIND;
using ZH = ZENHAN_REEL_ACT_TABLE_KIND;
using KH = KOUHAN_REEL_ACT_TABLE_KIND;

// Both ends of uniform_int_distribution are inclusive, so the draw runs from first to MAX - 1 and
// cannot yield MAX itself. Passing 1 as first leaves out the enumerator with value 0; first must
// stay below MAX.
template <typename E>
E Pick(std::mt19937& rng, int first) {
  return static_cast<E>(std::uniform_int_distribution<int>(first, static_cast<int>(E::MAX) - 1)(rng));
}

// Every random field comes from the caller's generator, in statement order. Adding, removing or
// moving a draw therefore changes this plan and all later cases of the same test. quickSpin is not
// drawn; a test that wants it sets it afterwards.
SpinPlan RandomPlan(std::mt19937& rng) {
  SpinPlan plan;
  std::uniform_int_distribution<int> cell(0, 21);
  std::uniform_int_distribution<int> coin(0, 1);
  for (int r = 0; r < REEL_NUM; ++r) {
    plan.reelStopPos[static_cast<std::size_t>(r)] = cell(rng);
    // Provisional cells near the final one, as the stagings draw them, or anywhere.
    plan.kariStopIdx[static_cast<std::size_t>(r)] =
        coin(rng) ? wrap22(plan.reelStopPos[static_cast<std::size_t>(r)] + 1) : cell(rng);
    plan.wildCountInReel[static_cast<std::size_t>(r)] = coin(rng);
    plan.bnsCountInReel[static_cast<std::size_t>(r)] = coin(rng);
  }
  plan.zenzenhan = Pick<ZZ>(rng, 0);
  plan.zenhan = Pick<ZH>(rng, 1);
  plan.kouhan = Pick<KH>(rng, 1);
  // The second coin is tossed only if the first shows 1, and Pick runs only if both do, so about
  // one plan in four carries a combined kind and the number of draws varies from plan to plan.
  plan.zenhankouhan = coin(rng) && coin(rng) ? Pick<ZK>(rng, 1) : ZK::NONE;
  plan.zenhanNotice = Pick<ZH>(rng, 1);
  plan.freeSpin = coin(rng) == 1;
  return plan;
}

// Names the case in failure messages. Provisional cells, per-reel counts, the notice kind and the
// flags are not printed; to see those, rerun the test, whose generator starts from a fixed seed. A
// skip of -1 stands for a spin without a skip.
std::string Describe(const SpinPlan& plan, const Display& d, int skipTick) {
  std::string s = std::string(ToString(plan.zenzenhan)) + "/" + ToString(plan.zenhan) + "/" + ToString(plan.kouhan) +
                  "/" + ToString(plan.zenhankouhan) + " stops";
  for (int c : plan.reelStopPos) s += " " + std::to_string(c);
  s += " fps " + std::to_string(static_cast<int>(d.fps)) + (d.jitter ? " jitter" : "") + " scale " +
       std::to_string(static_cast<int>(d.timeScale)) + " skip@" + std::to_string(skipTick);
  return s;
}

// Uses EXPECT throughout so one failure still reports the other reels. The angles are compared
// with exactly 0.0f, without tolerance: a reel that stops a rounding error away from rest fails.
// Messages count reels from 1, the code from 0.
void ExpectLanded(const ReelMachine& machine, const SpinPlan& plan, const std::string& what) {
  EXPECT_EQ(machine.Landing().guardStops, 0) << what;
  for (int r = 0; r < REEL_NUM; ++r) {
    const ReelMotion& m = machine.Reel(r);
    EXPECT_EQ(machine.CenterIdx(r), plan.reelStopPos[static_cast<std::size_t>(r)]) << what << " reel " << r + 1;
    EXPECT_EQ(m.temporaryRotate, 0.0f) << what << " reel " << r + 1;
    EXPECT_EQ(m.axisAngle, 0.0f) << what << " reel " << r + 1;
    EXPECT_EQ(m.restBoundCount, 0) << what << " reel " << r + 1;
    EXPECT_TRUE(m.finishBounde) << what << " reel " << r + 1;
    EXPECT_FALSE(m.shaking) << what << " reel " << r + 1;
    EXPECT_TRUE(m.finishMove) << what << " reel " << r + 1;
  }
}

// Rows hold fps, jitter and time scale: each of 30, 60 and 144 fps at scales 1, 2 and 4. Only the
// 60 fps rows at scales 1 and 4 have even frames. QuickSpinLandsFromAnyRest picks rows by
// position, so their order matters there.
const Display kDisplays[] = {
    {30.0f, true, 1.0f}, {60.0f, false, 1.0f}, {144.0f, true, 1.0f}, {30.0f, true, 2.0f},  {60.0f, true, 2.0f},
    {144.0f, true, 2.0f}, {30.0f, true, 4.0f}, {60.0f, false, 4.0f}, {144.0f, true, 4.0f},
};

// Plays one spin and checks it landed; reuses the machine, as the game does.
void PlayAndCheck(ReelMachine& machine, const SpinPlan& plan, const Display& d, std::mt19937& rng, int skipTick) {
  const std::string what = Describe(plan, d, skipTick);
  const testing::RunResult run = RunSpin(machine, plan, d, rng, skipTick);
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller's loop
  // carries on with its next spin on the same machine.
  ASSERT_TRUE(run.started) << what;
  ASSERT_TRUE(run.finished) << what;
  ExpectLanded(machine, plan, what);
}

// GoogleTest builds a new fixture for each test, so every test begins with a fresh machine and the
// same seed, whichever tests ran before. The sound must be declared before the machine, which is
// constructed from it.
class LandingTest : public ::testing::Test {
 protected:
  platform::ScopedLogCapture log;  // keeps the skip lines out of the test output
  RecordingReelSound sound;
  ReelMachine machine{sound};
  std::mt19937 rng{20270104};
};

TEST_F(LandingTest, EveryStopKindLandsAtEveryRateAndScale) {
  for (int k = 1; k < static_cast<int>(KH::MAX); ++k) {
    for (const Display& d : kDisplays) {
      SpinPlan plan = RandomPlan(rng);
      // RandomPlan may have drawn a combined kind; clearing it keeps the stop kind under test from
      // being paired with one.
      plan.zenhankouhan = ZK::NONE;
      plan.kouhan = static_cast<KH>(k);
      PlayAndCheck(machine, plan, d, rng, -1);
    }
  }
}

TEST_F(LandingTest, EveryStartKindAndCombinedKindLands) {
  for (const Display& d : kDisplays) {
    // This loop starts at 0 because RandomPlan also draws 0 for this table; the other two tables
    // start at 1 in both places.
    for (int k = 0; k < static_cast<int>(ZZ::MAX); ++k) {
      SpinPlan plan = RandomPlan(rng);
      plan.zenzenhan = static_cast<ZZ>(k);
      PlayAndCheck(machine, plan, d, rng, -1);
    }
    for (int k = 1; k < static_cast<int>(ZH::MAX); ++k) {
      SpinPlan plan = RandomPlan(rng);
      plan.zenhankouhan = ZK::NONE;
      plan.zenhan = static_cast<ZH>(k);
      PlayAndCheck(machine, plan, d, rng, -1);
    }
    for (int k = 1; k < static_cast<int>(ZK::MAX); ++k) {
      SpinPlan plan = RandomPlan(rng);
      plan.zenhankouhan = static_cast<ZK>(k);
      PlayAndCheck(machine, plan, d, rng, -1);
    }
  }
}

TEST_F(LandingTest, ThousandsOfDrawnSpinsLand) {
  std::uniform_int_distribution<int> display(0, static_cast<int>(std::size(kDisplays)) - 1);
  for (int i = 0; i < 1500; ++i) PlayAndCheck(machine, RandomPlan(rng), kDisplays[display(rng)], rng, -1);
}

TEST_F(LandingTest, ASkipAtAnyTickLands) {
  std::uniform_int_distribution<int> display(0, static_cast<int>(std::size(kDisplays)) - 1);
  for (int i = 0; i < 1500; ++i) {
    const SpinPlan plan = RandomPlan(rng);
    const Display& d = kDisplays[display(rng)];
    // Up to the longest scripts' length, so some skips come after the end.
    const int skipTick = std::uniform_int_distribution<int>(0, 1500)(rng);
    PlayAndCheck(machine, plan, d, rng, skipTick);
  }
}

TEST_F(LandingTest, SkipOnEveryTickOfTheLongestScriptsLands) {
  for (KH kind : {KH::KOMA_OKURI_4, KH::HIGHSPEED_KOMA_10, KH::THREE_REEL_ZENKAITEN_W_KOMA, KH::FUKKATSU_REVERSE_AORI_2,
                  KH::RESTART_SIMULTANEOUS_STOP_3}) {
    SpinPlan plan = RandomPlan(rng);
    plan.zenhankouhan = ZK::NONE;
    plan.kouhan = kind;
    // A run without a skip measures the script's length in ticks, which bounds the loop below.
    // Stepping by 7 samples that length: 100 ticks would give skips at 0, 7, ... 98, fifteen
    // spins.
    const testing::RunResult full = RunSpin(machine, plan, {60.0f, false, 1.0f}, rng);
    ASSERT_TRUE(full.finished);
    for (int tick = 0; tick < full.ticks; tick += 7) PlayAndCheck(machine, plan, {60.0f, false, 1.0f}, rng, tick);
  }
}

TEST_F(LandingTest, QuickSpinLandsFromAnyRest) {
  for (int i = 0; i < 200; ++i) {
    SpinPlan plan = RandomPlan(rng);
    plan.quickSpin = true;
    // A target equal to the current centre is the case a reel at rest must
    // not turn round for.
    if (i % 3 == 0) {
      // Must read the centres before the spin starts, while the reels still rest where the
      // previous spin left them. The provisional cells stay as drawn.
      for (int r = 0; r < REEL_NUM; ++r) plan.reelStopPos[static_cast<std::size_t>(r)] = machine.CenterIdx(r);
    }
    // The table has nine rows, so spins with i divisible by 3, the ones aimed at the current
    // centre, meet rows 0, 3 and 6, the 30 fps ones.
    PlayAndCheck(machine, plan, kDisplays[static_cast<std::size_t>(i) % std::size(kDisplays)], rng, -1);
    EXPECT_FALSE(machine.reelActSkipped());
  }
}

// Outcomes and stagings as the two lotteries draw them, free spins included.
TEST_F(LandingTest, SpinsDrawnByTheLotteriesLand) {
  platform::MemorySettingsStore store;
  SaveManager save(store);
  NoMoneyPanel panel;
  save.SavePlayBetNum(0);
  // Large enough for the money check, asserted on every round, to hold through all 1200 spins.
  save.SaveHaveMedalNum(1.0e9);
  LotteryManager lottery(save, panel, LotteryManager::Lot(7), LotteryManager::Lot(8));
  std::uniform_int_distribution<int> display(0, static_cast<int>(std::size(kDisplays)) - 1);
  // Negative draws are clamped to -1 below, so about half the spins run unskipped and the rest
  // skip somewhere from tick 0 to 1500.
  std::uniform_int_distribution<int> skip(-1500, 1500);
  int stagedKinds = 0;
  for (int i = 0; i < 1200; ++i) {
    lottery.RollStartLot();
    ASSERT_TRUE(lottery.CheckHaveMoney());
    lottery.SpinedLotInfoUpdate();
    const SpinPlan plan = SpinPlanFrom(lottery, false);
    stagedKinds += plan.kouhan != KH::NORMAL_STOP || plan.zenhankouhan != ZK::NONE ? 1 : 0;
    PlayAndCheck(machine, plan, kDisplays[display(rng)], rng, std::max(-1, skip(rng)));
  }
  // Guards the test's own worth: without enough staged spins, the loop would have checked little
  // beyond normal stops.
  EXPECT_GT(stagedKinds, 50);
}

// What a player sees does not depend on the display rate: the same ticks, the
// same cells at every tick, the same script length.
TEST_F(LandingTest, TheSameScriptLooksTheSameAtEveryDisplayRate) {
  for (KH kind : {KH::N_SLOW_AORI_4, KH::HIGHSPEED_KOMA_8, KH::KOMA_OKURI_3, KH::N_ZENKAITEN}) {
    SpinPlan plan = RandomPlan(rng);
    plan.zenhankouhan = ZK::NONE;
    plan.zenhan = ZH::WAVE_START_3;
    plan.kouhan = kind;
    std::vector<std::vector<int>> reference;
    for (const Display& d : {Display{60.0f, false, 1.0f}, Display{30.0f, true, 1.0f}, Display{144.0f, true, 1.0f}}) {
      RecordingReelSound s;
      // A new machine for each display gives every run the same starting cells; reusing the
      // fixture's would start the second run from the first one's landing.
      ReelMachine m(s);
      std::vector<std::vector<int>> cells;
      ASSERT_TRUE(m.StartRotate(plan));
      m.SetTickObserver([&cells](const ReelMachine& rm) {
        std::vector<int> row;
        for (int r = 0; r < REEL_NUM; ++r) row.push_back(rm.CenterIdx(r));
        cells.push_back(row);
      });
      // Scales each frame's length: at 30 fps a jittered frame lasts between about 13 and 53 ms.
      std::uniform_real_distribution<float> jitter(0.4f, 1.6f);
      while (!m.Idle()) m.Update(d.jitter ? jitter(rng) / d.fps : 1.0f / d.fps, d.timeScale);
      // The steady 60 fps run comes first and becomes the reference. An empty reference always
      // takes this branch, so the size() - 1 below cannot wrap round.
      if (reference.empty()) {
        reference = cells;
      } else {
        // The last frame may run past the end by a tick or two; the script
        // itself must match tick for tick.
        ASSERT_GE(cells.size(), reference.size() - 1) << ToString(kind);
        const std::size_t n = std::min(cells.size(), reference.size());
        for (std::size_t t = 0; t < n; ++t) ASSERT_EQ(cells[t], reference[t]) << ToString(kind) << " tick " << t;
      }
    }
  }
}

}  // namespace
}  // namespace tomira::reels
