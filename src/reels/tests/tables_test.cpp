// The data tables: their shapes, counts and sums, and rows checked by hand.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "reels/act_tables.hpp"
#include "reels/lights_event_table.hpp"
#include "reels/reel_act_parms.hpp"
#include "reels/stop_interval_table.hpp"

namespace tomira::reels {
namespace {

using B = REEL_ACT_BLOCK;
using L = ANIMATION_EVENT_LIST;

// Counts how many reels a switch array takes over. It does not tell which ones, so two arrays of
// equal count look the same to the tests that use it.
int Overwrites(const SwitchArray& a) {
  return static_cast<int>(std::count(a.begin(), a.end(), REEL_ACT_SWITCH_TYPE::OVERWRITE));
}

// Totals over the whole table catch a lost, doubled or mistyped row that the hand-picked rows
// below would miss. A deliberate change to a row means working out the totals again.
TEST(ReelActParms, CountsAndSums) {
  ASSERT_EQ(ReelActParam.size(), 149u);
  float speedSum = 0.0f;
  int overwrites = 0;
  std::map<REEL_STOP_TYPE, int> stopTypes;
  int lastStop = 0;
  int withLimit = 0;
  for (const REEL_ACT_PARMS& p : ReelActParam) {
    // Speeds are signed and reversed reels lower the sum: REVERSE_NORMAL_ROTATE_STOP adds 350 -
    // 350 + 350 - 350 + 350 = 350.
    speedSum += std::accumulate(p.reelSpeedTable.begin(), p.reelSpeedTable.end(), 0.0f);
    overwrites += Overwrites(p.reelActSwitchTable);
    stopTypes[p.reelStopType] += 1;
    lastStop += p.stopScenarioTable == STOP_SCENARIO::LAST_STOP ? 1 : 0;
    // Looks at the first reel only, so a limit that left reel 1 unspecified would not be counted.
    withLimit += p.komaMoveLowerLimit[0] != UNSPECIFIED_MOVE ? 1 : 0;
  }
  EXPECT_FLOAT_EQ(speedSum, 103960.0f);
  EXPECT_EQ(overwrites, 359);
  // Indexing the map gives 0 for a type that no row has, so a missing type fails as a wrong count.
  // The four types listed make 141 of the 149 rows.
  EXPECT_EQ(stopTypes[REEL_STOP_TYPE::NORMAL], 122);
  EXPECT_EQ(stopTypes[REEL_STOP_TYPE::TWO_SECOND_FROM_EXECUTION], 10);
  EXPECT_EQ(stopTypes[REEL_STOP_TYPE::ONE_SECOND_FROM_EXECUTION], 6);
  EXPECT_EQ(stopTypes[REEL_STOP_TYPE::SIMULTANEOUS], 3);
  EXPECT_EQ(lastStop, 133);
  EXPECT_EQ(withLimit, 10);
}

TEST(ReelActParms, RowsAsWritten) {
  struct Row {
    B block;
    std::array<float, 5> speeds;
    int overwrites;
    REEL_STOP_TYPE type;
  };
  // NONE and WAIT_05SEC have the same zero speeds and differ only in the switches: NONE takes over
  // all five reels, WAIT_05SEC none. Speeds alone therefore do not describe a block.
  const Row rows[] = {
      {B::NONE, {0, 0, 0, 0, 0}, 5, REEL_STOP_TYPE::NORMAL},
      {B::NORMAL_STOP_1_2_4_5, {350, 350, 0, 350, 350}, 4, REEL_STOP_TYPE::NORMAL},
      {B::SLOW_SPEED_SIMULTANEOUS_1_2_3_HOSEI, {150, 500, 500, 0, 0}, 3, REEL_STOP_TYPE::NORMAL},
      {B::WAIT_05SEC, {0, 0, 0, 0, 0}, 0, REEL_STOP_TYPE::NORMAL},
      {B::HIGHSPEED_ROTATE_KOMA_OKURI_4_LONG, {0, 0, 0, 900, 0}, 1, REEL_STOP_TYPE::NORMAL},
      {B::FUKKATSU_STOP_ROTATE_REVERSE_2, {0, -350, 0, 0, 0}, 1, REEL_STOP_TYPE::NORMAL},
      {B::REVERSE_NORMAL_ROTATE_STOP, {350, -350, 350, -350, 350}, 5, REEL_STOP_TYPE::NORMAL_REVERSE_ROT},
      {B::SISIMAISTOP_2_4, {0, 900, 0, 900, 0}, 2, REEL_STOP_TYPE::SHISHIMAI_2_4},
      {B::SKIP_REEL_STOP, {1500, 1500, 1500, 1500, 1500}, 5, REEL_STOP_TYPE::NORMAL},
  };
  for (const Row& row : rows) {
    const REEL_ACT_PARMS& p = ParmsOf(row.block);
    // Exact float comparison works here because both sides come from written constants, not from
    // arithmetic.
    EXPECT_EQ(p.reelSpeedTable, row.speeds) << ToString(row.block);
    EXPECT_EQ(Overwrites(p.reelActSwitchTable), row.overwrites) << ToString(row.block);
    EXPECT_EQ(p.reelStopType, row.type) << ToString(row.block);
  }
  EXPECT_EQ(ParmsOf(B::NORMAL_PROVISIONAL_21KOMA_STOP_3).stopScenarioTable, STOP_SCENARIO::PROVISIONAL_21KOMA_STOP_3);
  EXPECT_EQ(ParmsOf(B::ALL_BLACKOUT_SLOW_ZENKAITEN).komaMoveLowerLimit, KomaMoveLimit::MOVE2ROT_ALL);
  EXPECT_EQ(ParmsOf(B::SKIP_REEL_STOP).reelActSwitchTable, ReelActSwitch::OVERWRITE_ALL);
  EXPECT_STREQ(ToString(B::SKIP_REEL_STOP), "SKIP_REEL_STOP");
  // 148 is the last index of the 149 rows. Blocks index ReelActParam by their number, so the enum
  // and the table must keep the same order.
  EXPECT_EQ(static_cast<int>(B::SKIP_REEL_STOP), 148);
}

TEST(ReelActParms, NamedArrays) {
  const SwitchArray switches[] = {
      ReelActSwitch::OVERWRITE_ALL,     ReelActSwitch::CONTINUE_ALL,      ReelActSwitch::OVERWRITE_1,
      ReelActSwitch::OVERWRITE_2,       ReelActSwitch::OVERWRITE_3,       ReelActSwitch::OVERWRITE_4,
      ReelActSwitch::OVERWRITE_5,       ReelActSwitch::OVERWRITE_1_2,     ReelActSwitch::OVERWRITE_1_2_3,
      ReelActSwitch::OVERWRITE_1_2_3_4, ReelActSwitch::OVERWRITE_1_2_4_5, ReelActSwitch::OVERWRITE_1_2_3_5,
      ReelActSwitch::OVERWRITE_4_5,     ReelActSwitch::OVERWRITE_1_5,     ReelActSwitch::OVERWRITE_1_3_5,
      ReelActSwitch::OVERWRITE_2_4,
  };
  // Matched to the switches above by position only; a new array needs its count at the same place.
  const int expected[] = {5, 0, 1, 1, 1, 1, 1, 2, 3, 4, 4, 4, 2, 2, 3, 2};
  for (std::size_t i = 0; i < std::size(switches); ++i) EXPECT_EQ(Overwrites(switches[i]), expected[i]) << i;
  const LimitArray limits[] = {KomaMoveLimit::ALL_UNSPECIFIED_MOVE, KomaMoveLimit::MOVEKOMA4_ALL,
                               KomaMoveLimit::MOVEKOMA5_ALL,        KomaMoveLimit::MOVEKOMA8_ALL,
                               KomaMoveLimit::MOVEKOMA5_1_2_3,      KomaMoveLimit::MOVE1ROT_ALL,
                               KomaMoveLimit::MOVE2ROT_ALL};
  // An unspecified reel counts as -1, so five of them give -5, and MOVEKOMA5_1_2_3 gives 5 + 5 + 5
  // - 1 - 1 = 13. One full turn is 22 cells, hence 5 x 22 = 110 and 5 x 44 = 220.
  const int sums[] = {-5, 20, 25, 40, 13, 110, 220};
  for (std::size_t i = 0; i < std::size(limits); ++i) {
    EXPECT_EQ(std::accumulate(limits[i].begin(), limits[i].end(), 0), sums[i]) << i;
  }
}

TEST(StopIntervalTable, RowsAndUnusedZeros) {
  // One sum per stop type, in enum order. The loop indexes this array up to kReelStopTypeCount, so
  // a new type needs a new sum here.
  const float sums[] = {20.0f, 11.0f, 11.0f, 18.4f, 2.4f, 1.0f, 5.4f, 8.0f, 3.5f, 5.0f, 10.0f, 25.0f, 30.0f};
  for (int t = 0; t < kReelStopTypeCount; ++t) {
    const auto& row = STOP_INTERVAL_TABLE[static_cast<std::size_t>(t)];
    EXPECT_NEAR(std::accumulate(row.begin(), row.end(), 0.0f), sums[t], 1e-4) << t;
  }
  // A 0 entry belongs to a reel that no block of its stop type takes over.
  for (int b = 0; b < kReelActBlockCount; ++b) {
    const REEL_ACT_PARMS& p = ReelActParam[static_cast<std::size_t>(b)];
    for (int r = 0; r < REEL_NUM; ++r) {
      // Reels that the block leaves alone need no interval from its stop type.
      if (p.reelActSwitchTable[static_cast<std::size_t>(r)] != REEL_ACT_SWITCH_TYPE::OVERWRITE) continue;
      // A reel taken over at speed 0 does not turn, so a 0 interval is allowed for it. NONE, for
      // example, takes over all five reels this way.
      if (p.reelSpeedTable[static_cast<std::size_t>(r)] == 0.0f) continue;
      // Uses the block's stop type as the row and the reel as the column. The message adds 1
      // because reels are numbered from 1 in names and texts.
      EXPECT_GT(STOP_INTERVAL_TABLE[static_cast<std::size_t>(p.reelStopType)][static_cast<std::size_t>(r)], 0.0f)
          << ToString(static_cast<B>(b)) << " reel " << r + 1;
    }
  }
}

// Adds up the entries of all rows. The parameter is auto so that one function serves the tables
// whatever their container type.
std::size_t Entries(const auto& table) {
  std::size_t n = 0;
  for (const ActTable& t : table) n += t.size();
  return n;
}

TEST(ActTables, CountsAndEndings) {
  EXPECT_EQ(ZENZENHAN_REEL_ACT_TBL().size(), 7u);
  EXPECT_EQ(ZENHANKOUHAN_REEL_ACT_TBL().size(), 5u);
  EXPECT_EQ(ZENHAN_REEL_ACT_TBL().size(), 16u);
  EXPECT_EQ(KOUHAN_REEL_ACT_TBL().size(), 59u);
  EXPECT_EQ(Entries(ZENZENHAN_REEL_ACT_TBL()), 7u);
  EXPECT_EQ(Entries(ZENHANKOUHAN_REEL_ACT_TBL()), 13u);
  EXPECT_EQ(Entries(ZENHAN_REEL_ACT_TBL()), 29u);
  EXPECT_EQ(Entries(KOUHAN_REEL_ACT_TBL()), 334u);
  // Starts at 1 because row 0 is not held to this rule. back() needs a row with entries, so an
  // empty row here would be undefined behaviour, not a plain failure.
  for (std::size_t k = 1; k < KOUHAN_REEL_ACT_TBL().size(); ++k) {
    EXPECT_EQ(KOUHAN_REEL_ACT_TBL()[k].back().rab, B::FORCE_CHANGE_HIGHLIGHT_LINE) << k;
  }
  for (std::size_t k = 1; k < ZENHANKOUHAN_REEL_ACT_TBL().size(); ++k) {
    EXPECT_EQ(ZENHANKOUHAN_REEL_ACT_TBL()[k].back().rab, B::FORCE_CHANGE_HIGHLIGHT_LINE) << k;
  }
  const ActTable& hs8 = KOUHAN_REEL_ACT_TBL()[static_cast<std::size_t>(KOUHAN_REEL_ACT_TABLE_KIND::HIGHSPEED_KOMA_8)];
  // Stops the test on a wrong size, as entries 2 and 4 are read next.
  ASSERT_EQ(hs8.size(), 6u);
  EXPECT_EQ(hs8[2].rab, B::HIGHSPEED_ROTATE_KOMA_OKURI_4_SHORT);
  EXPECT_EQ(hs8[4].rab, B::HIGHSPEED_ROTATE_KOMA_OKURI_5_LONG);
  EXPECT_EQ(hs8[4].animationType, L::REEL5_HS_KOMA_FINISH);
}

// A wait of 0 or more is a time and goes into one sum; a negative wait is a code from LampWait and
// is counted by value. The four codes checked make 186 of the 262 rows.
TEST(LampEvents, CountsAndSums) {
  ASSERT_EQ(LightsEventProp.size(), 262u);
  // Float keys are fine here because the codes are the same constants on both sides, never
  // computed.
  std::map<float, int> codes;
  float timed = 0.0f;
  for (const LIGHTS_EVENT_PROPERTY& p : LightsEventProp) {
    if (p.execWait >= 0.0f) timed += p.execWait;
    else codes[p.execWait] += 1;
    EXPECT_GE(static_cast<int>(p.animPat), 0);
    // Each pattern must lie in 0 to 237, the range of the pattern enum.
    EXPECT_LT(static_cast<int>(p.animPat), kAnimationPatternCount);
  }
  EXPECT_NEAR(timed, 57.0f, 1e-3);
  EXPECT_EQ(codes[LampWait::BlockAwake], 97);
  EXPECT_EQ(codes[LampWait::BlockFinish], 53);
  EXPECT_EQ(codes[LampWait::InitStopHighSpeedKomaOkuri], 26);
  EXPECT_EQ(codes[LampWait::FinalStopHighSpeedKomaOkuri], 10);
  EXPECT_EQ(kAnimationPatternCount, 238);
  EXPECT_STREQ(ToString(ANIMATION_PATTERN::R5_ZGR_NORMAL_WILD_HIGHLIGHT), "R5_ZGR_NORMAL_WILD_HIGHLIGHT");
  EXPECT_EQ(LightsEventProp[203].animPat, ANIMATION_PATTERN::REEL_GAWA_RBW_ON_NML);
  EXPECT_FLOAT_EQ(LightsEventProp[203].execWait, 2.0f);
  // The odd spelling is part of the name: ToString must return the enumerator letter for letter.
  EXPECT_STREQ(ToString(ANIMATION_EVENT_TYPE::R4_WILD_HIGHLIGHT_SISIMAIFINSIHED), "R4_WILD_HIGHLIGHT_SISIMAIFINSIHED");
  // 261 is the last index of the 262 rows, so the event enum and the table end together.
  EXPECT_EQ(static_cast<int>(ANIMATION_EVENT_TYPE::R4_WILD_HIGHLIGHT_SISIMAIFINSIHED), 261);
}

TEST(LampEvents, NamedLists) {
  std::size_t values = 0;
  for (int l = 0; l < kAnimationEventListCount; ++l) values += EventList(static_cast<L>(l)).size();
  EXPECT_EQ(kAnimationEventListCount, 74);
  // The total over all 74 lists shows an event added to or dropped from a list that has no check
  // of its own.
  EXPECT_EQ(values, 700u);
  const auto shake3 = EventList(L::REEL3_SAISIDOU_SHAKE);
  // Compared position by position, so the order of the events counts as well as their numbers.
  const std::vector<int> expected{1, 61, 62, 53, 64, 65};
  // The loop below indexes shake3 by the expected size, so a shorter list must stop the test here.
  ASSERT_EQ(shake3.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(static_cast<int>(shake3[i]), expected[i]);
  EXPECT_TRUE(EventList(L::NONE_ANIMATION).empty());
  EXPECT_EQ(EventList(L::REEL3_ROT_NML).size(), EventList(L::REEL3_ROT).size() + 1);
}

}  // namespace
}  // namespace tomira::reels
