#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "save/save_manager.hpp"
#include "screen/controls/auto_button.hpp"
#include "screen/controls/help.hpp"
#include "screen/controls/home_button.hpp"
#include "screen/controls/pays_button.hpp"
#include "screen/controls/popups.hpp"
#include "screen/controls/register_controls.hpp"
#include "text/sentence_list.hpp"
#include "screen/controls/tests/controls_scene.hpp"

namespace tomira {
namespace {

using platform::HeadlessRunner;
using testing::StandInDriver;

// One frame with the back key down.
void Back(HeadlessRunner& run) {
  // Queueing changes nothing by itself; the Step after it runs the frame in which the controls see
  // the key.
  static const platform::input::InputEvent back = platform::input::BackKeyEvent{};
  run.Queue(back);
  run.Step();
}

// A loaded scene with its runner, new for every test, so that saved settings, spin counts and time
// scale do not carry over from one test to the next.
struct Slot {
  explicit Slot(int language = 0) {
    // Saved before the scene loads, so a control finds the language whenever it reads it, at load
    // or at opening. 0 gives the Japanese sentences and 1 the English ones.
    SaveManager save(run.Settings());
    save.SaveLanguageType(language);
    platform::ComponentRegistry& r = run.GetWorld().Registry();
    // Both registrations must precede the load, because the scene text names its components by
    // registered type.
    RegisterControlComponents(r);
    testing::RegisterStandInDriver(r);
    // EXPECT rather than ASSERT: a fatal assertion returns from its function and cannot be used in
    // a constructor.
    EXPECT_TRUE(run.LoadSceneText(testing::kControlsScene, "controls"));
    run.Step();
  }
  platform::Node* Find(std::string_view path) { return run.GetWorld().Find(path); }
  // The path must name a node that exists and carries a T, since both pointers are followed
  // unchecked.
  template <class T>
  T& Get(std::string_view path) {
    return *Find(path)->GetComponent<T>();
  }
  // Asks for the state in the hierarchy, so a node under a hidden parent counts as not shown even
  // if it is itself switched on.
  bool Shown(std::string_view path) { return Find(path)->ActiveInHierarchy(); }
  std::string TextAt(std::string_view path) { return Get<platform::Text>(path).text; }
  bool Live(std::string_view path) { return Get<platform::Button>(path).interactable; }
  StandInDriver& Driver() { return Get<StandInDriver>("SWP_SlotMachine/AllReels"); }
  AutoButton& Auto() { return Get<AutoButton>("GameUI_Canvas_buttons/AutoButton"); }
  float TimeScale() { return run.GetWorld().Clock().TimeScale(); }
  // Gives up after 2000 steps. A failure here ends only this helper, and the calling test goes on
  // to its next line.
  void WaitIdle() { ASSERT_TRUE(run.StepUntil([this] { return !Driver().Running(); }, 2000)); }

  HeadlessRunner run;
};

TEST(SpinTap, StartsOneSpinAndTheHomeControlFollowsIt) {
  Slot slot;
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/SpinButton"));
  EXPECT_EQ(slot.Driver().spinsStarted, 1);
  EXPECT_FALSE(slot.Live("GameUI_Canvas_buttons/HomeButton"));
  EXPECT_FALSE(slot.Auto().Interactable()) << "a manual spin disables auto until its result";
  slot.WaitIdle();
  EXPECT_TRUE(slot.Live("GameUI_Canvas_buttons/HomeButton"));
  EXPECT_TRUE(slot.Auto().Interactable());
  // Read again once idle, to show that the one tap did not lead to a second spin later.
  EXPECT_EQ(slot.Driver().spinsStarted, 1);
}

TEST(AutoButton, X2SetsTimeScaleTwoCountsDownAndEndsBackAtOne) {
  Slot slot;
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton"));
  ASSERT_TRUE(slot.Shown("GameUI_Canvas_buttons/AutoMenu"));
  // The speed entry leaves the menu open, which is why a count can still be tapped after it. The
  // count entry then closes the menu and begins the play.
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoMenu/X2"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoMenu/Auto3"));
  AutoButton& a = slot.Auto();
  EXPECT_FALSE(slot.Shown("GameUI_Canvas_buttons/AutoMenu"));
  EXPECT_EQ(a.GetAutoSpeedType(), AutoButton::AUTO_SPEED_TYPE::X2);
  EXPECT_FLOAT_EQ(slot.TimeScale(), 2.0f);
  EXPECT_EQ(slot.Driver().spinsStarted, 1);
  // The first spin starts as soon as the count is chosen at idle and is already taken off: 3 - 1 =
  // 2.
  EXPECT_EQ(slot.TextAt("GameUI_Canvas_buttons/AutoButton/RestNum"), "2");
  EXPECT_TRUE(a.Interactable()) << "auto play can be stopped while it runs";
  EXPECT_FALSE(slot.Live("GameUI_Canvas_buttons/HomeButton"));

  // Stops at the moment the third spin starts, while it still runs. The count is then 3 - 3 = 0,
  // so there is no auto play left to stop, and the button is blocked as in a manual spin.
  ASSERT_TRUE(slot.run.StepUntil([&] { return slot.Driver().spinsStarted == 3; }, 2000));
  EXPECT_FALSE(slot.Shown("GameUI_Canvas_buttons/AutoButton/RestNum")) << "the last spin hides the count";
  EXPECT_FALSE(a.Interactable());
  slot.WaitIdle();
  EXPECT_EQ(slot.Driver().spinsStarted, 3);
  EXPECT_EQ(slot.Driver().overlappingStarts, 0);
  EXPECT_TRUE(a.Interactable());
  // The end of the play puts both the clock and the chosen speed back, so later spins run at
  // normal speed unless a speed is picked again.
  EXPECT_FLOAT_EQ(slot.TimeScale(), 1.0f);
  EXPECT_EQ(a.GetAutoSpeedType(), AutoButton::AUTO_SPEED_TYPE::X1);
  EXPECT_TRUE(slot.Live("GameUI_Canvas_buttons/HomeButton"));
}

TEST(AutoButton, ChosenDuringACountUpItOnlyArmsAndTheNextSpinWaitsForTheSequence) {
  Slot slot;
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/SpinButton"));
  // The count-up is part of the spin's sequence: the driver is still running, yet the auto button
  // already accepts a tap.
  ASSERT_TRUE(slot.run.StepUntil([&] { return slot.Driver().counting; }, 200));
  ASSERT_TRUE(slot.Auto().Interactable()) << "the button is live during the count-up";
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoMenu/Auto10"));
  EXPECT_EQ(slot.Driver().spinsStarted, 1) << "armed only";
  // The full 10 remain because no spin has been started for this play yet. Chosen at idle, the
  // count would already have lost one.
  EXPECT_EQ(slot.Auto().GetAutoSpinRestNum(), 10);
  EXPECT_TRUE(slot.Driver().counting);
  ASSERT_TRUE(slot.run.StepUntil([&] { return slot.Driver().spinsStarted == 2; }, 200));
  EXPECT_EQ(slot.Driver().overlappingStarts, 0);
  // The play's first spin, the second in all, takes the count from 10 to 9 only when it really
  // starts.
  EXPECT_EQ(slot.Auto().GetAutoSpinRestNum(), 9);
  EXPECT_EQ(slot.TextAt("GameUI_Canvas_buttons/AutoButton/RestNum"), "9");
}

TEST(AutoButton, StoppingDuringASpinWaitsForItsResultAndBetweenSpinsActsAtOnce) {
  Slot slot;
  AutoButton& a = slot.Auto();
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoMenu/Auto10"));
  // While auto play runs, the same button stops it instead of opening the menu. The count drops to
  // 0 at once, but the button stays blocked until the spin under way has its result.
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton")) << "during the first spin";
  EXPECT_EQ(a.GetAutoSpinRestNum(), 0);
  EXPECT_FALSE(a.Interactable());
  EXPECT_TRUE(a.IsAutoForcedTermination());
  // Cleared by hand, so that the check after the second stop shows the flag being set anew and not
  // left over from this one.
  a.ResetAutoForcedTerminationState();
  slot.WaitIdle();
  EXPECT_EQ(slot.Driver().spinsStarted, 1);
  EXPECT_TRUE(a.Interactable());
  EXPECT_TRUE(slot.Live("GameUI_Canvas_buttons/HomeButton"));

  // Between spins: at a result with spins still to come, then stopped.
  a.AutoMenuSelectPush(5);
  // Called directly with no frame in between, so the driver does not take part: one spin of a play
  // of five starts and ends without free spins, leaving 5 - 1 = 4.
  a.StartRotate();
  a.EndRotate(false);
  EXPECT_EQ(a.GetAutoSpinRestNum(), 4);
  a.AutoButtonPush();
  EXPECT_TRUE(a.IsAutoForcedTermination());
  // Live at once, unlike after the first stop, as no spin is waiting for its result.
  EXPECT_TRUE(a.Interactable());
  EXPECT_FLOAT_EQ(slot.TimeScale(), 1.0f);
}

TEST(AutoButton, FreeSpinsAndTooFewMedalsEndAutoPlay) {
  Slot slot;
  AutoButton& a = slot.Auto();
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoMenu/QS"));
  a.AutoMenuSelectPush(10);
  EXPECT_FLOAT_EQ(slot.TimeScale(), 4.0f);
  a.StartRotate();
  // The argument true reports a result that leads to free spins. That ends the play: the count
  // goes from 9 to 0 and the clock back to 1, but the button stays blocked until FreeSpinEnd.
  a.EndRotate(true);
  EXPECT_EQ(a.GetAutoSpinRestNum(), 0);
  EXPECT_FALSE(a.Interactable());
  EXPECT_FLOAT_EQ(slot.TimeScale(), 1.0f);
  a.FreeSpinEnd();
  EXPECT_TRUE(a.Interactable());

  a.AutoMenuSelectPush(10);
  a.StartRotate();
  // Running out of medals ends the play too, but with no free spins to wait for, so the button is
  // live straight away.
  a.NotEnoughMedals();
  EXPECT_EQ(a.GetAutoSpinRestNum(), 0);
  EXPECT_TRUE(a.Interactable());
  EXPECT_TRUE(a.GetDuringValidPeriod());
  EXPECT_FLOAT_EQ(slot.TimeScale(), 1.0f);
  EXPECT_EQ(slot.TextAt("GameUI_Canvas_buttons/AutoButton/RestNum"), "0");
}

TEST(HomeButton, ATapOpensThePopupInTheSavedLanguageAndCloseHidesIt) {
  Slot slot(1);
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/HomeButton"));
  EXPECT_TRUE(slot.Shown("Popups/HomePopup"));
  EXPECT_EQ(slot.TextAt("Popups/HomePopup/Message"),
            SentenceList::Text(SENTENCE_KIND::SLOT_HOME_BUTTON_DIALOG, LANGUAGE_TYPE::ENGLISH));
  ASSERT_TRUE(slot.run.Tap("Popups/HomePopup/Close"));
  EXPECT_FALSE(slot.Shown("Popups/HomePopup"));
  // Closing only hides the popup; it must not be taken for a wish to leave the game.
  EXPECT_FALSE(slot.run.GetEngine().QuitRequested());
}

TEST(HomeButton, BackOpensThePopupOnlyAtIdleAndClosesIt) {
  Slot slot;
  Back(slot.run);
  EXPECT_TRUE(slot.Shown("Popups/HomePopup")) << "at idle";
  Back(slot.run);
  EXPECT_FALSE(slot.Shown("Popups/HomePopup"));

  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/SpinButton"));
  Back(slot.run);
  EXPECT_FALSE(slot.Shown("Popups/HomePopup")) << "during a spin";
  slot.WaitIdle();
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoButton"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/AutoMenu/Auto3"));
  // The count-up between two auto spins is the tempting moment: the reels have their result, but
  // the play goes on, so the back key must still be ignored.
  ASSERT_TRUE(slot.run.StepUntil([&] { return slot.Driver().counting; }, 200));
  Back(slot.run);
  EXPECT_FALSE(slot.Shown("Popups/HomePopup")) << "between auto spins";
  slot.WaitIdle();
  // One manual spin and three automatic ones: 1 + 3 = 4. The ignored back keys neither stopped the
  // play nor cut it short.
  EXPECT_EQ(slot.Driver().spinsStarted, 4);
  Back(slot.run);
  EXPECT_TRUE(slot.Shown("Popups/HomePopup")) << "after the auto run";
  // Closes the popup again, so that it does not cover the help button tapped next.
  Back(slot.run);

  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/HelpButton"));
  Back(slot.run);
  EXPECT_FALSE(slot.Shown("Popups/HomePopup")) << "over the help page";
}

TEST(HelpScreen, TargetsExplainTheirSpotAndCloseLeavesTheScreen) {
  Slot slot;
  // Slot's default language 0 is the Japanese one, so the expected sentences are taken from that
  // list. The copy into a string gives EXPECT_EQ text to compare.
  const auto sentence = [](SENTENCE_KIND k) { return std::string(SentenceList::Text(k, LANGUAGE_TYPE::JAPANESE)); };
  EXPECT_FALSE(slot.Shown("Help"));
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/HelpButton"));
  ASSERT_TRUE(slot.Shown("Help"));
  EXPECT_EQ(slot.TextAt("Help/Message"), sentence(SENTENCE_KIND::HELP_INITIAL));
  ASSERT_TRUE(slot.run.Tap("Help/SpinTarget"));
  EXPECT_EQ(slot.TextAt("Help/Message"), sentence(SENTENCE_KIND::HELP_SPIN));
  EXPECT_EQ(slot.Driver().spinsStarted, 0) << "the page is modal";
  const auto tint = [&](const char* path) { return slot.Get<platform::Image>(path).color; };
  // The blue channel is enough to tell the marked target from the others: 0.016 when marked, 1
  // when not.
  EXPECT_FLOAT_EQ(tint("Help/SpinTarget").b, 0.016f);
  EXPECT_FLOAT_EQ(tint("Help/BetTarget").b, 1.0f);
  ASSERT_TRUE(slot.run.Tap("Help/BetTarget"));
  EXPECT_EQ(slot.TextAt("Help/Message"), sentence(SENTENCE_KIND::HELP_BET));
  // Marking one target must unmark the one before, so that a single spot is pointed out at a time.
  EXPECT_FLOAT_EQ(tint("Help/SpinTarget").b, 1.0f);
  auto& canvas = slot.Get<HelpCanvas>("Help");
  // The cast makes a value that names no target, as bad scene data could. The message and the mark
  // must stay as the bet target left them.
  canvas.OnTapTargetButton(static_cast<HelpCanvas::HelpTarget>(42));
  EXPECT_EQ(slot.TextAt("Help/Message"), sentence(SENTENCE_KIND::HELP_BET)) << "an unknown target changes nothing";
  ASSERT_TRUE(slot.run.Tap("Help/Close"));
  EXPECT_FALSE(slot.Shown("Help"));
  // Reopened after a target was chosen, the page must start over with the first sentence and not
  // with the last one read.
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/HelpButton"));
  EXPECT_EQ(slot.TextAt("Help/Message"), sentence(SENTENCE_KIND::HELP_INITIAL));
  EXPECT_FLOAT_EQ(tint("Help/BetTarget").b, 1.0f) << "cursors off at every opening";
}

TEST(PaysAndGroups, ThePaysPageOpensAndTheGroupOperationsSwitchTheControls) {
  Slot slot;
  ASSERT_TRUE(slot.run.Tap("GameUI_Canvas_buttons/PaysButton"));
  EXPECT_TRUE(slot.Shown("Pays"));
  ASSERT_TRUE(slot.run.Tap("Pays/Return"));
  EXPECT_FALSE(slot.Shown("Pays"));

  auto& pays = slot.Get<PaysButton>("GameUI_Canvas_buttons/PaysButton");
  auto& help = slot.Get<HelpButton>("GameUI_Canvas_buttons/HelpButton");
  pays.DeactivePaysTableOnButton();
  help.DeactiveHelpButton();
  EXPECT_FALSE(slot.Live("GameUI_Canvas_buttons/PaysButton"));
  EXPECT_FALSE(slot.Live("GameUI_Canvas_buttons/HelpButton"));
  // The tap's own result is left unchecked on purpose; what counts is that the page stays shut.
  slot.run.Tap("GameUI_Canvas_buttons/PaysButton");
  EXPECT_FALSE(slot.Shown("Pays"));
  pays.ActivatePaysTableOnButton();
  help.ActivateHelpButton();
  EXPECT_TRUE(slot.Live("GameUI_Canvas_buttons/PaysButton"));
  // Visibility is a switch of its own, read from the node's active state, whereas the calls above
  // act on the button's interactable flag.
  pays.PaysTableOnButtonInvisible();
  help.HelpButtonInvisivle();
  EXPECT_FALSE(slot.Shown("GameUI_Canvas_buttons/PaysButton"));
  EXPECT_FALSE(slot.Shown("GameUI_Canvas_buttons/HelpButton"));
  pays.PaysTableOnButtonVisible();
  help.HelpButtonVisivle();
  EXPECT_TRUE(slot.Shown("GameUI_Canvas_buttons/PaysButton"));
  EXPECT_TRUE(slot.Shown("GameUI_Canvas_buttons/HelpButton"));
}

TEST(NotEnoughMedalsPopup, ShowsTheSavedLanguagesMessageAndOkHidesIt) {
  struct Case {
    int language;
    const char* message;
  };
  // The expected texts are written out here and not fetched from SentenceList, so a changed
  // sentence fails the test.
  for (const Case& c : {Case{0, "メダルが不足しています"}, Case{1, "There are not enough medals."}}) {
    // A new scene for each language, since Slot saves the language before it loads.
    Slot slot(c.language);
    // The control sits on the parent node and shows or hides only its child Popup.
    slot.Get<NotEnoughMedalsPopup>("Popups/NotEnough").NotEnoughMedal();
    ASSERT_TRUE(slot.Shown("Popups/NotEnough/Popup"));
    EXPECT_EQ(slot.TextAt("Popups/NotEnough/Popup/Message"), c.message);
    ASSERT_TRUE(slot.run.Tap("Popups/NotEnough/Popup/OK"));
    EXPECT_FALSE(slot.Shown("Popups/NotEnough/Popup"));
  }
}

}  // namespace
}  // namespace tomira
