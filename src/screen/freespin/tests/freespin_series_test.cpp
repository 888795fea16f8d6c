// Whole free-spin series on the real slot scene, from the trigger to the
// return to normal play, with the money checked to the cent.
#include <gtest/gtest.h>

#include "platform/log/log.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/freespin/tests/series_harness.hpp"

#ifndef SLOT_BUNDLE_DIR
#define SLOT_BUNDLE_DIR "assets/abscenegamemain"
#endif
#ifndef SLOT_SCENE_FILE
#define SLOT_SCENE_FILE "scenes/GameMainScene.json"
#endif

namespace tomira::freespin::testing {
namespace {

// The bonus on every reel: five bonus cells start a series.
constexpr std::array<int, REEL_NUM> kTriggerStops{19, 19, 19, 19, 19};

// Each case forces one jackpot kind, lets the harness play as a player would, and keeps its own
// tally in cents to compare with the saved balance at the end.
TEST(FreeSpinSeries, AWholeSeriesFromTriggerToReturnPaysExactly) {
  struct Case {
    int betIndex;
    int kind;
    const char* shown;  // the bar of the drawn jackpot, and what it credits
  };
  for (const Case c : {Case{0, 1, "25"}, Case{0, 3, "2500"}, Case{4, 1, "176"}, Case{4, 2, "1751"}, Case{4, 3, "17500"}}) {
    MapStore store;
    // The kind also shifts the seed, to 41, 42 or 43, so the spins differ between kinds as well as
    // the jackpot.
    SlotGame game(SLOT_BUNDLE_DIR, SLOT_SCENE_FILE, store, 40 + static_cast<std::uint64_t>(c.kind), c.kind);
    ASSERT_TRUE(game.loaded);
    game.Save().SaveHaveMedalNum(1000.0);
    game.Save().SavePlayBetNum(c.betIndex);
    game.run.StepFrames(3);
    const double lineBet = CommonConstant::bettingTable[static_cast<std::size_t>(c.betIndex)];
    game.Manager().usedebug = true;
    game.Manager().dstoppos = kTriggerStops;
    platform::ScopedLogCapture log;
    ASSERT_TRUE(game.roll->StartRotate());
    // The fixed stops serve the trigger spin only. Left on, they would bring up the bonus on the
    // following spins too.
    game.Manager().usedebug = false;
    ASSERT_TRUE(game.Save().LoadFreeSpinBegin());
    int selections = game.Save().LoadShatekiGameDefNum();
    // The trigger spin: bet and line win settle at once.
    long long expected = Cents(1000.0) - Cents(lineBet * CommonConstant::LINE_NUM) +
                         Cents(game.Save().LoadGetPayCount() * lineBet);
    bool sawCount = false, sawBonusPay = false, sawCamera = false;
    std::string barShown;
    double lastSeriesPay = 0.0;
    int seen = game.roll->SpinsStarted();
    // Idle alone is not enough to stop on: a stop of the roulette must have been counted as well.
    // The frame limit keeps a stuck series from looping for good.
    for (int frames = 0; frames < 200000 && !(game.stops > 0 && game.NormalIdle()); ++frames) {
      if (game.roll->SpinsStarted() != seen) {
        seen = game.roll->SpinsStarted();
        // Overwritten at each new spin, not added up, because the pay count read here is already a
        // running total for the series.
        lastSeriesPay = game.Manager().payStateBuff.totalFreeSpinPayCount;
        // A re-trigger brings its own prize shots.
        if (game.Save().LoadFreeSpinAdd()) selections += game.Save().LoadShatekiGameDefNum();
      }
      // Read before the step, while the light still runs, and only the first time.
      if (game.finish->RouletteNow() && barShown.empty()) {
        barShown = game.run.GetWorld()
                       .Find(std::string(kChance) + "/Roulette/Bar_" + (c.kind == 1 ? "mini" : c.kind == 2 ? "big" : "giga") + "/Num")
                       ->GetComponent<platform::Text>()
                       ->text;
      }
      game.Step();
      // Each display is on for just part of the series, so a sighting in one frame is kept to the
      // end.
      sawCamera = sawCamera || game.run.GetWorld().Find("Camera_Objects/FreeSpinInCamera")->ActiveSelf();
      sawCount = sawCount || game.run.GetWorld().Find("GameUI_Canvas_buttons/SpinButton/FreeSpinCountText")->ActiveSelf();
      sawBonusPay = sawBonusPay || game.run.GetWorld().Find("GameUI_Canvas_front/FreeSpinUIBase/BonusWin")->ActiveSelf();
    }
    ASSERT_TRUE(game.NormalIdle()) << "the series ends in the normal game";
    EXPECT_EQ(game.stops, 1) << "one roulette";
    EXPECT_EQ(game.jackpotKind, c.kind);
    EXPECT_TRUE(game.stopCreditRight);
    EXPECT_EQ(barShown, c.shown) << "the bar reads what is credited";
    // The paid amount comes from subtracting doubles and may land a hair under a whole number;
    // without the small addition 175.9999999999 would be cut to 175.
    EXPECT_EQ(WholeDigits(game.jackpotPaid + 1e-9), c.shown);
    EXPECT_TRUE(sawCamera && sawCount && sawBonusPay);
    EXPECT_EQ(game.shots, selections) << "each prize shot once";
    EXPECT_FALSE(log.Contains("gave up waiting")) << log.Text();
    // The 1 is the trigger spin.
    EXPECT_GE(game.roll->SpinsStarted(), 1 + 7) << "seven free spins at least";
    // The series' medals and the jackpot, once.
    EXPECT_EQ(Cents(game.seriesMedals), Cents(lastSeriesPay * lineBet)) << "the series' pays, in medals";
    // The series' pay and the jackpot are each added once, so a double credit or a lost one shows
    // in the balance. Kind 2 at bet index 4 adds 175100 cents for the jackpot.
    expected += Cents(lastSeriesPay * lineBet) + Cents(JackpotAmount(lineBet, c.kind));
    EXPECT_EQ(Cents(game.Save().LoadHaveMedalNum()), expected) << "bet " << lineBet << " kind " << c.kind;
    EXPECT_EQ(game.Save().LoadGameSequence(), SaveManager::GAME_SAVE_SEQUENCE::SEQUENCE_9);
    EXPECT_FALSE(game.run.GetWorld().Find("Camera_Objects/FreeSpinInCamera")->ActiveSelf());
    EXPECT_FALSE(game.run.GetWorld().Find("GameUI_Canvas_buttons/SpinButton/FreeSpinCountText")->ActiveSelf());
  }
}

}  // namespace
}  // namespace tomira::freespin::testing
