// Auto play at each speed through the headless game: after every frame the
// balance is the start minus the bets plus the wins to the cent (counted
// here from each spin's drawn outcome, not from the game's history), and
// right after every spin's result the controls are in the state auto play
// promises.
//
// TOMIRA_AUTO_SPINS sets the paid spins per speed (default 30; the full
// check is 1000).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "headless_checks.hpp"
#include "headless_play.hpp"
#include "outcome/lottery_manager.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/settings/tests/scratch_dir.hpp"
#include "platform/ui/controls.hpp"
#include "platform/ui/graphic.hpp"
#include "reels/reel_components.hpp"
#include "screen/controls/auto_button.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"

namespace tomira::game {
namespace {

// A value that is unset, not a number, zero or negative falls back to 30, since atoi gives 0 for
// text it cannot read.
int SpinsWanted() {
  const char* text = std::getenv("TOMIRA_AUTO_SPINS");
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : 30;
}

// The clock scale expected while a paid spin starts: 1, 2 or, for Quick, 4.
float TimeScaleOf(AutoSpeed s) { return s == AutoSpeed::X1 ? 1.0f : s == AutoSpeed::X2 ? 2.0f : 4.0f; }

// Counts the money itself, spin by spin, and looks at the controls.
class Watcher {
 public:
  explicit Watcher(AutoSpeed speed) : speed_(speed) {}

  // Before the first spin.
  void Begin(HeadlessPlay& p) {
    // Takes the starting balance and spin count as the baseline. It must run after Open, because
    // the lottery and roll pointers start out null, and before Run, or the first spin would be
    // missed.
    expected_ = Cents(p.Lottery().Manager().GetHaveMoney());
    spins_ = p.Roll().SpinsStarted();
  }

  // Keeps its own books: a rise in the spin count marks a new spin, and the saved spin type
  // leaving FREE_SPIN marks the end of a series. The balance is compared on every frame, so each
  // amount has to be booked here on the very frame the game pays it. A failed ASSERT leaves only
  // this call, and the run goes on.
  void AfterFrame(HeadlessPlay& p) {
    LotteryManager& lm = p.Lottery().Manager();
    SaveManager& save = p.Lottery().Save();
    ReelRoll& roll = p.Roll();
    const bool inSeries = save.LoadSpinType() == static_cast<int>(SPIN_STATE::FREE_SPIN);
    if (roll.SpinsStarted() != spins_) {
      // Two spins within one frame would lose the first one's outcome, as payStateBuff is read
      // once per frame.
      ASSERT_EQ(roll.SpinsStarted(), spins_ + 1) << "one spin at a time";
      spins_ = roll.SpinsStarted();
      // Held as a copy, because the stop check and the series payout below use it on later frames.
      last_ = lm.payStateBuff;
      lineBet_ = CommonConstant::bettingTable[static_cast<std::size_t>(save.LoadPlayBetNum())];
      if (last_.spinState == SPIN_STATE::NORMAL) {
        ExpectControlsAtSpinStart(p);
        ++paid_;
        // Bet and win are both booked when the spin starts, not when the reels stop. At 0.07 a
        // line, a pay count of 10 adds 70 cents and the bet takes 7 cents times LINE_NUM. Free
        // spins add nothing here, as their wins are booked when the series ends.
        expected_ += Cents(save.LoadGetPayCount() * lineBet_) - Cents(lineBet_ * CommonConstant::LINE_NUM);
      }
    }
    // True on just the one frame where the series ends, so its payout is booked once.
    if (inSeries_ && !inSeries) {
      ++series_;
      const int type = lm.payStateBuff.FreeSpinChanceGame;
      // The jackpot is rounded up to a whole medal: at 0.07 a line, a base of 50 would give 3.5
      // and be booked as 4. The free-spin total on the next line is not rounded up.
      expected_ += Cents(std::ceil(lineBet_ * CommonConstant::JACK_POT_BASES[static_cast<std::size_t>(type)]));
      expected_ += Cents(last_.totalFreeSpinPayCount * lineBet_);
    }
    inSeries_ = inSeries;
    ASSERT_EQ(Cents(lm.GetHaveMoney()), expected_) << "after paid spin " << paid_;

    reels::ReelRollComponent* machine = p.Runner().GetWorld().Find("System")->GetComponent<reels::ReelRollComponent>();
    const bool stopped = machine->Stage()->machine.StoppedAllReels();
    // Looks only at the frame where the reels are first seen stopped. Free spins and paid spins
    // that open a series are left out, since the controls are not handed back there.
    if (stopped && !stopped_ && last_.spinState == SPIN_STATE::NORMAL && !last_.beginFreeSpin) {
      ExpectControlsAfterResult(p);
    }
    stopped_ = stopped;
  }

  // Right after a paid spin starts (which is also right after the result
  // of the one before when auto play goes straight on).
  void ExpectControlsAtSpinStart(HeadlessPlay& p) {
    platform::World& w = p.Runner().GetWorld();
    AutoButton& autoButton = *p.Auto();
    // The running spin is no longer part of this number, so 0 means the last auto spin is under
    // way.
    const int rest = autoButton.GetAutoSpinRestNum();
    platform::Node* restNum = w.Find("GameUI_Canvas_buttons/AutoButton/RestNum");
    EXPECT_EQ(restNum->ActiveInHierarchy(), rest > 0);
    if (rest > 0) {
      EXPECT_EQ(restNum->GetComponent<platform::Text>()->text, std::to_string(rest));
    }
    EXPECT_EQ(autoButton.Interactable(), rest > 0) << "the last auto spin cannot be stopped any more";
    EXPECT_FALSE(w.Find("GameUI_Canvas_buttons/SpinButton")->GetComponent<platform::Button>()->interactable);
    EXPECT_FALSE(w.Find("GameUI_Canvas_buttons/BetButtons/AddBet")->ActiveInHierarchy());
    EXPECT_FALSE(w.Find("GameUI_Canvas_buttons/BetButtons/SubtractBet")->ActiveInHierarchy());
    EXPECT_FALSE(w.Find("GameUI_Canvas_buttons/HomeButton")->GetComponent<platform::Button>()->interactable);
    EXPECT_EQ(w.Clock().TimeScale(), TimeScaleOf(speed_));
    ++starts_;
  }

  // At rest after the run: everything handed back.
  void ExpectControlsAtRest(HeadlessPlay& p) {
    platform::World& w = p.Runner().GetWorld();
    EXPECT_TRUE(p.Auto()->Interactable());
    EXPECT_FALSE(w.Find("GameUI_Canvas_buttons/AutoButton/RestNum")->ActiveInHierarchy());
    EXPECT_TRUE(w.Find("GameUI_Canvas_buttons/SpinButton")->GetComponent<platform::Button>()->interactable);
    EXPECT_TRUE(w.Find("GameUI_Canvas_buttons/BetButtons/AddBet")->ActiveInHierarchy());
    EXPECT_TRUE(w.Find("GameUI_Canvas_buttons/HomeButton")->GetComponent<platform::Button>()->interactable);
    // The normal clock scale has to be back whatever speed was played.
    EXPECT_EQ(w.Clock().TimeScale(), 1.0f);
  }

  // Called on the frame the reels stop. The spin button must be usable in both cases; the rest
  // depends on whether auto spins remain.
  void ExpectControlsAfterResult(HeadlessPlay& p) {
    ++results_;
    platform::World& w = p.Runner().GetWorld();
    AutoButton& autoButton = *p.Auto();
    const auto shown = [&w](const char* path) { return w.Find(path)->ActiveInHierarchy(); };
    const auto interactable = [&w](const char* path) { return w.Find(path)->GetComponent<platform::Button>()->interactable; };
    const int rest = autoButton.GetAutoSpinRestNum();
    EXPECT_TRUE(interactable("GameUI_Canvas_buttons/SpinButton"));
    if (rest > 0) {
      // Auto play goes on: it can be stopped, nothing else can be touched.
      EXPECT_TRUE(autoButton.Interactable());
      EXPECT_TRUE(shown("GameUI_Canvas_buttons/AutoButton/RestNum"));
      EXPECT_EQ(w.Find("GameUI_Canvas_buttons/AutoButton/RestNum")->GetComponent<platform::Text>()->text,
                std::to_string(rest));
      EXPECT_FALSE(shown("GameUI_Canvas_buttons/BetButtons/AddBet"));
      EXPECT_FALSE(shown("GameUI_Canvas_buttons/BetButtons/SubtractBet"));
      EXPECT_FALSE(interactable("GameUI_Canvas_buttons/HomeButton"));
      EXPECT_FALSE(interactable("GameUI_Canvas_buttons/HelpButton"));
    } else {
      // The last auto spin hands the controls back.
      EXPECT_TRUE(autoButton.Interactable());
      EXPECT_FALSE(shown("GameUI_Canvas_buttons/AutoButton/RestNum"));
      EXPECT_TRUE(shown("GameUI_Canvas_buttons/BetButtons/AddBet"));
      EXPECT_TRUE(interactable("GameUI_Canvas_buttons/HomeButton"));
      EXPECT_TRUE(interactable("GameUI_Canvas_buttons/HelpButton"));
      EXPECT_EQ(w.Clock().TimeScale(), 1.0f);
    }
  }

  // Read by the test after the run. Paid spins and start checks rise together, while results
  // counts only the stops that were seen, so it can be lower.
  int paid_ = 0, starts_ = 0, results_ = 0, series_ = 0;

 private:
  AutoSpeed speed_;
  // Starts as stopped, so that the resting reels before the first spin are not taken for a result.
  bool inSeries_ = false, stopped_ = true;
  int spins_ = 0;
  // Whole cents, so that adding up many spins gathers no floating-point error.
  long long expected_ = 0;
  LotteryPay::LotteryPayState last_;
  double lineBet_ = 0.0;
};

class AutoSpeeds : public ::testing::TestWithParam<AutoSpeed> {};

TEST_P(AutoSpeeds, EveryAutoSpinKeepsTheBalanceToTheCentAndTheControlsInStep) {
  platform::testing::ScratchDir dir;
  platform::SetLogSink([](std::string_view) {});
  HeadlessOptions o;
  o.dataDir = dir.File("data");
  o.spins = SpinsWanted();
  o.speed = GetParam();
  o.betIndex = 4;  // 0.07 a line: amounts that do not sit on whole medals
  // Each speed gets its own fixed seed: 100, 101 and 102.
  o.seed = 100 + static_cast<std::uint64_t>(GetParam());
  // The output is parsed as JSON at the end of the test.
  o.json = true;
  {
    // Lives in an inner scope so that the game is destroyed before the data folder is checked
    // below.
    HeadlessPlay play(o, TOMIRA_GAME_FOLDER);
    std::string error;
    ASSERT_TRUE(play.Open(error)) << error;
    Watcher watch(o.speed);
    watch.Begin(play);
    // Holds the watcher by reference, so the watcher has to live until Run returns.
    play.afterFrame = [&watch](HeadlessPlay& p) { watch.AfterFrame(p); };
    std::FILE* out = std::fopen(dir.File("out.json").c_str(), "w");
    ASSERT_NE(out, nullptr);
    const int status = play.Run(out);
    // Closing writes out what is still buffered, which the read below depends on.
    std::fclose(out);
    // Done before the status is asserted, because a failed ASSERT returns at once.
    platform::SetLogSink({});
    ASSERT_EQ(status, 0);
    EXPECT_EQ(watch.paid_, o.spins);
    EXPECT_EQ(watch.starts_, o.spins);
    // Quick is exempt: a next spin that starts straight away can leave no frame with the reels at
    // rest.
    if (o.speed != AutoSpeed::Quick) {
      EXPECT_GT(watch.results_, 0) << "some results were shown";
    }
    watch.ExpectControlsAtRest(play);
    std::printf("%d paid spins, %d results looked at, %d series\n", watch.paid_, watch.results_, watch.series_);
  }
  // With exceptions turned off, malformed output parses to a discarded value instead of throwing.
  ExpectAccounted(nlohmann::json::parse(Read(dir.File("out.json")), nullptr, false), o.spins, o.dataDir);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AutoSpeeds, ::testing::Values(AutoSpeed::X1, AutoSpeed::X2, AutoSpeed::Quick),
                         [](const ::testing::TestParamInfo<AutoSpeed>& p) {
                           // Gives the test cases readable suffixes in place of the default index.
                           return std::string(p.param == AutoSpeed::X1   ? "X1"
                                              : p.param == AutoSpeed::X2 ? "X2"
                                                                            : "Quick");
                         });

}  // namespace
}  // namespace tomira::game
