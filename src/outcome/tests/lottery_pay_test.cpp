/*
 * Runs the pay lottery on an in-memory store and checks stops, pays, free spins, roulette shots
 * and saved picks. The PaySpin fixture queues the draws of one spin, starts it and returns the
 * resulting state, so a test reads as stops in, outcome out. State carries over from spin to spin:
 * remaining free spins decide which stop tables the next spin draws from, so independent cases
 * reset them in between. The later tests compare the fast line evaluation with a plain reference,
 * and a lottery without line records with one that keeps them.
 */
#include <gtest/gtest.h>

#include <set>

#include "outcome/lottery_pay.hpp"
#include "outcome/scripted_draws.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/memory_settings_store.hpp"

namespace tomira {
namespace {

using S = SYMBOL_TYPE;
using K = KOUHAN_REEL_ACT_TABLE_KIND;
using E = ZENKOUHAN_KOUHAN_ENSHUTU_KIND;
using Stops = LotteryPay::Stops;
using VRN006_LotData::TableData::LOT_TABLE_LIST;

// Relies on the tables of the five reels having consecutive enum values: the first table plus 2 is
// the one for reel 3.
LOT_TABLE_LIST Table(LOT_TABLE_LIST first, int i) {
  return static_cast<LOT_TABLE_LIST>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(i));
}

int Sym(S s) { return static_cast<int>(s); }

TEST(Window, RowsShowTheCellsAroundTheStopAndWrap) {
  LotteryPay::Window w{};
  LotteryPay::SetTemporaryReelZgr({0, 21, 19, 4, 0}, w);
  // reel 1 at 0: cell 21, 0, 1
  EXPECT_EQ(w[0][0], Sym(S::BLANK));
  EXPECT_EQ(w[1][0], Sym(S::BAR_2));
  EXPECT_EQ(w[2][0], Sym(S::BLANK));
  // reel 2 at 21: cell 20, 21, 0
  EXPECT_EQ(w[0][1], Sym(S::BONUS_UNDER));
  EXPECT_EQ(w[1][1], Sym(S::BLANK));
  EXPECT_EQ(w[2][1], Sym(S::BAR_2));
  // reel 3 at 19: the whole bonus symbol
  EXPECT_EQ(w[0][2], Sym(S::BONUS_UPPER));
  EXPECT_EQ(w[1][2], Sym(S::BONUS_CENTER));
  EXPECT_EQ(w[2][2], Sym(S::BONUS_UNDER));
  // Cell 4 is a WILD on reels 2 and 4 only, so this also shows that the fourth column was read
  // from the fourth strip.
  EXPECT_EQ(w[1][3], Sym(S::WILD));
}

TEST(Window, BonusCellsPerStop) {
  for (int stop = 0; stop < 22; ++stop) {
    LotteryPay::LotteryPayState state;
    LotteryPay::Window w{};
    LotteryPay::FindMatch(state, {stop, stop, stop, stop, stop}, w);
    // The bonus symbol fills cells 18 to 20, but only its upper and under cells count. Stop 19
    // shows both; 17 and 18 show cell 18 alone, 20 and 21 show cell 20 alone. Five reels at 19
    // therefore give 10, the last index of bonusPayTable.
    const int expected = stop == 19 ? 2 : (stop == 17 || stop == 18 || stop == 20 || stop == 21) ? 1 : 0;
    for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(state.bnsCountInReel[reel], expected) << "stop " << stop;
    EXPECT_EQ(state.BonusCount, 5 * expected);
  }
}

// One pay-lottery spin with forced draws on an in-memory store.
class PaySpin : public ::testing::Test {
 protected:
  // What one spin is forced to draw: the first stops, the stops a restarted reel would take, the
  // revival answers for reels 1 and 2, and the restart answer of each reel. An answer of 1 means
  // yes.
  struct Forced {
    Stops stops{};
    std::optional<Stops> restartStops;
    std::array<int, 2> revive{};
    std::array<int, 5> restart{};
  };

  // Queues 17 draws, three per reel and two revival answers, then runs the spin. The lottery takes
  // all of them whatever the outcome, so unused answers are queued as well. The order matters only
  // within a table, since each table has its own queue.
  LotteryPay::LotteryPayState Spin(Stops stops, std::optional<Stops> restartStops = std::nullopt,
                                   std::array<int, 2> revive = {}, std::array<int, 5> restart = {}) {
    const Forced f{stops, restartStops, revive, restart};
    // Read before the spin starts, because the spin itself uses up a free spin. Queueing for the
    // wrong stop tables would leave draws pending and give the spin zeros instead.
    const bool freeSpin = pay_.State().totalFreeSpins > 0;
    const LOT_TABLE_LIST stopTable = freeSpin ? LOT_TABLE_LIST::L_D_11_1 : LOT_TABLE_LIST::L_D_10_1;
    // Without separate restart stops the second draw repeats the first, so a reel that restarted
    // would land where it already was.
    const Stops second = f.restartStops.value_or(f.stops);
    for (int i = 0; i < 5; ++i) {
      draws_.Push(Table(stopTable, i), static_cast<std::uint32_t>(f.stops[i]));
      // The second draw from the same stop table is the restart position, so it must be queued
      // after the first.
      draws_.Push(Table(stopTable, i), static_cast<std::uint32_t>(second[i]));
      draws_.Push(Table(LOT_TABLE_LIST::L_D_15_1, i), static_cast<std::uint32_t>(f.restart[i]));
    }
    draws_.Push(LOT_TABLE_LIST::L_D_16_1, static_cast<std::uint32_t>(f.revive[0]));
    draws_.Push(LOT_TABLE_LIST::L_D_16_2, static_cast<std::uint32_t>(f.revive[1]));
    pay_.ActRollStartLot();
    // Shows that the spin drew exactly what was queued; a leftover draw would slip into the next
    // spin of the same test.
    EXPECT_EQ(draws_.Pending(), 0u);
    return pay_.GetPayState();
  }

  // Members are built in this order: pay_ needs save_ and the source of draws_, and save_ needs
  // store_, so they must be declared before it.
  platform::MemorySettingsStore store_;
  SaveManager save_{store_};
  ScriptedDraws draws_;
  LotteryPay pay_{save_, LotteryPay::Lot(draws_.Source())};
};

TEST_F(PaySpin, NormalSpinOutcomes) {
  struct Case {
    const char* name;
    Stops stops;
    double payCount;
    int bonusCount;
    int freeSpins;
    int shots;
  };
  // Five cells of mixed bars pay 50 from the any-bar table. Red seven, WILD, red seven pays 50 x 2
  // = 100. Six bonus cells pay 750 and ten pay 5000, both with 7 free spins but with 2 and 10
  // shots. In the last case BAR_1 meets BAR_1 on lines from the top row to the bottom row, yet two
  // in a row pay nothing.
  const Case cases[] = {
      {"any-bar chain of five", {6, 6, 6, 6, 6}, 50, 0, 0, 0},
      {"five red sevens", {10, 10, 10, 10, 10}, 500, 0, 0, 0},
      {"wild doubles the same-symbol chain", {10, 4, 10, 0, 0}, 100, 0, 0, 0},
      {"six bonus cells", {19, 19, 19, 0, 0}, 750, 6, 7, 2},
      {"ten bonus cells", {19, 19, 19, 19, 19}, 5000, 10, 7, 10},
      {"nothing", {7, 13, 3, 9, 1}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto s = Spin(c.stops);
    EXPECT_EQ(s.spinState, SPIN_STATE::NORMAL) << c.name;
    EXPECT_DOUBLE_EQ(s.payCount, c.payCount) << c.name;
    EXPECT_EQ(s.BonusCount, c.bonusCount) << c.name;
    EXPECT_EQ(s.totalFreeSpins, c.freeSpins) << c.name;
    EXPECT_EQ(s.PaySelectCount, c.shots) << c.name;
    EXPECT_EQ(s.beginFreeSpin, c.freeSpins > 0) << c.name;
    EXPECT_EQ(s.addFreeSpinCount, c.freeSpins > 0) << c.name;
    // The free-spin start leaves the next spin a free one; start each case afresh.
    pay_.SetFirstLoadFeespinCount(SPIN_STATE::NORMAL, 0, 0.0);
  }
}

TEST_F(PaySpin, LineRecordsOfWinningLines) {
  {
    const auto s = Spin({6, 6, 6, 6, 6});
    const auto& line = s.payDats[0];
    EXPECT_TRUE(line.isCompound);
    // zgrCount leaves out reel 1, so 4 stands for a chain over all five reels.
    EXPECT_EQ(line.zgrCount, 4);
    EXPECT_EQ(line.zgrList, (std::array<int, 5>{1, 3, 2, 1, 3}));
    ASSERT_EQ(s.payDatList.size(), 1u);
    EXPECT_EQ(s.payDatList[0].lineIdx, 0);
  }
  {
    // RED_SEVEN, WILD, RED_SEVEN, BAR_3, BAR_1: the same-symbol 100 beats any-seven 30.
    const auto s = Spin({10, 4, 10, 0, 0});
    const auto& line = s.payDats[0];
    EXPECT_DOUBLE_EQ(line.payCount, 100);
    EXPECT_FALSE(line.isCompound);
    EXPECT_EQ(line.zgrCount, 2);
    EXPECT_EQ(line.wildZgrCount, 1);
    // zgrList holds the winning chain alone, with -1 after it, while linesAllZgr holds all five
    // cells of the line.
    EXPECT_EQ(line.zgrList, (std::array<int, 5>{4, 6, 4, -1, -1}));
    EXPECT_EQ(line.linesAllZgr, (std::array<int, 5>{4, 6, 4, 3, 1}));
    // The wild counts are taken over the window, not per line: the one WILD counts once although
    // several lines cross it.
    EXPECT_EQ(s.WildCount, 1);
    EXPECT_EQ(s.wildCountInReel[1], 1);
  }
  {
    // BAR_1, WILD, BAR_1, BAR_3, BLANK: same-symbol 10x2 ties any-bar 10x2; the same-symbol result stands.
    const auto s = Spin({14, 4, 14, 0, 1});
    const auto& line = s.payDats[0];
    EXPECT_DOUBLE_EQ(line.payCount, 20);
    EXPECT_FALSE(line.isCompound);
    // The count tells the two results apart: the any-bar chain would run on over BAR_3 and give 3.
    EXPECT_EQ(line.zgrCount, 2);
  }
}

TEST_F(PaySpin, TwoWildsQuadruple) {
  // Reels 2 and 4 both show WILD in the middle row: BLUE_SEVEN x 3 + 2 wilds = five in a row.
  const auto s = Spin({2, 4, 2, 4, 2});
  const auto& line = s.payDats[0];
  EXPECT_EQ(line.zgrCount, 4);
  EXPECT_EQ(line.wildZgrCount, 2);
  // Five blue sevens pay 300, and the factor is twice the number of wilds, so two wilds make it 4
  // and the line pays 1200.
  EXPECT_DOUBLE_EQ(line.payCount, 300 * 4);
}

// Reels 2 and 3 show four bonus cells and reel 1 stands one step from a fifth. A yes moves it from
// 0 to 21, where cell 20 appears in the top row, and five cells pay 500 with one shot. A no keeps
// the stop but still picks the revival staging; only the table kind differs.
TEST_F(PaySpin, RevivalOfReelOne) {
  const auto revived = Spin({0, 19, 19, 0, 0}, std::nullopt, {1, 0});
  EXPECT_EQ(revived.reelStopPos, (Stops{21, 19, 19, 0, 0}));
  EXPECT_EQ(revived.temporaryReelStopPos, (Stops{0, 19, 19, 0, 0}));
  EXPECT_EQ(revived.BonusCount, 5);
  EXPECT_DOUBLE_EQ(revived.payCount, 500);
  EXPECT_EQ(revived.totalFreeSpins, 7);
  EXPECT_EQ(revived.PaySelectCount, 1);
  EXPECT_EQ(revived._tableKind, K::FUKKATSU_NORMAL_AORI_1);
  EXPECT_EQ(revived._productPattern, E::FUKKATSUAORI_ENSHUTU);

  // The revived spin left 7 free spins, which would turn the next one into a free spin drawing
  // from other stop tables.
  pay_.SetFirstLoadFeespinCount(SPIN_STATE::NORMAL, 0, 0.0);
  const auto teased = Spin({0, 19, 19, 0, 0});
  EXPECT_EQ(teased.reelStopPos, (Stops{0, 19, 19, 0, 0}));
  EXPECT_DOUBLE_EQ(teased.payCount, 0);
  EXPECT_EQ(teased.totalFreeSpins, 0);
  EXPECT_EQ(teased._tableKind, K::FUKKATSU_GASE_1);
  EXPECT_EQ(teased._productPattern, E::FUKKATSUAORI_ENSHUTU);
}

TEST_F(PaySpin, RevivalKindsByReelAndDirection) {
  struct Case {
    Stops stops;
    std::array<int, 2> revive;
    Stops finalStops;
    K kind;
  };
  // Stop 0 revives to 21 and stop 16 to 17, each one step away with one bonus cell in view, and
  // the direction selects the kind. The digit is the reel. In the last case the yes is for reel 1,
  // which already stands at 19, so reel 2 stays put and its failed kind is chosen.
  const Case cases[] = {
      {{16, 19, 19, 0, 0}, {1, 0}, {17, 19, 19, 0, 0}, K::FUKKATSU_REVERSE_AORI_1},
      {{19, 0, 19, 0, 0}, {0, 1}, {19, 21, 19, 0, 0}, K::FUKKATSU_NORMAL_AORI_2},
      {{19, 16, 19, 0, 0}, {0, 1}, {19, 17, 19, 0, 0}, K::FUKKATSU_REVERSE_AORI_2},
      {{19, 16, 19, 0, 0}, {1, 0}, {19, 16, 19, 0, 0}, K::FUKKATSU_GASE_2},
  };
  for (const Case& c : cases) {
    const auto s = Spin(c.stops, std::nullopt, c.revive);
    EXPECT_EQ(s.reelStopPos, c.finalStops);
    EXPECT_EQ(s._tableKind, c.kind);
    pay_.SetFirstLoadFeespinCount(SPIN_STATE::NORMAL, 0, 0.0);
  }
}

TEST_F(PaySpin, RestartTakesTheFirstReelWithoutBonusCellsThatMayRestart) {
  // Four bonus cells on reels 1 and 2, nothing on the lines, no revival candidate.
  const auto s = Spin({19, 19, 5, 5, 5}, Stops{19, 19, 19, 3, 3}, {}, {1, 1, 0, 1, 1});
  EXPECT_EQ(s._tableKind, K::RESTART_SIMULTANEOUS_STOP_4);
  EXPECT_EQ(s._productPattern, E::SAISHIDOU_ENSHUTU);
  EXPECT_EQ(s.reelStopPos, (Stops{19, 19, 5, 3, 5}));
  EXPECT_EQ(s.temporaryReelStopPos, (Stops{19, 19, 5, 5, 5}));

  pay_.SetFirstLoadFeespinCount(SPIN_STATE::NORMAL, 0, 0.0);
  // The only yes answers belong to reels that show bonus cells, so nothing restarts and the second
  // stops go unused.
  const auto none = Spin({19, 19, 5, 5, 5}, Stops{19, 19, 19, 19, 19}, {}, {1, 1, 0, 0, 0});
  EXPECT_EQ(none._tableKind, K::NORMAL_STOP);
  EXPECT_EQ(none._productPattern, E::NORMAL);
  EXPECT_EQ(none.reelStopPos, (Stops{19, 19, 5, 5, 5}));

  pay_.SetFirstLoadFeespinCount(SPIN_STATE::NORMAL, 0, 0.0);
  // Reel 3 restarts onto 19 and adds two bonus cells to the four, so pays and free spins must
  // follow from the stops after the restart.
  const auto triggered = Spin({19, 19, 5, 5, 5}, Stops{19, 19, 19, 0, 0}, {}, {0, 0, 1, 0, 0});
  EXPECT_EQ(triggered._tableKind, K::RESTART_SIMULTANEOUS_STOP_3);
  EXPECT_EQ(triggered.BonusCount, 6);
  EXPECT_TRUE(triggered.beginFreeSpin);
}

TEST_F(PaySpin, NearMissNeedsExactlyFourBonusCellsAndNoLinePay) {
  // Five bonus cells: no revival even with reel 1 at 0.
  const auto five = Spin({0, 19, 19, 17, 0}, std::nullopt, {1, 1});
  EXPECT_EQ(five.reelStopPos, (Stops{0, 19, 19, 17, 0}));
  EXPECT_EQ(five._tableKind, K::NORMAL_STOP);
}

TEST_F(PaySpin, FreeSpinPaysTheRoulettePrizeSumPerBonusCell) {
  // Three bonus cells pay 3 x 80 = 240 here, where a normal spin would pay nothing for three. The
  // 100 carried in becomes 340, and the spin uses one of the 3 free spins.
  save_.SaveFreeSpinBonusPay(80);
  pay_.SetFirstLoadFeespinCount(SPIN_STATE::FREE_SPIN, 3, 100.0);
  const auto s = Spin({19, 17, 0, 0, 0});
  EXPECT_EQ(s.spinState, SPIN_STATE::FREE_SPIN);
  EXPECT_EQ(s.BonusCount, 3);
  EXPECT_DOUBLE_EQ(s.payCount, 240);
  EXPECT_DOUBLE_EQ(s.totalFreeSpinPayCount, 340);
  EXPECT_EQ(s.totalFreeSpins, 2);
  EXPECT_EQ(s.spinCallFreeSpins, 2);
  // Free spins never clear the roulette picks.
  EXPECT_DOUBLE_EQ(save_.LoadCurrentFreeSpinBonusPay(), 80);
}

TEST_F(PaySpin, SeriesRunsDownRetriggersAndEnds) {
  auto s = Spin({19, 19, 19, 0, 0});
  ASSERT_EQ(s.totalFreeSpins, 7);
  s = Spin({19, 19, 19, 0, 0});  // a retrigger in a free spin
  EXPECT_EQ(s.spinState, SPIN_STATE::FREE_SPIN);
  // The free spin takes one off the 7 and the retrigger adds 5: 7 - 1 + 5 = 11.
  EXPECT_EQ(s.totalFreeSpins, 11);
  EXPECT_FALSE(s.beginFreeSpin);
  EXPECT_TRUE(s.addFreeSpinCount);
  EXPECT_EQ(s.PaySelectCount, 2);
  // The spin that brings the count to 0 is itself still a free spin; only the one after it is
  // normal.
  for (int left = 10; left >= 0; --left) {
    s = Spin({7, 13, 3, 9, 1});
    EXPECT_EQ(s.spinState, SPIN_STATE::FREE_SPIN);
    EXPECT_EQ(s.totalFreeSpins, left);
  }
  // The series total outlasts the last free spin so that it can be shown, and goes back to 0 with
  // the next normal spin.
  EXPECT_GT(s.totalFreeSpinPayCount, 0);
  s = Spin({7, 13, 3, 9, 1});
  EXPECT_EQ(s.spinState, SPIN_STATE::NORMAL);
  EXPECT_EQ(s.totalFreeSpins, 0);
  EXPECT_DOUBLE_EQ(s.totalFreeSpinPayCount, 0);
}

TEST_F(PaySpin, SnapshotsDoNotChangeWhenLaterSpinsRun) {
  // The first spin wins 500 and the later one nothing, so their line records and winning lists
  // differ.
  const auto first = Spin({10, 10, 10, 10, 10});
  const auto copy = first;
  Spin({7, 13, 3, 9, 1});
  EXPECT_EQ(first, copy);
}

TEST_F(PaySpin, DebugStopsReplaceBothStopDraws) {
  // The debug stops win over the forced ones, yet the draws are still taken, since Spin expects
  // none to be left pending.
  pay_.SetDebugState({true, {10, 10, 10, 10, 10}});
  const auto s = Spin({7, 13, 3, 9, 1});
  EXPECT_EQ(s.reelStopPos, (Stops{10, 10, 10, 10, 10}));
  EXPECT_EQ(s.restart_reelStopPos, (Stops{10, 10, 10, 10, 10}));
}

TEST_F(PaySpin, NormalSpinClearsTheRoulettePicks) {
  // Marks slot 3 in the save directly, as a pick from an earlier session would be.
  save_.SaveFreeSpinBonusState(3);
  Spin({7, 13, 3, 9, 1});
  EXPECT_FALSE(save_.LoadFreeSpinBonusState(3));
  // Picks marked by shots after a normal spin go at the next normal spin too.
  for (std::uint32_t slot : {2u, 9u}) {
    draws_.Push(LOT_TABLE_LIST::L_D_12_1, slot);
    pay_.LotteryFreeSpinRouletteOnce(0);
  }
  ASSERT_TRUE(save_.LoadFreeSpinBonusState(2));
  Spin({7, 13, 3, 9, 1});
  EXPECT_FALSE(save_.LoadFreeSpinBonusState(2));
  EXPECT_FALSE(save_.LoadFreeSpinBonusState(9));
}

TEST_F(PaySpin, RouletteCycleOfFifteenNeverRepeatsASlot) {
  // Uses its own lottery with fair draws on the shared save, because forced slots would prove
  // nothing about repeats.
  LotteryPay pay(save_, LotteryPay::Lot(7u));
  std::set<int> slots;
  double sum = 0;
  for (int shot = 0; shot < 15; ++shot) {
    pay.LotteryFreeSpinRouletteOnce(shot);
    const int slot = pay.State().IdxAcquisition;
    EXPECT_TRUE(slots.insert(slot).second) << "slot " << slot << " repeated";
    sum += CommonConstant::freeSpinBonusTable[slot];
  }
  // 3800 is the sum of all fifteen roulette prizes, so reaching it means that each slot was paid
  // once.
  EXPECT_DOUBLE_EQ(sum, 3800);
  EXPECT_DOUBLE_EQ(pay.State().temporaryFreeSpinBonusPay, 3800);
  EXPECT_DOUBLE_EQ(save_.LoadCurrentFreeSpinBonusPay(), 3800);
  // The fifteenth pick completes the cycle and clears the marks, while the prize sum stays.
  for (int slot = 0; slot < 15; ++slot) EXPECT_FALSE(save_.LoadFreeSpinBonusState(slot));
}

TEST_F(PaySpin, RouletteSurvivesSavedPicksThatMarkEverySlot) {
  for (int slot = 0; slot < 15; ++slot) save_.SaveFreeSpinBonusState(slot);
  // With every slot marked, drawing again until an unmarked one came up could not end. Only slot 4
  // is queued and a further draw would give 0, so getting 4 shows that the first draw was
  // accepted.
  draws_.Push(LOT_TABLE_LIST::L_D_12_1, 4);
  pay_.LotteryFreeSpinRouletteOnce(0);
  EXPECT_EQ(pay_.State().IdxAcquisition, 4);
  EXPECT_TRUE(save_.LoadFreeSpinBonusState(4));
}

TEST_F(PaySpin, JackpotDraw) {
  const int outcomes[] = {3, 2, 1, 0};
  for (int o : outcomes) {
    draws_.Push(LOT_TABLE_LIST::L_D_13_1, static_cast<std::uint32_t>(o));
    pay_.LotteryFreeSpinChanceGame();
    // The outcome is stored unchanged and matches the values of JACKPOT_TYPE, from 0 for none to 3
    // for GIGA.
    EXPECT_EQ(pay_.State().FreeSpinChanceGame, o);
  }
}

}  // namespace
}  // namespace tomira

namespace tomira {
namespace {

// The line rules written as plainly as possible, one line at a time: the
// oracle for the lane-parallel evaluation.
LotteryPay::PayDats ReferenceLine(const LotteryPay::Window& w, int line) {
  // Follows two chains from reel 1 at once, one of the same symbol and one of its bar or seven
  // group, and keeps the better paid. Each ends at the first cell that does not fit, and a WILD
  // extends both.
  LotteryPay::PayDats out;
  std::array<int, 5> cells{};
  for (int k = 0; k < 5; ++k) cells[k] = w[CommonConstant::lineTable[line][k]][k];
  const int base = cells[0];
  const int group = CommonConstant::CompoundGroupOf(static_cast<SYMBOL_TYPE>(base));
  std::array<int, 5> sameList{base, -1, -1, -1, -1}, groupList{base, -1, -1, -1, -1};
  int sameCount = 0, sameWild = 0, groupCount = 0, groupWild = 0;
  // Blanks and bonus cells have group -1, so their group chain starts closed and the pay table is
  // not indexed with -1 below.
  bool sameOpen = true, groupOpen = group >= 0;
  for (int k = 1; k < 5; ++k) {
    const int cell = cells[k];
    const bool wild = cell == static_cast<int>(SYMBOL_TYPE::WILD);
    if (sameOpen) {
      // Blanks and bonus cells form chains as well: these pay 0, but their counts and lists still
      // belong in the record.
      if (cell == base || wild) {
        ++sameCount;
        sameWild += wild;
        sameList[k] = cell;
      } else {
        sameOpen = false;
      }
    }
    if (groupOpen) {
      if (wild || CommonConstant::CompoundGroupOf(static_cast<SYMBOL_TYPE>(cell)) == group) {
        ++groupCount;
        groupWild += wild;
        groupList[k] = cell;
      } else {
        groupOpen = false;
      }
    }
  }
  double samePay = CommonConstant::payTable[base][sameCount];
  // The factor grows by 2 per wild instead of doubling: one wild gives 2, two give 4, three give
  // 6. Three can occur only in the arbitrary windows, as the strips have wilds on two reels.
  if (sameWild) samePay *= 2.0 * sameWild;
  double groupPay = group >= 0 ? CommonConstant::compoundPayTable[group][groupCount] : 0.0;
  if (groupWild) groupPay *= 2.0 * groupWild;
  // Strictly greater, so a tie, including 0 against 0, keeps the same-symbol chain.
  const bool compound = groupPay > samePay;
  out.payCount = compound ? groupPay : samePay;
  out.zgr = base;
  out.zgrList = compound ? groupList : sameList;
  out.zgrCount = compound ? groupCount : sameCount;
  out.wildZgrCount = compound ? groupWild : sameWild;
  out.isCompound = compound;
  out.lineIdx = line;
  out.linesAllZgr = cells;
  return out;
}

// FindMatch reads the cell counts from the strips at the stops; CountZgr
// counts them in the window. They must agree on every stop of every reel.
TEST(LineEvaluation, CountsAtStopsMatchTheWindowCounts) {
  for (int stop = 0; stop < 22; ++stop) {
    // The shift offsets each reel from the one before, so the reels stop at different cells. For a
    // given shift the outer loop still takes every reel through all 22 stops.
    for (int shift = 0; shift < 22; shift += 5) {
      const LotteryPay::Stops stops{stop, (stop + shift) % 22, (stop + 2 * shift) % 22, (stop + 3 * shift) % 22,
                                    (stop + 4 * shift) % 22};
      LotteryPay::LotteryPayState matched, counted;
      LotteryPay::Window w{};
      LotteryPay::FindMatch(matched, stops, w);
      LotteryPay::CountZgr(counted, w);
      EXPECT_EQ(matched.BonusCount, counted.BonusCount);
      EXPECT_EQ(matched.bnsCountInReel, counted.bnsCountInReel);
      EXPECT_EQ(matched.WildCount, counted.WildCount);
      EXPECT_EQ(matched.wildCountInReel, counted.wildCountInReel);
    }
  }
}

TEST(LineEvaluation, MatchesThePlainRulesOnRealAndArbitraryWindows) {
  Xoshiro256 rng(99);
  for (int trial = 0; trial < 40000; ++trial) {
    LotteryPay::Window w{};
    if (trial % 2 == 0) {
      LotteryPay::Stops stops{};
      for (int& s : stops) s = static_cast<int>(rng.Below(22));
      LotteryPay::SetTemporaryReelZgr(stops, w);
    } else {
      // Any symbol anywhere, wilds on every reel but the first included.
      for (auto& row : w) {
        // Below(10) gives 0 to 9, which is each symbol except MAX.
        for (int& cell : row) cell = static_cast<int>(rng.Below(10));
      }
      // A chain takes its symbol from reel 1 and the first strip has no WILD, so one drawn there
      // (6) becomes RED_SEVEN (4).
      for (auto& row : w) row[0] = row[0] == 6 ? 4 : row[0];
    }
    std::array<LotteryPay::PayDats, 30> lines{};
    LotteryPay::FindValidLine(w, lines);
    for (int line = 0; line < 30; ++line) {
      ASSERT_EQ(lines[line], ReferenceLine(w, line)) << "trial " << trial << " line " << line;
    }
  }
}

// Without line records a lottery draws and pays exactly as with them, spin
// for spin through series, shots and jackpots; only the records stay reset.
TEST(LineRecords, OffChangesNothingButTheRecords) {
  // Each lottery has its own store, so the picks and prize sums saved by one cannot hide a
  // difference in the other.
  platform::MemorySettingsStore storeA, storeB;
  SaveManager saveA(storeA), saveB(storeB);
  LotteryPay with(saveA, LotteryPay::Lot(std::uint64_t{31})), without(saveB, LotteryPay::Lot(std::uint64_t{31}));
  without.SetLineRecords(false);
  int series = 0;
  for (int spin = 0; spin < 20000; ++spin) {
    with.ActRollStartLot();
    without.ActRollStartLot();
    // Both lotteries follow the branches of the first. With equal seeds they must agree, and one
    // extra draw in either would show in the spins after it.
    if (with.State().addFreeSpinCount) {
      ++series;
      for (int shot = 0; shot < with.State().PaySelectCount; ++shot) {
        with.LotteryFreeSpinRouletteOnce(shot);
        without.LotteryFreeSpinRouletteOnce(shot);
      }
    }
    // The jackpot is drawn once per series, after its last free spin.
    if (with.State().spinState == SPIN_STATE::FREE_SPIN && with.State().totalFreeSpins == 0) {
      with.LotteryFreeSpinChanceGame();
      without.LotteryFreeSpinChanceGame();
    }
    LotteryPay::LotteryPayState expected = with.GetPayState();
    // Blanking the records and the winning list in the copy leaves the other fields, which must
    // all be equal.
    expected.payDats.fill(LotteryPay::PayDats{});
    expected.payDatList.clear();
    ASSERT_EQ(without.GetPayState(), expected) << "spin " << spin;
    ASSERT_EQ(without.WinJudgeZgr(), with.WinJudgeZgr()) << "spin " << spin;
  }
  // Guards against a run that hardly reached the bonus branches; retriggers count here too.
  EXPECT_GT(series, 20);
  EXPECT_EQ(saveB.LoadCurrentFreeSpinBonusPay(), saveA.LoadCurrentFreeSpinBonusPay());
}

// LinePay settles most lines from the first three reels: it must give the
// sum of FindMatch's line pays for every set of three first stops, with
// every fourth stop and fifth stops that vary with them.
TEST(LineRecords, LinePayIsTheSumOfTheLineRecords) {
  for (int s0 = 0; s0 < 22; ++s0) {
    for (int s1 = 0; s1 < 22; ++s1) {
      for (int s2 = 0; s2 < 22; ++s2) {
        for (int s3 = 0; s3 < 22; ++s3) {
          // Since 7 and 22 share no factor, the fifth stop passes through all 22 positions while
          // s3 does, without a fifth loop. That leaves 22^4 = 234256 sets of stops.
          const LotteryPay::Stops stops{s0, s1, s2, s3, (s3 * 7 + s0 + s2) % 22};
          LotteryPay::LotteryPayState state;
          LotteryPay::Window w{};
          LotteryPay::FindMatch(state, stops, w);
          double sum = 0.0;
          for (const auto& line : state.payDats) sum += line.payCount;
          // Exact comparison is sound because line pays are small whole numbers, which doubles add
          // without rounding.
          ASSERT_EQ(LotteryPay::LinePay(stops), sum) << s0 << " " << s1 << " " << s2 << " " << s3;
        }
      }
    }
  }
  // Stops run from 0 to 21, so 22 is out of range and the whole set pays 0.
  EXPECT_EQ(LotteryPay::LinePay({0, 0, 0, 0, 22}), 0);
}

// FindMatch on real stops reads the lines from per-stop tables instead of
// the window: every record and the winning list must still follow the
// plain rules.
TEST(LineEvaluation, StopsMatchThePlainRulesAndTheWinningList) {
  Xoshiro256 rng(5);
  for (int trial = 0; trial < 20000; ++trial) {
    LotteryPay::Stops stops{};
    for (int& s : stops) s = static_cast<int>(rng.Below(22));
    // The first 22 trials stop all reels at the same cell, which covers the full rows of equal
    // symbols that random stops seldom produce.
    if (trial < 22) stops.fill(trial);
    LotteryPay::LotteryPayState matched;
    LotteryPay::Window w{};
    LotteryPay::FindMatch(matched, stops, w);
    LotteryPay::Window expectedWindow{};
    LotteryPay::SetTemporaryReelZgr(stops, expectedWindow);
    ASSERT_EQ(w, expectedWindow);
    LotteryPay::LotteryPayState listed;
    for (int line = 0; line < 30; ++line) {
      listed.payDats[line] = ReferenceLine(w, line);
      ASSERT_EQ(matched.payDats[line], listed.payDats[line]) << "trial " << trial << " line " << line;
    }
    // The expected list is built from the reference records, so a wrong record or a wrong choice
    // of winning lines in FindMatch shows up.
    LotteryPay::CreatePayDatList(listed);
    ASSERT_EQ(matched.payDatList, listed.payDatList) << "trial " << trial;
  }
}

}  // namespace
}  // namespace tomira
