// The controls in the real slot scene file with the real spin driver.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "outcome/lottery_manager.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/controls.hpp"
#include "history/game_history.hpp"
#include "save/save_manager.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/controls/auto_button.hpp"
#include "screen/controls/history_page.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"
#include "screen/slot_screen.hpp"

namespace tomira {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;

// Reads the whole file into a string, because LoadSceneText takes the scene's text and not a path.
std::string SceneText() {
  std::ifstream in(SLOT_SCENE_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The slot screen loaded with a chosen balance and bet. The raw pointers belong to the world
// inside run and are valid only as long as this object keeps its scene.
struct Slot {
  explicit Slot(double balance, int betIndex = 0)
      : resources(SLOT_BUNDLE_DIR),
        run(HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &resources}) {
    RegisterSlotScreenComponents(run.GetWorld().Registry());
    // Captures messages only while the constructor runs, which is why the text is copied to
    // loadLog at the end.
    platform::ScopedLogCapture log;
    EXPECT_TRUE(run.LoadSceneText(SceneText(), kSlotSceneName));
    platform::World& w = run.GetWorld();
    lottery = w.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>();
    roll = w.Find("System")->GetComponent<ReelRoll>();
    autoButton = w.Find("GameUI_Canvas_buttons/AutoButton")->GetComponent<AutoButton>();
    // Lots, balance and bet are set after the load, which creates the lottery component, but
    // before the first frames, so the screen starts up with these values.
    lottery->SetLots(LotteryManager::Lot(5), LotteryManager::Lot(6));
    lottery->Save().SaveHaveMedalNum(balance);
    lottery->Save().SavePlayBetNum(betIndex);
    run.StepFrames(3);
    loadLog = log.Text();
  }
  bool Shown(std::string_view path) { return run.GetWorld().Find(path)->ActiveInHierarchy(); }
  // Busy also covers the sequence after the result, so idle means more than that the reels have
  // stopped.
  bool Idle() const { return !roll->Busy(); }

  // Declared before run, which holds a pointer to it: members are built in this order and
  // destroyed in reverse, so the resources outlive their user.
  platform::DirectoryResources resources;
  HeadlessRunner run;
  LotteryManagerComponent* lottery = nullptr;
  ReelRoll* roll = nullptr;
  AutoButton* autoButton = nullptr;
  std::string loadLog;
};

TEST(SlotSceneControls, EveryControlIsFoundAndItsPicturesLoad) {
  Slot slot(1000.0);
  // Pieces of the messages that controls and loaders write when something is missing; a node path
  // under a canvas in the log counts as one too.
  for (const char* fragment : {"not available", "nothing usable", "Canvas/", "Button:", "Popup:", "HelpCanvas:", "PageScrollRect:"}) {
    EXPECT_EQ(slot.loadLog.find(fragment), std::string::npos) << fragment << " in:\n" << slot.loadLog;
  }
  // The pages and popups must start hidden, since each covers the controls when open.
  EXPECT_FALSE(slot.Shown("Help_Canvas"));
  EXPECT_FALSE(slot.Shown("Pays_Canvas"));
  EXPECT_FALSE(slot.Shown("Popup_Canvas/HomePopup"));
  EXPECT_FALSE(slot.Shown("GameUI_Canvas_buttons/AutoMenu"));
}

TEST(SlotSceneControls, AutoX2PlaysItsSpinsAtTimeScaleTwoOneAtATime) {
  Slot slot(1000.0);
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoMenu/X2"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoMenu/Auto10"));
  EXPECT_FLOAT_EQ(slot.run.GetWorld().Clock().TimeScale(), 2.0f);
  EXPECT_EQ(slot.roll->SpinsStarted(), 1);
  EXPECT_EQ(slot.autoButton->GetAutoSpinRestNum(), 9);
  // Choosing the count at idle has already started the first spin, which leaves 10 - 1 = 9.
  int seen = 1;
  // Steps one frame at a time so that no start goes unseen. It ends when the tenth spin is over,
  // and the frame limit keeps a stuck sequence from running forever.
  for (int frame = 0; frame < 60000 && !(seen == 10 && slot.Idle()); ++frame) {
    slot.run.Step();
    if (slot.roll->SpinsStarted() != seen) {
      // The number may grow by only one between two frames; a larger jump would mean that two
      // spins started together.
      ASSERT_EQ(slot.roll->SpinsStarted(), seen + 1);
      seen = slot.roll->SpinsStarted();
      // The remaining count is compared only when the saved spin type is 0. At the fourth start,
      // for example, 10 - 4 = 6 must remain.
      if (slot.lottery->Save().LoadSpinType() == 0) {
        EXPECT_EQ(slot.autoButton->GetAutoSpinRestNum(), 10 - seen);
      }
    }
    // A free-spin series ends auto play; the test then only waits.
    if (slot.autoButton->GetAutoSpinRestNum() == 0 && slot.Idle() && seen < 10) break;
  }
  // Waits out whatever still runs, so the checks below hold whether the play reached ten spins or
  // ended early.
  ASSERT_TRUE(slot.run.StepUntil([&] { return slot.Idle(); }, 60000));
  EXPECT_FLOAT_EQ(slot.run.GetWorld().Clock().TimeScale(), 1.0f);
  EXPECT_TRUE(slot.autoButton->Interactable());
  EXPECT_TRUE(slot.run.GetWorld().Find("GameUI_Canvas_buttons/HomeButton")->GetComponent<platform::Button>()->interactable);
}

TEST(SlotSceneControls, AutoChosenWhileASpinsResultRunsOnlyArmsAndStoppingItBringsTheControlsBack) {
  Slot slot(1000.0, 5);
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/SpinButton"));
  ASSERT_EQ(slot.roll->SpinsStarted(), 1);
  // The button comes back at the result, ahead of the end of the sequence. The test needs exactly
  // this gap, and the next line makes sure that it is still open.
  ASSERT_TRUE(slot.run.StepUntil([&] { return slot.autoButton->Interactable(); }, 20000)) << "live again at the result";
  ASSERT_TRUE(slot.roll->Busy()) << "the result sequence still runs";
  // Menu and entry in this very frame, as the bound presses run them.
  slot.autoButton->AutoButtonPush();
  slot.run.GetWorld().Find("GameUI_Canvas_buttons/AutoMenu/Auto10")->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(slot.roll->SpinsStarted(), 1) << "armed only while the result sequence runs";
  // Still the full 10, as no spin has started for this play; the next start takes it to 9.
  EXPECT_EQ(slot.autoButton->GetAutoSpinRestNum(), 10);
  ASSERT_TRUE(slot.run.StepUntil([&] { return slot.roll->SpinsStarted() == 2; }, 20000));
  EXPECT_EQ(slot.autoButton->GetAutoSpinRestNum(), 9);
  // This tap comes during the second spin, so the count falls from 9 to 0 at once while the spin
  // itself plays to its end.
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton")) << "stop";
  EXPECT_EQ(slot.autoButton->GetAutoSpinRestNum(), 0);
  ASSERT_TRUE(slot.run.StepUntil([&] { return slot.Idle(); }, 20000));
  // Two more frames at idle, in which a third spin would start if the stop had not held.
  slot.run.StepFrames(2);
  EXPECT_EQ(slot.roll->SpinsStarted(), 2);
  EXPECT_TRUE(slot.autoButton->Interactable());
  EXPECT_TRUE(slot.run.GetWorld().Find("GameUI_Canvas_buttons/HomeButton")->GetComponent<platform::Button>()->interactable);
  EXPECT_FLOAT_EQ(slot.run.GetWorld().Clock().TimeScale(), 1.0f);
}

TEST(SlotSceneControls, YesInTheHomePopupAtIdleEndsTheRunWithTheBalanceSaved) {
  Slot slot(1234.0);
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/HomeButton"));
  ASSERT_TRUE(slot.Shown("Popup_Canvas/HomePopup"));
  EXPECT_FALSE(slot.run.GetEngine().QuitRequested());
  ASSERT_TRUE(slot.run.Tap("Popup_Canvas/HomePopup/Panel/Yes"));
  EXPECT_TRUE(slot.run.GetEngine().QuitRequested());
  EXPECT_TRUE(slot.run.GetWorld().IsQuitting());
  EXPECT_FALSE(slot.Shown("Popup_Canvas/HomePopup"));
  // Rules out that the balance below is read back from settings that could not be written.
  EXPECT_FALSE(slot.run.Settings().SavingFails());
  // Read through a new SaveManager on the same settings, so the value must have reached them and
  // not just sit in the lottery component.
  EXPECT_DOUBLE_EQ(SaveManager(slot.run.Settings()).LoadHaveMedalNum(), 1234.0);
}

TEST(SlotSceneControls, BackAtIdleOpensHomeAndTheHelpAndPaysPagesOpenAndClose) {
  Slot slot(1000.0);
  static const platform::input::InputEvent back = platform::input::BackKeyEvent{};
  slot.run.Queue(back);
  slot.run.Step();
  EXPECT_TRUE(slot.Shown("Popup_Canvas/HomePopup"));
  // Unlike Yes, this answer only closes the popup, and the controls behind it can be tapped again.
  ASSERT_TRUE(slot.run.Tap("Popup_Canvas/HomePopup/Panel/No"));
  EXPECT_FALSE(slot.Shown("Popup_Canvas/HomePopup"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/HelpButton"));
  EXPECT_TRUE(slot.Shown("Help_Canvas"));
  ASSERT_TRUE(slot.run.Tap("Help_Canvas/Close"));
  EXPECT_FALSE(slot.Shown("Help_Canvas"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/PaysButton"));
  EXPECT_TRUE(slot.Shown("Pays_Canvas"));
  // Turning a page inside the pays screen must leave it open, so that Return can still be tapped.
  ASSERT_TRUE(slot.run.Tap("Pays_Canvas/Left"));
  ASSERT_TRUE(slot.run.Tap("Pays_Canvas/Return"));
  EXPECT_FALSE(slot.Shown("Pays_Canvas"));
}

TEST(SlotSceneControls, TheOpenAutoMenuDrawsOverTheShareButtonAndHelpTextIsDarkInk) {
  Slot slot(1000.0);
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton"));
  ASSERT_TRUE(slot.Shown("GameUI_Canvas_buttons/AutoMenu"));
  // Siblings draw in order: the menu, drawn later, lies over the share button.
  platform::World& w = slot.run.GetWorld();
  // The lower sibling index is drawn first, so the menu must have the higher one to lie on top.
  EXPECT_LT(w.Find("GameUI_Canvas_buttons/ShareButton")->SiblingIndex(), w.Find("GameUI_Canvas_buttons/AutoMenu")->SiblingIndex());
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton"));

  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/HelpButton"));
  const platform::gfx::Color ink = slot.run.GetWorld().Find("Help_Canvas/Panel/Message")->GetComponent<platform::Text>()->color;
  // A weighted brightness whose factors add up to 1: black gives 0, white gives 1, and an even
  // grey of 0.25 would just pass.
  EXPECT_LT(0.3f * ink.r + 0.59f * ink.g + 0.11f * ink.b, 0.3f) << "pale text on the cream panel";
}

TEST(SlotSceneControls, TooFewMedalsAtTheLowestBetShowThePopup) {
  // Index 0 is the lowest bet, so there is no smaller one to fall back on when the balance of 0.05
  // does not cover it.
  Slot slot(0.05, 0);
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/SpinButton"));
  // The spin is refused before it starts, not broken off after the reels have begun to turn.
  EXPECT_EQ(slot.roll->SpinsStarted(), 0);
  EXPECT_TRUE(slot.Shown("Popup_Canvas/NotEnoughMedals/Popup"));
  ASSERT_TRUE(slot.run.Tap("Popup_Canvas/NotEnoughMedals/Popup/Panel/OK"));
  EXPECT_FALSE(slot.Shown("Popup_Canvas/NotEnoughMedals/Popup"));
}

}  // namespace
}  // namespace tomira

namespace tomira {
namespace {

// The history page from the home pop-up: the newest games first, ten to a
// page, and the back key steps out page by pop-up.
TEST(SlotSceneControls, TheHomePopupLeadsToTheHistoryPageTenGamesToAPage) {
  Slot slot(1000.0);
  history::GameHistory& history = slot.lottery->History();
  double balance = 1000.0;
  // Twelve games make one full page of ten and a second page of two.
  for (int i = 0; i < 12; ++i) {
    history::PaidSpin spin;
    spin.bet = 0.3;
    // Only the last game wins, so its 5.00 marks the newest row in the column of wins.
    spin.win = i == 11 ? 5.0 : 0.0;
    spin.stops = {i % 22, 1, 2, 3, 4};
    spin.balanceBefore = balance;
    // Each game starts from the balance the one before it left: 1000.00, then 999.70, then 999.40,
    // and 1001.40 after the last.
    spin.balanceAfter = balance - spin.bet + spin.win;
    balance = spin.balanceAfter;
    history.RecordPaidSpin(spin);
  }
  static const platform::input::InputEvent back = platform::input::BackKeyEvent{};
  platform::World& w = slot.run.GetWorld();
  const auto text = [&w](const char* path) { return w.Find(path)->GetComponent<platform::Text>()->text; };
  slot.run.Queue(back);
  slot.run.Step();
  ASSERT_TRUE(slot.Shown("Popup_Canvas/HomePopup"));
  ASSERT_TRUE(slot.run.Tap("Popup_Canvas/HomePopup/Panel/History"));
  // The history page takes the popup's place, so the two are not open at once; the back key below
  // reverses this.
  EXPECT_FALSE(slot.Shown("Popup_Canvas/HomePopup"));
  ASSERT_TRUE(slot.Shown("Popup_Canvas/HistoryPage/Page"));
  const std::string games = text("Popup_Canvas/HistoryPage/Page/Panel/Table/Game");
  EXPECT_EQ(games.substr(0, games.find('\n')), "#12") << "the newest first";
  // A column is one text with a line for each game, so ten rows hold nine line breaks.
  EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 9);
  EXPECT_EQ(text("Popup_Canvas/HistoryPage/Page/Panel/Table/Won").substr(0, 4), "5.00");
  EXPECT_EQ(text("Popup_Canvas/HistoryPage/Page/Panel/PageNumber"), "1 / 2");
  // The first page has nothing newer to go to, just as the last page has no Next.
  EXPECT_FALSE(slot.Shown("Popup_Canvas/HistoryPage/Page/Panel/Prev"));
  ASSERT_TRUE(slot.run.Tap("Popup_Canvas/HistoryPage/Page/Panel/Next"));
  // The two oldest games, still in falling order; the text ends without a line break.
  EXPECT_EQ(text("Popup_Canvas/HistoryPage/Page/Panel/Table/Game"), "#2\n#1");
  EXPECT_EQ(text("Popup_Canvas/HistoryPage/Page/Panel/PageNumber"), "2 / 2");
  EXPECT_FALSE(slot.Shown("Popup_Canvas/HistoryPage/Page/Panel/Next"));
  EXPECT_TRUE(slot.Shown("Popup_Canvas/HistoryPage/Page/Panel/Prev"));
  slot.run.Queue(back);
  slot.run.Step();
  EXPECT_FALSE(slot.Shown("Popup_Canvas/HistoryPage/Page"));
  EXPECT_TRUE(slot.Shown("Popup_Canvas/HomePopup")) << "back to the pop-up it came from";
  slot.run.Queue(back);
  slot.run.Step();
  EXPECT_FALSE(slot.Shown("Popup_Canvas/HomePopup"));
}

TEST(HistoryPage, ARowShowsTheGameItsSeriesAndJackpot) {
  history::GameRecord g;
  g.id = 7;
  g.betCents = 210;
  g.winCents = 50;
  g.stops = {19, 19, 19, 0, 21};
  g.balanceBeforeCents = 100000;
  // All amounts are in cents. The bet goes out, then win, series and jackpot come in: 100000 - 210
  // + 50 + 1234 + 17600 = 118674, shown as 1186.74.
  g.balanceAfterCents = 100000 - 210 + 50 + 1234 + 17600;
  // With neither free spins nor a jackpot the column stays empty.
  EXPECT_EQ(HistoryRow(g)[HistoryPage::FEATURE], "");
  g.freeSpinCount = 9;
  // While the series is still open, dots stand in place of its total.
  g.open = true;
  EXPECT_EQ(HistoryRow(g)[HistoryPage::FEATURE], "FS 9 ...");
  g.open = false;
  g.seriesCents = 1234;
  g.jackpotType = 1;
  g.jackpotCents = 17600;
  const auto row = HistoryRow(g);
  EXPECT_EQ(row[HistoryPage::GAME], "#7");
  EXPECT_EQ(row[HistoryPage::BET], "2.10");
  // All that the game paid, without the bet taken off: 50 + 1234 + 17600 = 18884 cents.
  EXPECT_EQ(row[HistoryPage::WON], "188.84");
  EXPECT_EQ(row[HistoryPage::BALANCE], "1000.00 → 1186.74");
  EXPECT_EQ(row[HistoryPage::STOPS], "19-19-19-0-21");
  // The closed series shows its total after the count, and jackpot type 1 is printed as MINI.
  EXPECT_EQ(row[HistoryPage::FEATURE], "FS 9  +12.34  MINI 176.00");
  EXPECT_EQ(HistoryHeadings(1)[HistoryPage::WON], "WON");
}

}  // namespace
}  // namespace tomira

namespace tomira {
namespace {

// A touch anywhere on the slot screen leaves a glow there for a moment.
TEST(SlotSceneControls, ATouchLeavesAGlowThatSoonGoes) {
  Slot slot(1000.0);
  platform::World& w = slot.run.GetWorld();
  platform::Node& canvas = *w.Find("TapEffect_Canvas");
  // Counted first, because the canvas may have children already. The new glow is then the child at
  // this index.
  const int before = canvas.ChildCount();
  slot.run.Queue(platform::input::PointerEvent{0, platform::input::PointerPhase::Began, 300.0f, 200.0f});
  slot.run.Step();
  ASSERT_EQ(canvas.ChildCount(), before + 1);
  platform::Node* glow = canvas.Child(before);
  EXPECT_TRUE(glow->ActiveInHierarchy());
  // The touch is measured from the top left corner and the node from the centre of the 1136 by 640
  // design size, with y pointing up. So x is 300 - 1136 / 2 = -268 and y is 640 / 2 - 200 = 120.
  EXPECT_FLOAT_EQ(glow->transform.position.x, 300.0f - 568.0f);
  EXPECT_FLOAT_EQ(glow->transform.position.y, 320.0f - 200.0f);
  // One more frame before asking what was drawn, so that the new glow has had its turn.
  slot.run.Step();
  EXPECT_FALSE(slot.run.DrawnBy("TapEffect_Canvas").empty()) << "the glow is drawn";
  slot.run.Queue(platform::input::PointerEvent{0, platform::input::PointerPhase::Ended, 300.0f, 200.0f});
  slot.run.StepSeconds(0.5);
  // The glow's node must be removed and not just hidden, or every touch would leave one more child
  // behind.
  EXPECT_EQ(canvas.ChildCount(), before);
}

}  // namespace
}  // namespace tomira
