// The lottery manager on a disk that fails: no spin or paid step starts while
// saving fails, the frame that failed is saved once the disk works again, and
// the medals end exactly where a run on a healthy disk ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outcome/lottery_manager.hpp"
#include "outcome/scripted_draws.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "platform/settings/tests/failing_vfs.hpp"
#include "platform/settings/tests/scratch_dir.hpp"

namespace tomira::testing {
namespace {

using LOT_TABLE_LIST = VRN006_LotData::TableData::LOT_TABLE_LIST;
using Sequence = SaveManager::GAME_SAVE_SEQUENCE;
using Stops = std::array<int, REEL_NUM>;
using platform::testing::FailingVfs;

class NoPanel final : public MoneyPanel {
 public:
  void PayTextUpdate(double) override {}
  void HaveMoneyTextUpdate(double) override {}
  void BetTextUpdate(double) override {}
  void TotalBetTextUpdate(double) override {}
};

constexpr Stops kNothing{3, 0, 6, 11, 11};
constexpr Stops kSixBonus{19, 19, 19, 0, 0};  // 750 line bets, 7 free spins, 2 shots
constexpr Stops kFiveRedSevens{10, 10, 10, 10, 10};

// One paid step of a session: a spin at given stops, a shot, or the jackpot.
struct Step {
  enum Kind { kSpin, kShot, kJackpot } kind;
  Stops stops{};
};

// A trigger, its two shots, the seven free spins, the jackpot, and a normal
// spin after the series.
std::vector<Step> Session() {
  std::vector<Step> steps{{Step::kSpin, kSixBonus}, {Step::kShot}, {Step::kShot}};
  for (int i = 0; i < 7; ++i) steps.push_back({Step::kSpin, i == 3 ? kFiveRedSevens : kNothing});
  steps.push_back({Step::kJackpot});
  steps.push_back({Step::kSpin, kNothing});
  return steps;
}

class Table {
 public:
  explicit Table(const std::filesystem::path& file) : store(file, FailingVfs::Name()) {
    payDraws.FallBackToSeed(1);
    productDraws.FallBackToSeed(2);
    save.SavePlayBetNum(11);
    save.SaveHaveMedalNum(1000.0);
    store.Commit();
  }

  // Runs `step` as the slot screen does, in one frame; false when refused.
  bool Run(const Step& step, int shot) {
    switch (step.kind) {
      case Step::kSpin: {
        manager.usedebug = true;
        manager.dstoppos = step.stops;
        if (manager.SavingFails()) return manager.RollStartLot();
        for (int i = 0; i < REEL_NUM; ++i) {
          payDraws.Push(static_cast<LOT_TABLE_LIST>(static_cast<int>(LOT_TABLE_LIST::L_D_15_1) + i), 0);
        }
        payDraws.Push(LOT_TABLE_LIST::L_D_16_1, 0);
        payDraws.Push(LOT_TABLE_LIST::L_D_16_2, 0);
        if (!manager.RollStartLot() || !manager.CheckHaveMoney()) return false;
        const bool free = manager.payStateBuff.spinState == SPIN_STATE::FREE_SPIN;
        save.SaveGameSequence(free ? Sequence::SEQUENCE_6 : Sequence::SEQUENCE_1);
        manager.SpinedLotInfoUpdate();
        manager.SpinFinishedTextUpdate();
        return true;
      }
      case Step::kShot:
        if (manager.LotBonusPay(shot) < 0) return false;
        save.SaveShatekiGameRemainNum(shot);
        save.SaveGameSequence(shot == 2 ? Sequence::SEQUENCE_5 : Sequence::SEQUENCE_4);
        return true;
      case Step::kJackpot:
        if (manager.SavingFails()) return manager.LotJackPot();
        payDraws.Push(LOT_TABLE_LIST::L_D_13_1, static_cast<std::uint32_t>(JACKPOT_TYPE::BIG));
        if (!manager.LotJackPot()) return false;
        save.SaveGameSequence(Sequence::SEQUENCE_9);
        return true;
    }
    return false;
  }

  platform::SqliteSettingsStore store;
  SaveManager save{store};
  NoPanel panel;
  ScriptedDraws payDraws, productDraws;
  LotteryManager manager{save, panel, LotteryManager::Lot(payDraws.Source()),
                         LotteryManager::Lot(productDraws.Source())};
};

// Plays the session; the disk fails for `failFrames` frames from the frame
// of step `failAt` on (-1: never). Returns the balance at the end.
double PlaySession(const std::filesystem::path& file, int failAt, int failFrames) {
  Table table(file);
  const std::vector<Step> steps = Session();
  int shot = 0;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    const Step& step = steps[i];
    const int nextShot = step.kind == Step::kShot ? shot + 1 : 0;
    if (i == failAt) {
      FailingVfs::FailWrites(true);
      EXPECT_TRUE(table.Run(step, nextShot)) << "the failing frame itself was still allowed";
      EXPECT_FALSE(table.store.Commit());
      // The following frames try the next step; each is refused and nothing moves.
      const double balance = table.save.LoadHaveMedalNum();
      const auto payState = table.manager.payStateBuff;
      for (int frame = 1; frame <= failFrames; ++frame) {
        if (frame == failFrames) FailingVfs::FailWrites(false);
        if (i + 1 < static_cast<int>(steps.size())) {
          const int after = steps[i + 1].kind == Step::kShot ? nextShot + 1 : 0;
          EXPECT_FALSE(table.Run(steps[i + 1], after)) << "frame " << frame;
        }
        EXPECT_EQ(table.save.LoadHaveMedalNum(), balance);
        EXPECT_EQ(table.manager.payStateBuff, payState);
        EXPECT_EQ(table.store.Commit(), frame == failFrames);
      }
      EXPECT_FALSE(table.manager.SavingFails());
    } else {
      EXPECT_TRUE(table.Run(step, nextShot)) << "step " << i;
      EXPECT_TRUE(table.store.Commit());
    }
    shot = nextShot;
  }
  return table.save.LoadHaveMedalNum();
}

TEST(LotteryManagerSaving, AFailingDiskAtAnyStepNeitherLosesNorMakesMedals) {
  platform::testing::ScratchDir dir;
  const double healthy = PlaySession(dir.File("healthy.db"), -1, 0);
  // The trigger pays 750, the series ends with a big jackpot: well above the start.
  ASSERT_GT(healthy, 1000.0 + 750.0);
  const int steps = static_cast<int>(Session().size());
  for (int failAt = 0; failAt < steps; ++failAt) {
    SCOPED_TRACE("disk fails at step " + std::to_string(failAt));
    platform::ScopedLogCapture log;
    EXPECT_EQ(PlaySession(dir.File("fail" + std::to_string(failAt) + ".db"), failAt, 30), healthy);
    // A line for the failure spell, one for the refusals, one when it works again.
    if (failAt + 1 < steps) {
      EXPECT_TRUE(log.Contains("saving fails; no spin or paid step starts")) << log.Text();
    }
    EXPECT_TRUE(log.Contains("works again")) << log.Text();
  }
  FailingVfs::FailWrites(false);
}

// The series' totals come from the save store: a reopened store carries on
// with exactly what was saved, whatever the pay lottery held in memory.
TEST(LotteryManagerSaving, TheSeriesGoesOnFromWhatIsSaved) {
  platform::testing::ScratchDir dir;
  Table table(dir.File("settings.db"));
  ASSERT_TRUE(table.Run({Step::kSpin, kSixBonus}, 0));
  ASSERT_EQ(table.manager.Pay().State().totalFreeSpins, 7);
  // Something else (a restore, an older copy) leaves two free spins and a sum.
  table.save.SaveFreeSpinGameNum(2);
  table.save.SaveFreeSpinDuringGetPaySum(40.0);
  ASSERT_TRUE(table.Run({Step::kSpin, kFiveRedSevens}, 0));
  EXPECT_EQ(table.manager.payStateBuff.spinState, SPIN_STATE::FREE_SPIN);
  EXPECT_EQ(table.manager.payStateBuff.totalFreeSpins, 1);
  EXPECT_EQ(table.manager.payStateBuff.totalFreeSpinPayCount, 540.0);
  EXPECT_EQ(table.save.LoadFreeSpinGameNum(), 1);
}

}  // namespace
}  // namespace tomira::testing
