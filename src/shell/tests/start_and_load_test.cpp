// The restore of an interrupted game on the real slot scene: each saved
// play position resumes where it stopped, and a kill at any step of a
// series loses nothing and pays nothing twice.
#include "shell/start_and_load.hpp"

#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "screen/freespin/tests/series_harness.hpp"

#ifndef SLOT_BUNDLE_DIR
// The build can define both paths; these defaults are relative to the working directory.
#define SLOT_BUNDLE_DIR "assets/abscenegamemain"
#endif
#ifndef SLOT_SCENE_FILE
#define SLOT_SCENE_FILE "scenes/GameMainScene.json"
#endif

namespace tomira::shell {
namespace {

using namespace platform;
using freespin::testing::Cents;
using freespin::testing::MapStore;
using freespin::testing::SlotGame;
using Sequence = SaveManager::GAME_SAVE_SEQUENCE;

// The stops forced on the first spin of the kill test, which relies on them to start a free-spin
// series.
constexpr std::array<int, REEL_NUM> kTriggerStops{19, 19, 19, 19, 19};

// Expects the slot scene to hold this node and component; neither is checked.
StartAndLoad* Restore(SlotGame& game) {
  return game.run.GetWorld().Find("System/StartAndLoad")->GetComponent<StartAndLoad>();
}

// Plays until the normal game rests, pressing what the series asks for;
// counts the prize shots the award flows promise on the way.
int PlayToNormal(SlotGame& game, int maxFrames = 60000) {
  int promised = 0;
  // Starting from the current count means that only spins begun during this call are looked at.
  int seen = game.roll->SpinsStarted();
  for (int f = 0; f < maxFrames; ++f) {
    game.Step();
    if (game.roll->SpinsStarted() != seen) {
      seen = game.roll->SpinsStarted();
      // Read once, in the frame where a new spin is noticed, so an award flow is not added again
      // in later frames.
      if (game.Save().LoadFreeSpinAdd()) promised += game.Save().LoadShatekiGameDefNum();
    }
    // The restore must have run first, since a game that looks idle before it may still have a
    // series to resume.
    if (Restore(game)->Restored() && game.NormalIdle()) break;
  }
  return promised;
}

// Each row writes a save by hand, starts the game on it and checks the reels, the spin driver and
// the screens that come up.
TEST(StartAndLoad, EachSavedPositionResumesWhereItStopped) {
  struct Row {
    Sequence saved;
    int spinType;
    int freeSpinsLeft;
    bool award;      // the award screens come up
    bool spinStarts; // a free spin starts by itself
    bool roulette;   // the end screen comes up
  };
  // The SEQUENCE_5 row has spin type 0 with 7 free spins left: the state between the last prize
  // shot and the change of spin type, which must resume as a free spin. The SEQUENCE_8 row has
  // none left and goes to the end roulette.
  const Row rows[] = {
      {Sequence::SEQUENCE_1, 0, 0, false, false, false}, {Sequence::SEQUENCE_9, 0, 0, false, false, false},
      {Sequence::SEQUENCE_2, 0, 7, true, false, false},  {Sequence::SEQUENCE_4, 0, 7, true, false, false},
      {Sequence::SEQUENCE_3, 1, 4, true, false, false},  {Sequence::SEQUENCE_5, 0, 7, false, true, false},
      {Sequence::SEQUENCE_6, 1, 3, false, true, false},  {Sequence::SEQUENCE_8, 1, 0, false, false, true},
  };
  for (const Row& row : rows) {
    MapStore store;
    {
      // This manager is gone before the game opens the same store, so the game sees only what was
      // saved.
      SaveManager save(store);
      save.SaveGameSequence(row.saved);
      save.SaveSpinType(row.spinType);
      save.SaveFreeSpinGameNum(row.freeSpinsLeft);
      // True for an award won on a paid spin, as with spin type 0 and 7 spins left; false once the
      // series is running.
      save.SaveFreeSpinBegin(row.spinType == 0 && row.freeSpinsLeft > 0);
      save.SaveFreeSpinAdd(row.award);
      save.SaveShatekiGameDefNum(row.award ? 2 : 0);
      save.SaveHaveMedalNum(100.0);
      // Five different positions, so that swapped reels or a default value would show.
      const int stops[] = {3, 19, 0, 21, 7};
      for (int r = 0; r < REEL_NUM; ++r) save.SaveReelPosition(r, stops[r]);
    }
    ScopedLogCapture log;
    SlotGame game(SLOT_BUNDLE_DIR, SLOT_SCENE_FILE, store, 3);
    ASSERT_TRUE(game.loaded);
    game.run.GetWorld().Clock().SetTimeScale(1.0f);
    // The first frame runs the Starts and the second the restore, so between them nothing may be
    // restored and no spin may start.
    game.run.Step();
    EXPECT_FALSE(Restore(game)->Restored()) << "waits one frame after every Start";
    EXPECT_FALSE(game.roll->StartRotate()) << "no spin before the restore";
    game.run.Step();
    ASSERT_TRUE(Restore(game)->Restored());
    const int stops[] = {3, 19, 0, 21, 7};
    for (int r = 0; r < REEL_NUM; ++r) EXPECT_EQ(game.machine->Stage()->machine.CenterIdx(r), stops[r]) << r;
    EXPECT_TRUE(log.Contains("Sequence " + StartAndLoad::SequenceName(row.saved))) << log.Text();
    const std::string where = StartAndLoad::SequenceName(row.saved);
    // 0.9 s is just past the 0.75 s delay, enough for one free spin to start.
    game.run.StepSeconds(0.9);
    EXPECT_EQ(game.roll->SpinsStarted(), row.spinStarts ? 1 : 0) << where << ": a free spin by itself after 0.75 s";
    if (row.spinStarts) {
      EXPECT_EQ(game.Manager().payStateBuff.spinState, SPIN_STATE::FREE_SPIN) << where << ": a free spin, not a paid one";
      // An unchanged balance shows that no bet was taken.
      EXPECT_EQ(Cents(game.Save().LoadHaveMedalNum()), Cents(100.0)) << where;
    }
    // Both flags latch over 300 frames, because the screens may open late or close again.
    bool screens = false, roulette = false;
    for (int f = 0; f < 60 * 5; ++f) {
      game.run.Step();
      screens = screens || !game.screens->GetFreeSpinUIClosed();
      roulette = roulette || !game.finish->isShowFinished();
    }
    // The end roulette counts as an open free-spin screen too, hence the second condition.
    EXPECT_EQ(screens, row.award || row.roulette) << where;
    EXPECT_EQ(roulette, row.roulette) << where;
  }
}

// A kill after any frame of a series leaves what that frame saved. From
// each such state the game resumes, plays to the normal game, and pays the
// series and its jackpot exactly once, with every prize shot drawn once.
TEST(StartAndLoad, AKillAtAnyStepOfASeriesKeepsTheBalanceAndCountsEachPrizeOnce) {
  // The store of one uninterrupted series, copied at each change of the saved state; every copy is
  // then played as if the program had stopped there.
  MapStore store;
  std::vector<MapStore> kills;
  {
    SlotGame game(SLOT_BUNDLE_DIR, SLOT_SCENE_FILE, store, 11, 1);
    ASSERT_TRUE(game.loaded);
    game.Save().SaveHaveMedalNum(500.0);
    game.Save().SavePlayBetNum(4);
    game.run.StepFrames(3);
    // Forces the trigger stops for this one spin; the free spins that follow are drawn normally.
    game.Manager().usedebug = true;
    game.Manager().dstoppos = kTriggerStops;
    ASSERT_TRUE(game.roll->StartRotate());
    game.Manager().usedebug = false;
    std::string last;
    // The game may look idle before the series ends, so the loop also waits for the jackpot stop.
    for (int f = 0; f < 60000 && !(game.stops > 0 && game.NormalIdle()); ++f) {
      game.Step();
      SaveManager& s = game.Save();
      // The key joins sequence, shot count, free spins, spin type and balance. Frames that change
      // none of these give no new copy.
      const std::string step = std::to_string(static_cast<int>(s.LoadGameSequence())) + "/" +
                               std::to_string(s.LoadShatekiGameRemainNum()) + "/" + std::to_string(s.LoadFreeSpinGameNum()) +
                               "/" + std::to_string(s.LoadSpinType()) + "/" + std::to_string(Cents(s.LoadHaveMedalNum()));
      if (step != last) kills.push_back(store);
      last = step;
    }
    ASSERT_TRUE(game.NormalIdle());
  }
  // Guards against a series that never started, which would leave the loop below with little to
  // check.
  ASSERT_GT(kills.size(), 10u);
  for (std::size_t k = 0; k < kills.size(); ++k) {
    MapStore left = kills[k];
    SaveManager saved(left);
    const Sequence sequence = saved.LoadGameSequence();
    const long long balance = Cents(saved.LoadHaveMedalNum());
    // SEQUENCE_9 is also where a finished game ends up, so a copy saved there has no jackpot to
    // come.
    const bool seriesOwed = sequence != Sequence::SEQUENCE_9;
    const bool shotsOwed = sequence == Sequence::SEQUENCE_2 || sequence == Sequence::SEQUENCE_3 ||
                           sequence == Sequence::SEQUENCE_4 || sequence == Sequence::SEQUENCE_7;
    // The saved "remain" number is subtracted, so it acts as the count of shots already taken: 2
    // promised with 1 recorded leaves 1 owed.
    const int owedShots = shotsOwed ? saved.LoadShatekiGameDefNum() - saved.LoadShatekiGameRemainNum() : 0;

    ScopedLogCapture log;
    SlotGame game(SLOT_BUNDLE_DIR, SLOT_SCENE_FILE, left, 500 + k, 1);
    ASSERT_TRUE(game.loaded);
    // Awards won after the resume add shots of their own, so they are counted on top of the owed
    // ones.
    const int promised = PlayToNormal(game);
    const std::string where = "kill " + std::to_string(k) + " at " + StartAndLoad::SequenceName(sequence);
    ASSERT_TRUE(game.NormalIdle()) << where;
    EXPECT_EQ(game.stops, seriesOwed ? 1 : 0) << where << ": the jackpot once";
    EXPECT_TRUE(game.stopCreditRight) << where;
    EXPECT_EQ(game.shots, owedShots + promised) << where << ": each shot once";
    // Amounts are compared in whole cents to keep rounding out of the equality. Medals paid before
    // the kill are already part of balance.
    const long long paid = game.stops > 0 ? Cents(game.jackpotPaid) + Cents(game.seriesMedals) : 0;
    EXPECT_EQ(Cents(game.Save().LoadHaveMedalNum()), balance + paid) << where << ": nothing lost or paid twice";
    EXPECT_EQ(game.Save().LoadGameSequence(), Sequence::SEQUENCE_9) << where;
    EXPECT_FALSE(log.Contains("gave up waiting")) << where << "\n" << log.Text();
  }
}

// The component stands alone with all its references unset, so Awake must skip them and Restore
// must take its early exit.
TEST(StartAndLoad, WithoutItsCollaboratorsItLogsAndRestoresNothing) {
  HeadlessRunner run;
  RegisterShellComponents(run.GetWorld().Registry());
  ScopedLogCapture log;
  ASSERT_TRUE(run.LoadSceneText(R"({"objects": [{"name": "R", "components": [{"type": "StartAndLoad"}]}]})"));
  // Three frames cover the Start and the one-frame wait before Restore looks at its references.
  run.StepFrames(3);
  EXPECT_FALSE(run.GetWorld().Find("R")->GetComponent<StartAndLoad>()->Restored());
  EXPECT_TRUE(log.Contains("nothing restored"));
}

}  // namespace
}  // namespace tomira::shell
