// The free-spin screens on the real slot scene, headless: the award
// display, the TOMIRA CHANCE roulette and its money, the panels' slides.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "outcome/lottery_manager.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/freespin/add_free_spin_game_count.hpp"
#include "screen/freespin/bonus_pay_roulette.hpp"
#include "screen/freespin/finish_free_spin.hpp"
#include "screen/freespin/free_spin_ui.hpp"
#include "screen/freespin/free_spin_ui_controller.hpp"
#include "screen/freespin/series_player.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/slot_screen.hpp"

#ifndef SLOT_BUNDLE_DIR
// The default is a relative path, so it depends on the directory the test runs in; a build can
// define the macro to point elsewhere.
#define SLOT_BUNDLE_DIR "assets/abscenegamemain"
#endif
#ifndef SLOT_SCENE_FILE
#define SLOT_SCENE_FILE "scenes/GameMainScene.json"
#endif

namespace tomira::freespin {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;

long long Cents(double medals) { return std::llround(medals * 100.0); }

// A file that does not open gives an empty string, not an error, so the check falls to the result
// of LoadSceneText.
std::string SceneText() {
  std::ifstream in(SLOT_SCENE_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* kScreens = "FreeSpinIn_Canvas/FreeSpinImages";
constexpr const char* kRoulette = "FreeSpinIn_Canvas/FreeSpinImages/TomiraChance/Roulette";

// Each instance loads its own scene with its own in-memory store, so nothing saved in one case
// reaches the next. The component pointers are looked up in run's world and must not be used after
// the fixture is gone.
struct Screens {
  // Every frame lasts exactly 1/fps seconds of game time, so frame counts and seconds convert
  // directly: 60 frames are 1 s at the default rate.
  explicit Screens(std::uint32_t seed = 1, double fps = 60.0)
      : resources(SLOT_BUNDLE_DIR),
        run(HeadlessConfig{.designWidth = 1136,
                           .designHeight = 640,
                           .frameTimes = platform::FrameTimes::Fixed(1.0 / fps),
                           .resources = &resources,
                           .settings = &store}) {
    // The registry is filled before the scene is loaded, because loading has to match the
    // component names in the text to these classes.
    RegisterSlotScreenComponents(run.GetWorld().Registry());
    EXPECT_TRUE(run.LoadSceneText(SceneText(), kSlotSceneName));
    platform::World& w = run.GetWorld();
    lottery = w.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>();
    // Both lots are seeded, for example with 5 and 1005, before the first frame is stepped, so a
    // test sees the same draws on each run.
    lottery->SetLots(LotteryManager::Lot(seed), LotteryManager::Lot(seed + 1000));
    controller = w.Find(kScreens)->GetComponent<FreeSpinUIController>();
    finish = w.Find(kRoulette)->GetComponent<FinishFreeSpin>();
    display = w.Find(std::string(kScreens) + "/StartFreeSpin/AddFreeSpinGameCount")->GetComponent<AddFreeSpinGameCount>();
    selection = w.Find(kScreens)->GetComponent<BonusPayRoulette>();
    run.StepFrames(3);
  }
  SaveManager& Save() { return lottery->Save(); }
  platform::Node* Find(const std::string& path) { return run.GetWorld().Find(path); }
  // The path must name a node that carries a Text; neither lookup is checked.
  std::string TextAt(const std::string& path) { return Find(path)->GetComponent<platform::Text>()->text; }
  // The default limit of 20000 frames is about 333 s of game time at 60 fps.
  bool StepUntil(const std::function<bool()>& done, int frames = 20000) { return run.StepUntil(done, frames); }
  // As a player at the stall: skips the explanations and shoots.
  bool PlayUntil(const std::function<bool()>& done, int frames = 40000) {
    for (int f = 0; f < frames; ++f) {
      // Tested before the press, so no control is touched in the frame where the condition already
      // holds.
      if (done()) return true;
      PressShownSeriesControl(run.GetWorld());
      run.Step();
    }
    // Catches a condition that came true in the very last step.
    return done();
  }
  // The series is over and its end screen opens.
  void OpenEndScreen(int betIndex) {
    // The saves come before the panel is shown, so it opens on a finished series: no award
    // pending, no games left, spin type still free spin. The bet index decides which jackpots the
    // bars offer.
    Save().SavePlayBetNum(betIndex);
    Save().SaveFreeSpinAdd(false);
    Save().SaveFreeSpinGameNum(0);
    Save().SaveSpinType(static_cast<int>(SPIN_STATE::FREE_SPIN));
    controller->TomiraChanceBGShow();
  }

  // Declared before run, as store is: run's configuration holds pointers to both, so they must be
  // built before it and destroyed after it.
  platform::DirectoryResources resources;
  platform::MemorySettingsStore store;
  HeadlessRunner run;
  LotteryManagerComponent* lottery = nullptr;
  FreeSpinUIController* controller = nullptr;
  FinishFreeSpin* finish = nullptr;
  AddFreeSpinGameCount* display = nullptr;
  BonusPayRoulette* selection = nullptr;
};

TEST(FreeSpinTables, JackpotsAreTheCreditedCeilingAndSelectionsMapToButtons) {
  struct Row {
    double lineBet;
    int kind;
    double amount;
  };
  // The rows fit a ceiling taken on the unrounded double product. 0.07 * 2500 is
  // 175.00000000000003 in doubles and becomes 176, 0.07 * 25000 becomes 1751 the same way, but
  // 0.07 * 250000 comes out as exactly 17500. Rounding the product first would give 175 and 1750.
  // Kinds outside 1 to 3 pay 0.
  for (const Row r : {Row{0.01, 1, 25}, Row{0.01, 2, 250}, Row{0.01, 3, 2500}, Row{0.07, 1, 176}, Row{0.07, 2, 1751},
                      Row{0.07, 3, 17500}, Row{0.07, 0, 0}, Row{0.07, 4, 0}, Row{0.07, -1, 0}}) {
    EXPECT_EQ(JackpotAmount(r.lineBet, r.kind), r.amount) << r.lineBet << " kind " << r.kind;
  }
  EXPECT_EQ(WholeDigits(JackpotAmount(0.07, 1)), "176");
  // The fraction is cut, not rounded: rounding would read 1235.
  EXPECT_EQ(WholeDigits(1234.99), "1234");
  // The index is the number of selections won: 1, 2, 3, 5, 7 and 10 have buttons 0 to 5, and the
  // other counts give -1.
  const int buttons[] = {-1, 0, 1, 2, -1, 3, -1, 4, -1, -1, 5, -1};
  for (int n = 0; n <= 11; ++n) EXPECT_EQ(SelectionButton(n), buttons[n]) << n;
  // The same index is padded to 03 in the mask's path but stays 3 in the frame's.
  EXPECT_EQ(AddFreeSpinGameCount::MaskName(3), "button/M_button_03/M_button_03_blk");
  EXPECT_EQ(AddFreeSpinGameCount::WakuName(3), "button/M_button_03/ef_Waku_white_3");
}

// The bars show the jackpots of the bet; a stop pressed twice in one frame
// pays once; the result line shows what was credited.
TEST(TomiraChance, BarsShowTheBetsJackpotsAndOneStopPaysOnce) {
  struct Case {
    int betIndex;
    const char* mini;
    const char* big;
    const char* giga;
  };
  // Bet indexes 0 and 4 show the same amounts as the 0.01 and 0.07 rows of the table test above.
  for (const Case c : {Case{0, "25", "250", "2500"}, Case{4, "176", "1751", "17500"}}) {
    Screens s(5);
    s.Save().SaveHaveMedalNum(1000.0);
    s.Save().SaveFreeSpinDuringGetMedalSum(12.34);
    s.OpenEndScreen(c.betIndex);
    EXPECT_TRUE(s.Find("Camera_Objects/FreeSpinInCamera")->ActiveSelf()) << "the screens' camera is on";
    s.run.StepFrames(2);
    const std::string r = kRoulette;
    EXPECT_EQ(s.TextAt(r + "/Bar_mini/Num"), c.mini);
    EXPECT_EQ(s.TextAt(r + "/Bar_big_blk/Num"), c.big);
    EXPECT_EQ(s.TextAt(r + "/Bar_giga/Num"), c.giga);
    EXPECT_EQ(s.TextAt(r + "/Bar_giga_blk/CREDITS"), "TEO");

    // The light has not reached its fast phase yet, so this press must be ignored and leave the
    // later stop intact.
    s.finish->StopRoulette();
    EXPECT_FALSE(s.finish->RouletteNow()) << "no stop before the light runs";
    ASSERT_TRUE(s.StepUntil([&] { return s.finish->FastPhase(); }));
    s.run.StepFrames(10);
    const long long before = Cents(s.Save().LoadHaveMedalNum());
    s.finish->StopRoulette();
    // No frame is stepped between the two presses, so the guard against paying twice must already
    // be set when the first call returns.
    s.finish->StopRoulette();
    const int result = s.finish->JPResult;
    // The seed decides the kind, so the expected amount is worked out from JPResult. Kind 0 makes
    // it 0, and only the series' 12.34 is paid.
    const double jackpot = JackpotAmount(CommonConstant::bettingTable[static_cast<std::size_t>(c.betIndex)], result);
    // For kind 1 at bet index 4 this is 100000 + 17600 + 1234 = 118834 cents.
    EXPECT_EQ(Cents(s.Save().LoadHaveMedalNum()), before + Cents(jackpot) + Cents(12.34)) << "paid once";
    // Still the frame of the press: the saved sequence has to move together with the credit, not
    // at the end of the animation.
    EXPECT_EQ(s.Save().LoadGameSequence(), SaveManager::GAME_SAVE_SEQUENCE::SEQUENCE_9);
    s.run.StepFrames(5);
    s.finish->StopRoulette();
    EXPECT_EQ(Cents(s.Save().LoadHaveMedalNum()), before + Cents(jackpot) + Cents(12.34)) << "a late press pays nothing";

    ASSERT_TRUE(s.StepUntil([&] { return s.finish->isShowResult(); }));
    s.run.StepFrames(30);
    const std::string tc = std::string(kScreens) + "/TomiraChance/TotalScore";
    EXPECT_EQ(s.TextAt(tc + "/Title"), FinishFreeSpin::JackpotTitles[static_cast<std::size_t>(result)]);
    // A win of 176 reads 176teo; no win reads Finished instead of an amount of 0.
    EXPECT_EQ(s.TextAt(tc + "/Amount"), result == 0 ? "Finished" : WholeDigits(jackpot) + "teo");
    ASSERT_TRUE(s.StepUntil([&] { return s.finish->isShowFinished(); }));
    s.run.StepFrames(2);
    EXPECT_TRUE(s.Find(std::string(kScreens) + "/TomiraChance/CloseButton")->ActiveSelf());
    // The player's tap on the close control.
    s.run.Tap(std::string(kScreens) + "/TomiraChance/CloseButton");
    // Either flag passes, since the tap may leave the panel still sliding or already closed.
    EXPECT_TRUE(s.controller->GetFreeSpinUICloseCall() || s.controller->GetFreeSpinUIClosed());
  }
}

// The slow phase always makes 8 to 11 steps and ends on the drawn bar,
// at the same game time whatever the frame rate.
TEST(TomiraChance, TheRouletteKeepsItsTimingAt30_60And144Fps) {
  // The same seed at three frame rates must give the same light positions and the same durations
  // to within a frame.
  for (const double fps : {30.0, 60.0, 144.0}) {
    Screens s(9, fps);
    s.OpenEndScreen(0);
    ASSERT_TRUE(s.StepUntil([&] { return s.finish->FastPhase(); }));
    const double start = s.run.GetWorld().Clock().Time();
    // Stop after a fixed time of fast running: the light's position then
    // depends only on time.
    ASSERT_TRUE(s.StepUntil([&] { return s.run.GetWorld().Clock().Time() - start >= 0.84; }));
    const int positionAtStop = s.finish->Position();
    // The wait ends on the first frame at or past 0.84 s, which is 26/30 = 0.867 s at 30 fps, 0.85
    // s at 60 and about 0.840 s at 144. The eleventh step must still be the current one at each of
    // these. Eleven steps round four bars end on 3.
    EXPECT_EQ(positionAtStop, 11 % 4) << fps << " fps: eleven fast steps by 0.84 s";
    s.finish->StopRoulette();
    const double stopped = s.run.GetWorld().Clock().Time();
    ASSERT_TRUE(s.StepUntil([&] { return !s.finish->RouletteNow(); }));
    const int steps = s.finish->SlowSteps();
    EXPECT_GE(steps, 8);
    EXPECT_LE(steps, 11);
    EXPECT_EQ(s.finish->Position(), s.finish->JPResult);
    EXPECT_TRUE(s.finish->BarLit(s.finish->JPResult));
    // (steps + 1) * steps / 2 pauses of 0.125 s.
    const double expected = 0.125 * steps * (steps + 1) / 2.0;
    const double took = s.run.GetWorld().Clock().Time() - stopped;
    // 8 steps take 0.125 * 36 = 4.5 s and 11 steps take 0.125 * 66 = 8.25 s. One frame of slack is
    // allowed because the end is only seen between frames.
    EXPECT_NEAR(took, expected, 1.0 / fps + 1e-6) << fps << " fps";
    // Eight steps are two full rounds of the four bars, so they end where they began. From
    // position 3, result 3 needs 8 steps, 0 needs 9, 1 needs 10 and 2 needs 11, which is where the
    // range of 8 to 11 comes from.
    if ((positionAtStop + 8) % 4 == s.finish->JPResult) {
      EXPECT_EQ(steps, 8) << "already on the result: 8 steps";
    }
  }
}

TEST(TomiraChance, AnOutOfRangeJackpotResultReadsAsNone) {
  // The capture has to exist before the reads, or the message checked at the end would not be in
  // it.
  platform::ScopedLogCapture log;
  EXPECT_EQ(FinishFreeSpin::ReadJackpotResult(7), 0);
  EXPECT_EQ(FinishFreeSpin::ReadJackpotResult(-2), 0);
  EXPECT_EQ(FinishFreeSpin::ReadJackpotResult(3), 3);
  EXPECT_TRUE(log.Contains("jackpot result 7 is not 0 to 3")) << log.Text();
}

// Fades scale the alpha the scene gives each picture; nothing ends up more
// opaque than it was made.
TEST(TomiraChance, FadesKeepTheConfiguredColours) {
  Screens s;
  platform::Image* rope = s.Find(std::string(kRoulette) + "/Nawa_left")->GetComponent<platform::Image>();
  platform::Text* label = s.Find(std::string(kRoulette) + "/Bar_big/CREDITS")->GetComponent<platform::Text>();
  s.OpenEndScreen(0);
  // No frame has been stepped since the panel opened, so the alpha may be at most one sixtieth.
  EXPECT_LE(rope->color.a, 1.0f / 60.0f + 1e-6f) << "the panel fades in from clear";
  ASSERT_TRUE(s.StepUntil([&] { return s.finish->FastPhase(); }));
  EXPECT_FLOAT_EQ(rope->color.a, 1.0f);
  EXPECT_FLOAT_EQ(label->color.r, 1.0f);
  // A fade that wrote plain white instead of changing only the alpha would read 1.0 here.
  EXPECT_FLOAT_EQ(label->color.g, 0.85f) << "the label keeps its tint";
}

// The close control slides the panel once; a second press while it leaves
// is ignored, and the screens end closed with the camera off.
TEST(FreeSpinScreens, ASecondClosePressIsIgnoredWhileClosing) {
  Screens s;
  s.OpenEndScreen(0);
  s.run.StepFrames(3);
  platform::Node* panel = s.Find(std::string(kScreens) + "/TomiraChance");
  s.controller->TomiraChanceBGHide();
  EXPECT_TRUE(s.controller->GetFreeSpinUICloseCall());
  s.run.StepSeconds(0.4);
  const float halfway = panel->transform.position.y;
  s.controller->TomiraChanceBGHide();
  s.run.Step();
  // The panel leaves upwards, so y grows during the slide; a restarted slide would put it back
  // below the height noted before the second press.
  EXPECT_GE(panel->transform.position.y, halfway) << "the slide was not restarted";
  // The limit of 60 frames is 1 s, so the rest of the slide has to end within that time.
  ASSERT_TRUE(s.StepUntil([&] { return s.controller->GetFreeSpinUIClosed(); }, 60));
  EXPECT_FALSE(s.controller->GetFreeSpinUICloseCall());
  EXPECT_FALSE(s.Find("Camera_Objects/FreeSpinInCamera")->ActiveSelf());
  EXPECT_FALSE(panel->ActiveSelf());
  s.controller->TomiraChanceBGHide();
  EXPECT_FALSE(s.controller->GetFreeSpinUICloseCall()) << "closed: nothing to close";
}

// The award: the panel slides in, the table uncovers and frames the won
// count, the headline and the spins added follow first award or
// re-trigger; an odd count leaves every button covered.
TEST(FreeSpinScreens, TheAwardShowsTheWonSelectionsAndTheSpinsAdded) {
  struct Case {
    bool inFreeSpins;
    int selections;
    int framed;  // button index, -1 none
    int added;
    const char* headline;
  };
  // Three selections frame button 2 and ten frame button 5, while four have no button. Each case
  // saves 7 as the game count, so the 5 expected on a re-trigger cannot simply be that saved
  // number.
  for (const Case c : {Case{false, 3, 2, 7, "freespin/headline_first"}, Case{true, 10, 5, 5, "freespin/headline_retrigger"},
                       Case{false, 4, -1, 7, "freespin/headline_first"}}) {
    Screens s;
    s.Save().SaveFreeSpinAdd(true);
    s.Save().SaveFreeSpinBegin(!c.inFreeSpins);
    s.Save().SaveSpinType(static_cast<int>(c.inFreeSpins ? SPIN_STATE::FREE_SPIN : SPIN_STATE::NORMAL));
    s.Save().SaveShatekiGameDefNum(c.selections);
    s.Save().SaveFreeSpinGameNum(7);
    s.controller->Show();
    platform::Node* panel = s.Find(std::string(kScreens) + "/StartFreeSpin");
    // Read before any frame runs: the panel starts one design height, 640, above its resting place
    // at 0.
    EXPECT_FLOAT_EQ(panel->transform.position.y, 640.0f);
    s.run.StepSeconds(0.4);
    EXPECT_GT(panel->transform.position.y, 0.0f);
    EXPECT_FALSE(s.controller->GetShowMoveEndFlg());
    ASSERT_TRUE(s.StepUntil([&] { return s.controller->GetShowMoveEndFlg(); }, 60));
    EXPECT_EQ(panel->transform.position.y, 0.0f);
    // Into the table step (0.25 s + 1 s).
    s.run.StepSeconds(1.5);
    // Cover and frame are opposites on each button. With framed at 2, only button 2 loses its
    // cover and gains a frame; with -1 no index matches, so every cover stays on.
    for (int i = 0; i < BONUS_SELECT_MAX; ++i) {
      EXPECT_EQ(s.display->Mask(i)->ActiveSelf(), i != c.framed) << c.selections << " button " << i;
      EXPECT_EQ(s.display->Waku(i)->ActiveSelf(), i == c.framed) << c.selections << " button " << i;
    }
    platform::Node* headline = s.Find(std::string(kScreens) + "/StartFreeSpin/Headline");
    EXPECT_TRUE(headline->ActiveSelf());
    EXPECT_EQ(headline->GetComponent<platform::Image>()->sprite.path, c.headline);
    ASSERT_TRUE(s.StepUntil([&] { return s.display->ShownAdded() > 0; }));
    EXPECT_EQ(s.display->ShownAdded(), c.added);
    // The prize selection follows and the screens close by themselves.
    ASSERT_TRUE(s.StepUntil([&] { return s.controller->GetBonusPayRouletteShowNow(); }));
    EXPECT_TRUE(s.controller->GetFreeSpinUICloseCall());
    // The stall waits for presses, so plain stepping is not enough from here on.
    ASSERT_TRUE(s.PlayUntil([&] { return s.controller->GetFreeSpinUIClosed(); }));
    EXPECT_TRUE(s.controller->GetChangeBgmPermitte());
    EXPECT_EQ(s.Save().LoadGameSequence(), SaveManager::GAME_SAVE_SEQUENCE::SEQUENCE_5);
  }
}

// The award panel's close control slides it out once and stops the award
// sequence, so no selection starts behind a closed panel.
TEST(FreeSpinScreens, HidingTheAwardStopsItsSequence) {
  Screens s;
  s.Save().SaveFreeSpinAdd(true);
  s.Save().SaveFreeSpinBegin(true);
  s.Save().SaveShatekiGameDefNum(1);
  s.controller->Show();
  ASSERT_TRUE(s.StepUntil([&] { return s.controller->GetShowMoveEndFlg(); }, 60));
  s.controller->Hide();
  EXPECT_TRUE(s.controller->GetFreeSpinUICloseCall());
  s.run.StepSeconds(0.3);
  platform::Node* panel = s.Find(std::string(kScreens) + "/StartFreeSpin");
  const float leaving = panel->transform.position.y;
  s.controller->Hide();
  s.run.Step();
  EXPECT_GE(panel->transform.position.y, leaving) << "a second press does not restart the slide";
  ASSERT_TRUE(s.StepUntil([&] { return s.controller->GetFreeSpinUIClosed(); }, 60));
  // Twelve seconds give a sequence that was still running time to show itself by starting the
  // selection.
  s.run.StepSeconds(12.0);
  EXPECT_FALSE(s.controller->GetBonusPayRouletteShowNow()) << "the stopped sequence starts no selection";
  // A selection that was not started counts as finished.
  EXPECT_TRUE(s.selection->isShowFinished());
}

TEST(FreeSpinScreens, SkippingTheAwardGoesStraightToTheSelection) {
  Screens s;
  s.Save().SaveFreeSpinAdd(true);
  s.Save().SaveFreeSpinBegin(true);
  s.Save().SaveShatekiGameDefNum(1);
  s.controller->Show();
  ASSERT_TRUE(s.StepUntil([&] { return s.controller->GetShowMoveEndFlg(); }, 60));
  s.run.StepFrames(2);
  s.controller->SkipAddFreespin();
  EXPECT_TRUE(s.display->isShowFinished());
  // The limit of 600 frames is 10 s, far tighter than the default, so the selection has to follow
  // the skip promptly.
  EXPECT_TRUE(s.StepUntil([&] { return s.controller->GetBonusPayRouletteShowNow(); }, 600));
}

// Shots made above the selections end the game at once; the bonus pay
// display shows only the whole part.
TEST(FreeSpinScreens, SavedShotsAboveTheSelectionsEndTheGameAtOnce) {
  Screens s;
  s.Save().SaveShatekiGameDefNum(3);
  // The value saved here counts shots already made, whatever its name says: 7 made out of 3 leaves
  // none to shoot.
  s.Save().SaveShatekiGameRemainNum(7);
  s.Save().SaveFreeSpinBonusPay(12.75);
  const long long bonusBefore = Cents(s.Save().LoadCurrentFreeSpinBonusPay());
  s.selection->Show();
  ASSERT_TRUE(s.PlayUntil([&] { return s.selection->isShowFinished(); }));
  EXPECT_EQ(Cents(s.Save().LoadCurrentFreeSpinBonusPay()), bonusBefore) << "no shot drawn";
  FreeSpinUI* ui = s.Find("GameUI_Canvas_front/FreeSpinUIBase")->GetComponent<FreeSpinUI>();
  ui->SwitchActiveFreeSpinBonusPayUI(true, s.Save());
  // 12.75 shows as 12; rounding would have shown 13.
  EXPECT_EQ(s.TextAt("GameUI_Canvas_front/FreeSpinUIBase/BonusWin/Text"), "×12");
  ui->SetFreespinCountText(false, s.lottery->Manager(), s.Save());
  EXPECT_TRUE(s.Find(FreeSpinUI::kCountTextPath)->ActiveSelf());
  ui->DeactivateFreespinCountText();
  EXPECT_FALSE(s.Find(FreeSpinUI::kCountTextPath)->ActiveSelf());
}

}  // namespace
}  // namespace tomira::freespin
