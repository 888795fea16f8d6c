// The slot screen played through its real scene file and baked pictures,
// headless: spins, their money, the win count-up, and what stops a spin.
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
#include "reels/reel_components.hpp"
#include "screen/freespin/series_player.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"
#include "screen/slot_controls.hpp"
#include "screen/slot_screen.hpp"
#include "screen/sound_manager.hpp"
#include "shell/register_shell.hpp"

#ifndef SLOT_BUNDLE_DIR
// Used when the build does not define the path. Both defaults are relative, so they then depend on
// the working directory.
#define SLOT_BUNDLE_DIR "assets/abscenegamemain"
#endif
#ifndef SLOT_SCENE_FILE
#define SLOT_SCENE_FILE "scenes/GameMainScene.json"
#endif

namespace tomira {
namespace {

using platform::HeadlessConfig;
using platform::HeadlessRunner;

// Rounding to whole cents makes exact comparison possible: 0.07 * 100 is slightly above 7 as a
// double and becomes 7.
long long Cents(double medals) { return std::llround(medals * 100.0); }

// A store that can be told to fail its commits, as a full disk would.
class FlakyStore final : public platform::SettingsStore {
 public:
  // Reads and writes reach the inner store even while failing is set, so the game still sees its
  // own values; only the commit result and SavingFails change.
  void SetInt(std::string_view k, int v) override { inner.SetInt(k, v); }
  void SetFloat(std::string_view k, float v) override { inner.SetFloat(k, v); }
  void SetString(std::string_view k, std::string_view v) override { inner.SetString(k, v); }
  std::optional<int> GetInt(std::string_view k) const override { return inner.GetInt(k); }
  std::optional<float> GetFloat(std::string_view k) const override { return inner.GetFloat(k); }
  std::optional<std::string> GetString(std::string_view k) const override { return inner.GetString(k); }
  bool HasKey(std::string_view k) const override { return inner.HasKey(k); }
  void DeleteKey(std::string_view k) override { inner.DeleteKey(k); }
  void DeleteAll() override { inner.DeleteAll(); }
  // Reports the outcome without committing the inner store, which lives in memory anyway.
  bool Commit() override { return !failing; }
  bool SavingFails() const override { return failing; }
  platform::MemorySettingsStore inner;
  bool failing = false;
};

// Returns an empty string when the file cannot be opened; the load result in the callers is where
// that would surface.
std::string SceneText() {
  std::ifstream in(SLOT_SCENE_FILE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The real slot scene on the baked bundle, with seeded draws.
struct Slot {
  // The order matters: component types are registered before the scene that names them is loaded,
  // and components are looked up only after loading. Seeds, balance and bet are set before the
  // first frames, so the screen starts from them.
  explicit Slot(std::uint32_t seed, double balance, int betIndex = 0, bool mixAudio = false)
      : resources(SLOT_BUNDLE_DIR),
        run(HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &resources, .settings = &store,
                           .mixAudio = mixAudio}) {
    RegisterSlotScreenComponents(run.GetWorld().Registry());
    shell::RegisterShellComponents(run.GetWorld().Registry());
    // EXPECT and not ASSERT, because a constructor cannot use the fatal form, which returns from
    // the function.
    const bool loaded = run.LoadSceneText(SceneText(), kSlotSceneName);
    EXPECT_TRUE(loaded);
    platform::World& w = run.GetWorld();
    lottery = w.Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>();
    roll = w.Find("System")->GetComponent<ReelRoll>();
    machine = w.Find("System")->GetComponent<reels::ReelRollComponent>();
    // The two lots get different seeds, both derived from one number, so a test repeats the same
    // draws.
    lottery->SetLots(LotteryManager::Lot(seed), LotteryManager::Lot(seed + 1000));
    lottery->Save().SaveHaveMedalNum(balance);
    lottery->Save().SavePlayBetNum(betIndex);
    run.StepFrames(3);
  }
  SaveManager& Save() { return lottery->Save(); }
  LotteryManager& Manager() { return lottery->Manager(); }
  // Only queues the press; it takes effect in a later Step.
  void PressSpace() { run.Queue(platform::input::KeyEvent{ReelRoll::kSpaceKey, true, false}); }
  // What a player presses at the end of a series: the roulette's stop, then
  // the panel's close control.
  void PressShownSeriesControls() { freespin::PressShownSeriesControl(run.GetWorld()); }
  // Both conditions are needed for rest: no work in progress and the sequence back at its default.
  bool Idle() const { return !roll->Busy() && roll->Sequence() == ReelRoll::SEQUENCE_TYPE::DEFAULT; }

  // Resources and store are declared before run because run is given their addresses; members are
  // destroyed in reverse order, so both outlive it.
  platform::DirectoryResources resources;
  FlakyStore store;
  HeadlessRunner run;
  // Borrowed from the scene, which owns them; valid as long as run is.
  LotteryManagerComponent* lottery = nullptr;
  ReelRoll* roll = nullptr;
  reels::ReelRollComponent* machine = nullptr;
};

// A player holding Space: every spin starts, lands on its drawn cells, and
// the balance is start - bets + wins to the cent whenever the game rests.
TEST(SlotScene, RepeatedSpinsLandOnTheDrawAndKeepTheBalanceToTheCent) {
  Slot slot(7, 5000.0, 4);
  slot.run.GetWorld().Clock().SetTimeScale(4.0f);
  // The expected balance is kept in whole cents, so 120 spins add no floating-point drift.
  long long expected = Cents(slot.Manager().GetHaveMoney());
  int seen = 0, series = 0, checks = 0;
  bool inSeries = false;
  LotteryPay::LotteryPayState last;
  double lineBet = 0.0;
  const int spins = 120;
  // After the last spin the loop goes on until the screen rests, so that spin is settled and
  // checked too.
  for (int frame = 0; frame < 400000 && (seen < spins || !slot.Idle()); ++frame) {
    // Spin 10 shows the bonus on every reel: a free-spin series on the plain reels.
    if (seen == 10) {
      // Set on each frame once ten spins have started, until the next one starts and takes the
      // forced stops; the flag is then cleared so that later spins draw normally.
      slot.Manager().usedebug = true;
      slot.Manager().dstoppos = {19, 19, 19, 19, 19};
    }
    // Pressed on each frame, even in the middle of a spin, so extra presses must not start a
    // second one.
    if (seen < spins) slot.PressSpace();
    slot.PressShownSeriesControls();
    slot.run.Step();
    if (slot.roll->SpinsStarted() != seen) {
      slot.Manager().usedebug = false;
      ASSERT_EQ(slot.roll->SpinsStarted(), seen + 1) << "one spin at a time";
      seen = slot.roll->SpinsStarted();
      // A copy: the reels and the series are compared with this draw later, when the manager's
      // buffer may have moved on.
      last = slot.Manager().payStateBuff;
      // Read when the spin starts, since the bet may have stepped down. The price is the line bet
      // times the lines: 0.01 a line makes 0.30.
      lineBet = CommonConstant::bettingTable[static_cast<std::size_t>(slot.Save().LoadPlayBetNum())];
      // Only a normal spin changes the expected balance here; a free-spin series is settled as a
      // whole further down.
      if (last.spinState == SPIN_STATE::NORMAL) {
        expected -= Cents(lineBet * CommonConstant::LINE_NUM);
        expected += Cents(slot.Save().LoadGetPayCount() * lineBet);
      }
    }
    const bool nowInSeries = slot.Save().LoadSpinType() == static_cast<int>(SPIN_STATE::FREE_SPIN);
    // True only in the frame where the saved spin type leaves free spins, so a series is added
    // once.
    if (inSeries && !nowInSeries) {
      // The series is settled: its medals and the jackpot, once.
      ++series;
      const LotteryPay::LotteryPayState& p = slot.Manager().payStateBuff;
      // The jackpot is rounded up to a whole medal before it is added: 12.5 would count as 13.
      expected += Cents(std::ceil(lineBet * CommonConstant::JACK_POT_BASES[static_cast<std::size_t>(p.FreeSpinChanceGame)]));
      expected += Cents(last.totalFreeSpinPayCount * lineBet);
    }
    inSeries = nowInSeries;
    // The balance is compared only at rest, with screen and reels both idle, since a win is not
    // yet settled while the spin runs.
    if (slot.Idle() && slot.machine->Stage()->machine.Idle()) {
      ASSERT_EQ(Cents(slot.Manager().GetHaveMoney()), expected) << "after spin " << seen;
      ++checks;
      for (int r = 0; r < REEL_NUM; ++r) {
        ASSERT_EQ(slot.machine->Stage()->machine.CenterIdx(r), last.reelStopPos[static_cast<std::size_t>(r)]);
      }
    }
  }
  EXPECT_EQ(seen, spins);
  // Without this, a game that never came to rest would pass with no balance checked.
  EXPECT_GT(checks, 0);
  EXPECT_GE(series, 1);
  EXPECT_TRUE(slot.Idle());
  std::printf("spins %d, free-spin series %d\n", seen, series);
}

TEST(SlotScene, AWinCountsUpUnderOneTitleAtATimeAndASkipStopsTheLoop) {
  struct Case {
    int pay;
    int finalLevel;
    bool skip;
  };
  // 99 stays without a title at level 0, 1500 climbs to level 3, and 2500 is skipped on the way to
  // level 4.
  for (const Case c : {Case{99, 0, false}, Case{1500, 3, false}, Case{2500, 4, true}}) {
    Slot slot(3, 100.0, 0, true);
    slot.run.GetWorld().Clock().SetTimeScale(4.0f);
    ReelRoll& roll = *slot.roll;
    ResultPresentation& result = roll.Result();
    roll.Flags() = ResultFlags{};
    const platform::TaskHandle task = roll.StartTask(result.PlayResultAnimation(c.pay, {}, 0, false, &roll.Flags()));
    std::vector<int> levels;
    bool twoTitles = false;
    double lastShown = 0.0;
    bool skipped = false;
    for (int frame = 0; frame < 3000 && roll.IsTaskRunning(task); ++frame) {
      slot.run.Step();
      ASSERT_GE(result.Shown(), lastShown) << "the count only climbs";
      lastShown = result.Shown();
      // Records a level only when it changes, so a count that stays on one level for many frames
      // adds a single entry.
      if (levels.empty() || levels.back() != result.ShownLevel()) levels.push_back(result.ShownLevel());
      int shownTitles = 0;
      for (const char* t : {"BigWin", "MegaWin", "GigaWin", "SGigaWin"}) {
        shownTitles += slot.run.GetWorld().Find(std::string("Result_Canvas/Titles/") + t)->ActiveSelf() ? 1 : 0;
      }
      twoTitles = twoTitles || shownTitles > 1;
      // The skip is asked for once, past 600 of 2500, while the count is well under way; the very
      // next step must show the full pay and its final level.
      if (c.skip && !skipped && result.Shown() > 600) {
        roll.Flags().SkipCount = true;
        skipped = true;
        slot.run.Step();
        EXPECT_EQ(result.Shown(), c.pay) << "a skip shows the whole pay";
        EXPECT_EQ(result.ShownLevel(), c.finalLevel);
        // The count-up sounds play on GAME_NAVIGATION_1, so this channel has to be silent right
        // after the skip.
        EXPECT_FALSE(slot.run.GetWorld().Find("System/SoundManager")->GetComponent<SoundManager>()->PlaySoundSource(
            AUDIO_SOURCES::GAME_NAVIGATION_1))
            << "no count-up loop left playing";
      }
    }
    EXPECT_FALSE(roll.IsTaskRunning(task));
    EXPECT_FALSE(twoTitles);
    EXPECT_EQ(lastShown, c.pay);
    // A skip may jump over levels, so only the other cases must climb through each one: for 1500
    // that is 0, 1, 2, 3.
    if (!c.skip) {
      std::vector<int> climb;
      for (int l = 0; l <= c.finalLevel; ++l) climb.push_back(l);
      EXPECT_EQ(levels.front(), 0);
      // Only the start of the list is compared, because the level may change again once the titles
      // leave.
      EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + static_cast<long>(climb.size())), climb) << c.pay;
    }
    EXPECT_FALSE(result.AnyTitleShown()) << "titles leave with the result";
  }
}

// An auto choice made while a result is still counting only arms auto play:
// the next spin waits for the sequence to end.
TEST(SlotScene, AutoChosenDuringAResultWaitsForItsEnd) {
  platform::DirectoryResources resources(SLOT_BUNDLE_DIR);
  platform::MemorySettingsStore store;
  HeadlessRunner run(HeadlessConfig{.designWidth = 1136, .designHeight = 640, .resources = &resources, .settings = &store});
  RegisterSlotScreenComponents(run.GetWorld().Registry());
  shell::RegisterShellComponents(run.GetWorld().Registry());
  ASSERT_TRUE(run.LoadSceneText(SceneText(), kSlotSceneName));
  auto* lottery = run.GetWorld().Find("System/LotteryManager")->GetComponent<LotteryManagerComponent>();
  lottery->SetLots(LotteryManager::Lot(21), LotteryManager::Lot(22));
  lottery->Save().SaveHaveMedalNum(1000.0);
  run.StepFrames(3);
  ReelRoll& roll = *run.GetWorld().Find("System")->GetComponent<ReelRoll>();
  AutoPlayControl* found = run.GetWorld().FindObjectOfType<AutoPlayControl>(true);
  ASSERT_NE(found, nullptr) << "the scene's auto button";
  AutoPlayControl& autoPlay = *found;
  // Spin until one pays, then choose auto during its count-up.
  bool chosen = false;
  for (int frame = 0; frame < 200000 && !chosen; ++frame) {
    // Spins by hand until a draw pays; a losing spin never reaches the count this test waits for.
    if (!roll.Busy()) roll.PushSpinButton();
    run.Step();
    if (roll.Sequence() == ReelRoll::SEQUENCE_TYPE::SPIN_RESULT_COUNT) {
      const int before = roll.SpinsStarted();
      // The order is part of the check: the first call sets the number of auto spins, the second
      // asks to start them, and during a result that must not start anything.
      autoPlay.AutoMenuSelectPush(3);  // the menu entry's two bindings
      roll.PushAutoMenu(3);
      EXPECT_EQ(roll.SpinsStarted(), before) << "no second spin during a result";
      // Still 3, since none of the auto spins has been used up.
      EXPECT_EQ(autoPlay.GetAutoSpinRestNum(), 3);
      EXPECT_TRUE(roll.Busy());
      chosen = true;
      const int target = before + 3;
      int last = before;
      // Ends when the third spin has both started and finished, not merely started.
      for (int f = 0; f < 200000 && !(roll.SpinsStarted() == target && !roll.Busy()); ++f) {
        // Read before the step to know whether a new spin began from rest.
        const bool wasBusy = roll.Busy();
        run.Step();
        if (roll.SpinsStarted() != last) {
          EXPECT_EQ(roll.SpinsStarted(), last + 1);
          // A start seen in a step that began busy is accepted only if the sequence has already
          // moved to SPIN, which means the result before it was over.
          EXPECT_TRUE(!wasBusy || roll.Sequence() == ReelRoll::SEQUENCE_TYPE::SPIN);
          last = roll.SpinsStarted();
        }
      }
      EXPECT_EQ(roll.SpinsStarted(), target) << "the armed auto spins follow, one at a time";
      EXPECT_EQ(autoPlay.GetAutoSpinRestNum(), 0);
    }
  }
  EXPECT_TRUE(chosen);
}

TEST(SlotScene, ShortOfMedalsTheBetStepsDownAndAtTheLowestNothingIsDrawn) {
  {
    // A balance of 0.50 cannot pay 1.50 but covers 0.30, so one press lowers the bet to index 0
    // and still spins. The panel then shows the bet per line, 0.01.
    Slot slot(5, 0.5, 3);  // 1.50 a spin at index 3; 0.30 at index 0
    slot.PressSpace();
    slot.run.Step();
    EXPECT_EQ(slot.roll->SpinsStarted(), 1);
    EXPECT_EQ(slot.Save().LoadPlayBetNum(), 0);
    EXPECT_EQ(slot.run.GetWorld().Find("Money_Canvas/MoneyInfoText/TeoTexts/betTeo")->GetComponent<platform::Text>()->text, "0.01");
  }
  {
    // 0.20 is below the lowest price of 0.30, so there is no bet left to step down to.
    Slot slot(5, 0.2, 0);
    // Kept from before the press, to show that the refusal leaves the saved reel stops and
    // sequence untouched.
    const auto stops = slot.Save().LoadReelPosition(2);
    const auto sequence = slot.Save().LoadGameSequence();
    // Speeded up first, so the later check for 1.0 proves that the refusal brings normal speed
    // back.
    slot.run.GetWorld().Clock().SetTimeScale(4.0f);
    slot.PressSpace();
    slot.run.StepFrames(2);
    EXPECT_EQ(slot.roll->SpinsStarted(), 0);
    EXPECT_TRUE(slot.Idle());
    // Compared exactly, since nothing may have been subtracted and added back.
    EXPECT_EQ(slot.Manager().GetHaveMoney(), 0.2);
    EXPECT_EQ(slot.Save().LoadUseMedalCount(), 0.0);
    EXPECT_EQ(slot.Save().LoadReelPosition(2), stops);
    EXPECT_EQ(slot.Save().LoadGameSequence(), sequence);
    EXPECT_EQ(slot.run.GetWorld().Clock().TimeScale(), 1.0f);
    EXPECT_TRUE(slot.run.GetWorld().Find("Popup_Canvas/NotEnoughMedals/Popup")->ActiveInHierarchy());
    EXPECT_EQ(slot.run.GetWorld().Find("Popup_Canvas/NotEnoughMedals/Popup/Panel/Message")->GetComponent<platform::Text>()->text,
              "メダルが不足しています");
  }
}

TEST(SlotScene, NoSpinWhileSavingFailsAndPlayGoesOnOnceItWorks) {
  Slot slot(9, 100.0, 0);
  // Switched on after the setup frames, so the screen has started normally before saving breaks.
  slot.store.failing = true;
  slot.PressSpace();
  slot.run.StepFrames(2);
  EXPECT_EQ(slot.roll->SpinsStarted(), 0);
  // The bet must not be taken when the spin is refused.
  EXPECT_EQ(slot.Manager().GetHaveMoney(), 100.0);
  EXPECT_TRUE(slot.run.GetWorld().Find("GameUI_Canvas_front/Message")->ActiveSelf());
  slot.store.failing = false;
  // One step is enough for the screen to notice that saving works and to hide the message, before
  // any new press.
  slot.run.Step();
  EXPECT_FALSE(slot.run.GetWorld().Find("GameUI_Canvas_front/Message")->ActiveSelf());
  slot.PressSpace();
  slot.run.Step();
  EXPECT_EQ(slot.roll->SpinsStarted(), 1);
}

}  // namespace
}  // namespace tomira
