// The lottery manager's money rules: bet debit and win credit, the free-spin
// series, the jackpot with its rounding, the restore operations, and a spin
// refused for lack of medals.
#include "outcome/lottery_manager.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "outcome/scripted_draws.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace tomira::testing {
namespace {

using LOT_TABLE_LIST = VRN006_LotData::TableData::LOT_TABLE_LIST;
using Stops = std::array<int, REEL_NUM>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;

// Remembers every text the manager sets, in order.
class RecordingPanel final : public MoneyPanel {
 public:
  // Each override files its call under a short label, so a test can check both which texts were
  // set and in what order.
  void PayTextUpdate(double teo) override { calls.emplace_back("pay", teo); }
  void HaveMoneyTextUpdate(double teo) override { calls.emplace_back("have", teo); }
  void BetTextUpdate(double teo) override { calls.emplace_back("bet", teo); }
  void TotalBetTextUpdate(double teo) override { calls.emplace_back("totalBet", teo); }

  std::vector<std::pair<std::string, double>> calls;
};

// A memory store that also lists the keys written, in order.
class RecordingStore final : public platform::SettingsStore {
 public:
  // The key is noted before the write is passed on, so the record follows call order; a key
  // written twice appears twice.
  void SetInt(std::string_view key, int value) override { Note(key); inner.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { Note(key); inner.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Note(key); inner.SetString(key, value); }
  std::optional<int> GetInt(std::string_view key) const override { return inner.GetInt(key); }
  std::optional<float> GetFloat(std::string_view key) const override { return inner.GetFloat(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return inner.GetString(key); }
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  // Deletes go straight to the inner store without a note, so the record lists writes alone. Tests
  // check removals with HasKey instead.
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }
  // Success is reported without any work, so the tests on this fixture never meet a failed commit.
  bool Commit() override { return true; }

  // Fills up from the moment the fixture is built, setup writes included; a test clears it just
  // before the step whose writes it wants to check.
  std::vector<std::string> written;
  // Public so that a test can plant a raw value without it being noted, or count the stored keys.
  platform::MemorySettingsStore inner;

 private:
  // Makes an owning string from the view, because the caller's buffer may be gone by the time a
  // test reads the list.
  void Note(std::string_view key) { written.emplace_back(key); }
};

// GoogleTest builds a new fixture for each test, so balances, scripted draws and series state
// never carry over from one test to another.
class LotteryManagerTest : public ::testing::Test {
 protected:
  LotteryManagerTest() {
    // Both lotteries get a fixed seed of their own before the test body runs, which keeps runs
    // repeatable.
    payDraws.FallBackToSeed(1);
    productDraws.FallBackToSeed(2);
  }

  // The next spin stops at `stops` (the developer override) with no near-miss change.
  void Spin(const Stops& stops) {
    manager.usedebug = true;
    manager.dstoppos = stops;
    // Pushes one value per reel by counting up from L_D_15_1, so this relies on the enumerators
    // for the five reels having consecutive values.
    for (int i = 0; i < REEL_NUM; ++i) {
      payDraws.Push(static_cast<LOT_TABLE_LIST>(static_cast<int>(LOT_TABLE_LIST::L_D_15_1) + i), 0);
    }
    payDraws.Push(LOT_TABLE_LIST::L_D_16_1, 0);
    payDraws.Push(LOT_TABLE_LIST::L_D_16_2, 0);
    // The draws and the override must be in place before this call. It rolls and saves the spin's
    // cost and win as pending amounts; the balance moves later, in SpinedLotInfoUpdate.
    manager.RollStartLot();
  }

  // One whole spin as the driver runs it.
  bool Play(const Stops& stops) {
    Spin(stops);
    // The roll comes first and this answer decides its fate: either the two updates below settle
    // it, or DeleteLotData drops it and neither update runs.
    if (!manager.CheckHaveMoney()) {
      manager.DeleteLotData();
      return false;
    }
    manager.SpinedLotInfoUpdate();
    manager.SpinFinishedTextUpdate();
    return true;
  }

  // Declaration order matters here: the manager is built from the save manager, the panel and the
  // draw sources, so it must come after them, and it is then also destroyed before them.
  RecordingStore store;
  SaveManager save{store};
  RecordingPanel panel;
  ScriptedDraws payDraws, productDraws;
  LotteryManager manager{save, panel, LotteryManager::Lot(payDraws.Source()),
                         LotteryManager::Lot(productDraws.Source())};
};

// Wins nothing and starts no series, so a normal spin at these stops takes exactly the bet from
// the balance.
constexpr Stops kNothing{3, 0, 6, 11, 11};
constexpr Stops kAnyBarFive{6, 6, 6, 6, 6};     // pays 50 line bets
constexpr Stops kSixBonus{19, 19, 19, 0, 0};    // 6 bonus cells: 750 and 7 free spins
constexpr Stops kFiveRedSevens{10, 10, 10, 10, 10};  // pays 500

TEST_F(LotteryManagerTest, NormalSpinDebitsTheBetAndCreditsTheWin) {
  save.SavePlayBetNum(11);  // 1.0 a line
  save.SaveHaveMedalNum(1000.0);
  Spin(kAnyBarFive);
  ASSERT_EQ(manager.payStateBuff.payCount, 50.0);
  EXPECT_TRUE(manager.CheckHaveMoney());
  // The bet is per line and a spin plays 30 lines: 1.0 x 30 = 30 medals. The win is counted in
  // line bets: 50 x 1.0 = 50.
  EXPECT_EQ(save.LoadUseMedalCount(), 30.0);
  EXPECT_EQ(save.LoadGetMedalCount(), 50.0);
  // The magnification is the win in line bets, 50, not the win divided by the whole 30-medal cost.
  EXPECT_EQ(manager.GetWinMagnification(), 50);

  manager.SpinedLotInfoUpdate();
  // The text shows the balance without the win until the reels stop.
  EXPECT_THAT(panel.calls, ElementsAre(Pair("pay", 0.0), Pair("have", 970.0)));
  // The stored balance already includes the win, 1000 - 30 + 50 = 1020, while the text still shows
  // 970. The pending cost is cleared in the same step, so it cannot be charged again.
  EXPECT_EQ(manager.GetHaveMoney(), 1020.0);
  EXPECT_EQ(save.LoadUseMedalCount(), 0.0);

  panel.calls.clear();
  manager.SpinFinishedTextUpdate();
  EXPECT_THAT(panel.calls, ElementsAre(Pair("pay", 50.0), Pair("have", 1020.0)));
  EXPECT_EQ(save.LoadGetMedalCount(), 0.0);
}

TEST_F(LotteryManagerTest, SpinSavesItsResultInOrder) {
  save.SavePlayBetNum(3);
  // Drops the bet index written above, so that the list holds only what the spin itself writes.
  store.written.clear();
  Spin(kSixBonus);
  const std::vector<std::string> saveLotData{
      "reel_position_00", "reel_position_01", "reel_position_02", "reel_position_03", "reel_position_04",
      "free_spin_game_num", "spin_mode", "free_spin_begin", "free_spin_add", "get_shateki_count",
      "key_bns_count", "get_pay_count", "free_Spin_During_Get_Pay_Sum", "free_Spin_During_Get_Medal_Sum",
      "get_medal_num", "use_medal_num", "have_medal_num"};
  // The match is exact: an extra, missing or moved key fails it. The balance key comes last, after
  // the result and the pending amounts.
  EXPECT_THAT(store.written, ElementsAreArray(saveLotData));
  EXPECT_EQ(save.LoadFreeSpinGameNum(), 7);
  EXPECT_TRUE(save.LoadFreeSpinBegin());
  EXPECT_EQ(save.LoadShatekiGameDefNum(), 2);
  EXPECT_EQ(save.LoadBnsNum(), 6);
  EXPECT_EQ(save.LoadReelPosition(2), 19);
  // The balance is written but not yet changed: the bet and the 750 line bets won are still
  // pending at this point.
  EXPECT_EQ(save.LoadHaveMedalNum(), SaveManager::DEFAULT_HAVE_MEDAL_NUM);
  EXPECT_TRUE(save.IsMedalSaveExist());
}

TEST_F(LotteryManagerTest, FreeSpinsTouchNoBalanceUntilTheJackpot) {
  save.SavePlayBetNum(11);
  save.SaveHaveMedalNum(1000.0);
  ASSERT_TRUE(Play(kSixBonus));  // pays 750 and starts 7 free spins
  ASSERT_EQ(manager.GetHaveMoney(), 1000.0 - 30.0 + 750.0);
  ASSERT_TRUE(manager.payStateBuff.beginFreeSpin);

  const double before = manager.GetHaveMoney();
  panel.calls.clear();
  ASSERT_TRUE(Play(kFiveRedSevens));
  // A free spin costs nothing, and its win goes to the series sum instead of the balance, which
  // stays at 1720.
  EXPECT_EQ(manager.payStateBuff.spinState, SPIN_STATE::FREE_SPIN);
  EXPECT_EQ(manager.GetHaveMoney(), before);
  // This holds the series total before the current spin, so it is still 0 while the saved sum is
  // already 500. After the next spin the two read 500 and 550.
  EXPECT_EQ(manager.pastFreeSpinTotalScore, 0.0);
  EXPECT_EQ(save.LoadFreeSpinDuringGetMedalSum(), 500.0);
  // While the spin runs the pay text shows the series so far; at its end the new total.
  EXPECT_THAT(panel.calls,
              ElementsAre(Pair("pay", 0.0), Pair("have", before), Pair("pay", 500.0), Pair("have", before)));

  panel.calls.clear();
  ASSERT_TRUE(Play(kAnyBarFive));
  EXPECT_EQ(manager.pastFreeSpinTotalScore, 500.0);
  EXPECT_EQ(save.LoadFreeSpinDuringGetMedalSum(), 550.0);
  EXPECT_EQ(panel.calls.front(), std::make_pair(std::string("pay"), 500.0));
  EXPECT_EQ(manager.GetHaveMoney(), before);
  // Seven spins were awarded and two have been played.
  EXPECT_EQ(manager.Pay().State().totalFreeSpins, 5);

  payDraws.Push(LOT_TABLE_LIST::L_D_13_1, static_cast<std::uint32_t>(JACKPOT_TYPE::MINI));
  manager.LotJackPot();
  // The series is paid out together with the jackpot: 1.0 x 2500 plus the 500 + 50 collected, so
  // 1720 becomes 4770.
  EXPECT_EQ(manager.GetHaveMoney(), before + 2500.0 + 550.0);
  // The sums are deleted rather than set to zero, so the keys themselves must be gone.
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_SUM));
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM));
  EXPECT_EQ(manager.pastFreeSpinTotalScore, 0.0);
}

// One row of the jackpot table. The credit is the line bet times the jackpot's base, rounded up,
// plus medalSum unrounded: 0.07 x 2500 gives 176, and with 12.34 collected the credit is 188.34.
struct JackpotCase {
  int betIndex;
  JACKPOT_TYPE type;
  double medalSum;
  double credited;
};

class JackpotCredit : public LotteryManagerTest, public ::testing::WithParamInterface<JackpotCase> {};

TEST_P(JackpotCredit, RoundsTheJackpotUpAndAddsTheSeriesAsItIs) {
  const JackpotCase& c = GetParam();
  save.SavePlayBetNum(c.betIndex);
  save.SaveHaveMedalNum(1000.0);
  save.SaveFreeSpinDuringGetMedalSum(c.medalSum);
  // The pay sum, the bonus pay and the bonus state get values that would show up in the balance or
  // survive if mishandled. None of them is part of the credit, and all must be cleared.
  save.SaveFreeSpinDuringGetPaySum(123.0);
  save.SaveFreeSpinBonusPay(80.0);
  save.SaveFreeSpinBonusState(4);
  payDraws.Push(LOT_TABLE_LIST::L_D_13_1, static_cast<std::uint32_t>(c.type));
  manager.LotJackPot();
  EXPECT_EQ(manager.payStateBuff.FreeSpinChanceGame, static_cast<int>(c.type));
  // Compared with a tolerance of a few units in the last place, since sums with fractions such as
  // 12.34 may round differently depending on the order of the additions.
  EXPECT_DOUBLE_EQ(manager.GetHaveMoney(), 1000.0 + c.credited);
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_SUM));
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_FREE_SPIN_DURING_GET_PAY_SUM));
  EXPECT_EQ(save.LoadCurrentFreeSpinBonusPay(), 0.0);
  EXPECT_FALSE(save.LoadFreeSpinBonusState(4));
}

// At 0.01 a line the products are whole numbers and rounding adds nothing. At 0.07 the GIGA
// product is exactly 17500, so it too stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Rounding, JackpotCredit,
    ::testing::Values(JackpotCase{0, JACKPOT_TYPE::NONE, 0.0, 0.0}, JackpotCase{0, JACKPOT_TYPE::MINI, 0.0, 25.0},
                      JackpotCase{0, JACKPOT_TYPE::BIG, 0.0, 250.0}, JackpotCase{0, JACKPOT_TYPE::GIGA, 0.0, 2500.0},
                      // 0.07 x 2500 and 0.07 x 25000 come out just above 175 and 1750.
                      JackpotCase{4, JACKPOT_TYPE::MINI, 0.0, 176.0}, JackpotCase{4, JACKPOT_TYPE::BIG, 0.0, 1751.0},
                      JackpotCase{4, JACKPOT_TYPE::GIGA, 0.0, 17500.0},
                      JackpotCase{4, JACKPOT_TYPE::MINI, 12.34, 176.0 + 12.34}));

TEST_F(LotteryManagerTest, JackpotWritesItsSums) {
  save.SavePlayBetNum(4);
  save.SaveFreeSpinDuringGetMedalSum(12.5);
  payDraws.Push(LOT_TABLE_LIST::L_D_13_1, static_cast<std::uint32_t>(JACKPOT_TYPE::MINI));
  platform::ScopedLogCapture log;
  manager.LotJackPot();
  // The logged result is the raw product before rounding up, which shows why the credit is 176 and
  // not 175.
  EXPECT_TRUE(log.Contains("freespin result:0.07(bet) * 2500(chanceGameResult) 175.00000000000003(result) 12.5(total)"))
      << log.Text();
}

// A spin the balance cannot pay must leave no trace: the draw that would
// have started free spins is neither awarded nor saved, and the series
// state of the pay lottery is as before. Only the lowered bet remains.
TEST_F(LotteryManagerTest, RefusedSpinLeavesNoTrace) {
  save.SavePlayBetNum(11);  // 30 medals a spin
  save.SaveHaveMedalNum(10.0);
  // These are copies, not references, so the comparisons below see the state from before the roll.
  const auto seriesBefore = manager.Pay().State();
  const auto payBefore = manager.payStateBuff;
  const auto productBefore = manager.productStateBuff;
  const std::size_t keysBefore = store.inner.Size();
  store.written.clear();

  platform::ScopedLogCapture log;
  Spin(kSixBonus);
  EXPECT_FALSE(manager.CheckHaveMoney());
  manager.DeleteLotData();

  EXPECT_EQ(manager.Pay().State(), seriesBefore);
  EXPECT_EQ(manager.Pay().NextSpinState(), SPIN_STATE::NORMAL);
  EXPECT_EQ(manager.payStateBuff, payBefore);
  EXPECT_EQ(manager.productStateBuff, productBefore);
  // The key count catches any new key, including ones the checks below do not name.
  EXPECT_EQ(store.inner.Size(), keysBefore);
  for (int reel = 0; reel < REEL_NUM; ++reel) EXPECT_FALSE(store.HasKey("reel_position_0" + std::to_string(reel)));
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_FREE_SPIN_GAME_NUM));
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_FREE_SPIN_BEGIN));
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_USE_MEDAL_NUM));
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_GET_MEDAL_NUM));
  EXPECT_EQ(manager.GetHaveMoney(), 10.0);
  EXPECT_TRUE(log.Contains("not enough medals")) << log.Text();

  // The driver lowers the bet and spins again: a plain paid normal spin.
  save.SavePlayBetNum(0);
  ASSERT_TRUE(Play(kNothing));
  EXPECT_EQ(manager.payStateBuff.spinState, SPIN_STATE::NORMAL);
  EXPECT_EQ(manager.Pay().State().totalFreeSpins, 0);
  EXPECT_FALSE(save.LoadFreeSpinBegin());
  // At 0.01 a line the spin costs 0.3, so 10 becomes 9.7.
  EXPECT_DOUBLE_EQ(manager.GetHaveMoney(), 9.7);
}

TEST_F(LotteryManagerTest, BalanceEqualToTheBetStillPlays) {
  save.SavePlayBetNum(4);  // 0.07 x 30 = 2.1000000000000001 in double arithmetic
  save.SaveHaveMedalNum(2.1);
  // The cost and the balance are equal here, so the check must accept equality. The spin leaves
  // exactly 0, and the next one is refused.
  ASSERT_TRUE(Play(kNothing));
  EXPECT_EQ(manager.GetHaveMoney(), 0.0);
  EXPECT_FALSE(Play(kNothing));
}

TEST_F(LotteryManagerTest, AFreeSpinIsNeverRefused) {
  save.SavePlayBetNum(11);
  save.SaveHaveMedalNum(1000.0);
  ASSERT_TRUE(Play(kSixBonus));
  // An empty balance would refuse a normal spin at 30 medals; the running series must go on
  // regardless.
  save.SaveHaveMedalNum(0.0);
  EXPECT_TRUE(Play(kNothing));
  EXPECT_EQ(manager.payStateBuff.spinState, SPIN_STATE::FREE_SPIN);
}

TEST_F(LotteryManagerTest, DeleteLotDataDropsTheSpinsCostAndWin) {
  save.SavePlayBetNum(11);
  Spin(kAnyBarFive);
  manager.DeleteLotData();
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_USE_MEDAL_NUM));
  EXPECT_FALSE(store.HasKey(SaveManager::SAVE_KEY_GET_MEDAL_NUM));
  // Settling after the drop must change nothing: neither the 30 bet nor the 50 win may reach the
  // balance.
  manager.SpinedLotInfoUpdate();
  EXPECT_EQ(manager.GetHaveMoney(), SaveManager::DEFAULT_HAVE_MEDAL_NUM);
}

TEST_F(LotteryManagerTest, RestartResumesTheSavedSeries) {
  save.SavePlayBetNum(11);
  save.SaveSpinType(static_cast<int>(SPIN_STATE::FREE_SPIN));
  save.SaveFreeSpinGameNum(3);
  save.SaveFreeSpinDuringGetPaySum(100.0);
  save.SaveFreeSpinDuringGetMedalSum(100.0);
  // The saves above were written after the manager was built, so the series cannot come from what
  // it read at construction.
  manager.FreeSpinRestart();
  Spin(kAnyBarFive);
  EXPECT_EQ(manager.payStateBuff.spinState, SPIN_STATE::FREE_SPIN);
  // Three spins were saved and one is now played, leaving 2. The win of 50 line bets takes both
  // sums from 100 to 150, while the score before this spin stays at 100.
  EXPECT_EQ(manager.payStateBuff.totalFreeSpins, 2);
  EXPECT_EQ(manager.payStateBuff.totalFreeSpinPayCount, 150.0);
  EXPECT_EQ(manager.pastFreeSpinTotalScore, 100.0);
  EXPECT_EQ(save.LoadFreeSpinDuringGetMedalSum(), 150.0);
}

TEST_F(LotteryManagerTest, ReturnGameSetsEveryMoneyText) {
  save.SavePlayBetNum(5);  // 0.1 a line
  save.SaveHaveMedalNum(321.5);
  save.SaveFreeSpinDuringGetMedalSum(42.0);
  // The pay text is 0 here even though a series sum of 42 is saved; only the free-spin return
  // below shows that sum.
  manager.NormalSpinReturnGame();
  EXPECT_THAT(panel.calls, ElementsAre(Pair("pay", 0.0), Pair("have", 321.5), Pair("bet", 0.1),
                                       Pair("totalBet", 0.1 * 30)));
  panel.calls.clear();
  manager.FreespinReturnGame();
  EXPECT_EQ(panel.calls.front(), std::make_pair(std::string("pay"), 42.0));
  EXPECT_EQ(manager.pastFreeSpinTotalScore, 42.0) << "the series so far, restored with its text";
  EXPECT_EQ(panel.calls.size(), 4u);
  panel.calls.clear();
  manager.TotalTeoTextUpdate();
  EXPECT_THAT(panel.calls, ElementsAre(Pair("pay", 0.0), Pair("have", 321.5)));
}

TEST_F(LotteryManagerTest, BonusShotReportsItsSlotAndAddsItsPrize) {
  payDraws.Push(LOT_TABLE_LIST::L_D_12_1, 3);
  // The argument is the shot's number, counted from 1. The return value is the drawn slot, which
  // also picks the prize from the bonus table; with nothing collected before, the saved bonus pay
  // equals that one entry.
  EXPECT_EQ(manager.LotBonusPay(1), 3);
  EXPECT_EQ(manager.payStateBuff.IdxAcquisition, 3);
  EXPECT_EQ(save.LoadCurrentFreeSpinBonusPay(), CommonConstant::freeSpinBonusTable[3]);
}

TEST_F(LotteryManagerTest, AddMoneyCreditsTheBalance) {
  save.SaveHaveMedalNum(10.0);
  manager.AddMoney(500.0);
  EXPECT_EQ(manager.GetHaveMoney(), 510.0);
}

TEST_F(LotteryManagerTest, GettersHandOverThePresentationActs) {
  Spin(kSixBonus);
  const auto& s = manager.productStateBuff;
  // Mind the pairing: getZenkouhanPat returns zenhankouhanReelAct, while getZenzenhanPat returns
  // zenzenhankouhanReelAct.
  EXPECT_EQ(manager.getZenkouhanPat(), s.zenhankouhanReelAct);
  EXPECT_EQ(manager.getZenzenhanPat(), s.zenzenhankouhanReelAct);
  EXPECT_EQ(manager.getZenhanPat(), s.zenhanReelAct);
  EXPECT_EQ(manager.getKouhanPat(), s.kouhanReelAct);
  EXPECT_EQ(manager.getKariStopIdx(), s.kariStopIdx);
  EXPECT_EQ(s.KouhanStopPattern, 9) << "six bonus cells, four on reels 1-2, none on reels 4-5";
}

TEST_F(LotteryManagerTest, DamagedSavedPayGivesABoundedMagnification) {
  // Planted as raw text, as a damaged save might hold it. The value is far above the int maximum
  // of 2147483647, and converting such a double to int directly is undefined in C++, so the result
  // must be capped.
  store.inner.SetString(SaveManager::SAVE_KEY_GET_PAY_COUNT, "99999999999.00");
  EXPECT_EQ(manager.GetWinMagnification(), std::numeric_limits<int>::max());
  save.SaveGetPayCount(12.99);
  // Fractions are cut off, not rounded: 12.99 gives 12, not 13.
  EXPECT_EQ(manager.GetWinMagnification(), 12);
}

}  // namespace
}  // namespace tomira::testing
