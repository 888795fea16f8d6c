// The presentation lottery: the stop-kind ladder, the flow for normal, free
// and forced spins, and the staging variants, on windows chosen by their
// stops.
#include <gmock/gmock.h>

#include <string>

#include "outcome/lottery_product.hpp"
#include "presentation_fixture.hpp"

namespace tomira::testing {
namespace {

using K = ZENKOUHAN_KOUHAN_ENSHUTU_KIND;
using KA = KOUHAN_REEL_ACT_TABLE_KIND;
using ZA = ZENHAN_REEL_ACT_TABLE_KIND;
using ZK = ZENHANKOUHAN_REEL_ACT_TABLE_KIND;
using ZZ = ZENZENHAN_REEL_ACT_TABLE_KIND;
using Stops = LotteryPay::Stops;

// Joins the stops with commas for failure messages. The separator depends on whether the text is
// still empty, so no comma leads it: {19, 19, 18, 0, 0} becomes "19,19,18,0,0".
std::string Name(const Stops& s) {
  std::string out;
  for (int c : s) out += (out.empty() ? "" : ",") + std::to_string(c);
  return out;
}

// MAX marks a stop kind that has not been classified, because 0 is a real kind on every ladder.
// The plain integer KouhanStopPattern has no such marker: it starts at 0, which is also the value
// of the strongest normal kind.
TEST(LotteryProductState, NewRecordHasStopKindsAtMaxAndEverythingElseZero) {
  const LotteryProduct::LotteryProductState s;
  EXPECT_EQ(s._normalKouhanStopPattern, NORMAL_KOUHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._freespinKouhanStopPattern, FREESPIN_KOUHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._normalZenhanStopPattern, NORMAL_ZENHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._freeSpinZenhanStopPattern, FREESPIN_ZENHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._normalReelStartStopPattern, NORMAL_REEL_START_STOP_KIND::MAX);
  EXPECT_EQ(s._freeSpinReelStartStopPattern, FREESPIN_REEL_START_STOP_KIND::MAX);
  EXPECT_EQ(s.KouhanStopPattern, 0);
  EXPECT_EQ(s.kariStopIdx, (Stops{0, 0, 0, 0, 0}));
  EXPECT_EQ(s.kouhanReelAct, KA::NONE);
  EXPECT_EQ(s.zenhanReelAct, ZA::NONE);
  EXPECT_EQ(s._productPattern, K::NORMAL);
}

// The parameter tables below hold kinds as plain integers and cast stagings to table columns, so a
// shifted enumerator would change their meaning without a compile error. Names count from one and
// values from zero: STOP_KIND_62 has value 61, one below MAX.
TEST(LotteryProductKinds, EnumerationsHaveTheirCountsAndNames) {
  EXPECT_EQ(static_cast<int>(NORMAL_KOUHAN_STOP_KIND::MAX), 62);
  EXPECT_EQ(static_cast<int>(FREESPIN_KOUHAN_STOP_KIND::MAX), 25);
  // The first-half ladder has two bands. Values 0 to 7 come before STOP_KIND_150, and the names
  // from STOP_KIND_150 on continue at 8, so STOP_KIND_159 is 17 and MAX is 18.
  EXPECT_EQ(static_cast<int>(NORMAL_ZENHAN_STOP_KIND::STOP_KIND_150), 8);
  EXPECT_EQ(static_cast<int>(NORMAL_ZENHAN_STOP_KIND::MAX), 18);
  EXPECT_EQ(static_cast<int>(HANABI_PAT::NIAG), 6);
  EXPECT_STREQ(ToString(NORMAL_KOUHAN_STOP_KIND::STOP_KIND_62), "STOP_KIND_62");
  EXPECT_STREQ(ToString(FREESPIN_KOUHAN_STOP_KIND::STOP_KIND_325), "STOP_KIND_325");
  EXPECT_STREQ(ToString(NORMAL_ZENHAN_STOP_KIND::STOP_KIND_150), "STOP_KIND_150");
  EXPECT_STREQ(ToString(FREESPIN_REEL_START_STOP_KIND::DEME_KIND_606), "DEME_KIND_606");
  EXPECT_STREQ(ToString(REEL_AORI_TYPE::REEL_3_4_5), "REEL_3_4_5");
  EXPECT_STREQ(ToString(NORMAL_KOUHAN_STOP_KIND::MAX), "MAX");
}

// ---- classification ---------------------------------------------------------

struct KindCase {
  Stops stops;
  // Zero-based, so 0 means STOP_KIND_01 and 61 means STOP_KIND_62.
  int kouhan;     // NORMAL_KOUHAN_STOP_KIND
  // Zero-based as well: 0 is DEME_KIND_501 and 9 is DEME_KIND_510.
  int reelStart;  // NORMAL_REEL_START_STOP_KIND
};

class NormalKinds : public PresentationTest, public ::testing::WithParamInterface<KindCase> {};

// No draw is scripted here, so only fields that follow from the window alone are compared. The
// first-half kind is left out because it also depends on the staging drawn; NormalFirstHalfKinds
// covers it with the staging forced.
TEST_P(NormalKinds, ClassifiesSecondHalfAndReelStart) {
  const KindCase& c = GetParam();
  const State s = StageAt(c.stops);
  EXPECT_EQ(static_cast<int>(s._normalKouhanStopPattern), c.kouhan) << ToString(s._normalKouhanStopPattern);
  // The integer field mirrors whichever second-half ladder was used, normal or free, so it must
  // agree with the typed field on each spin that is classified.
  EXPECT_EQ(s.KouhanStopPattern, c.kouhan);
  EXPECT_EQ(static_cast<int>(s._normalReelStartStopPattern), c.reelStart);
  EXPECT_EQ(s._reelStartProductPattern, REEL_START_ENSHUTU_KIND::HANABI_YOKOKU);
  // A normal spin must leave all three free-spin kinds at MAX, so that a reader can tell from the
  // record which set of ladders applied.
  EXPECT_EQ(s._freespinKouhanStopPattern, FREESPIN_KOUHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._freeSpinZenhanStopPattern, FREESPIN_ZENHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._freeSpinReelStartStopPattern, FREESPIN_REEL_START_STOP_KIND::MAX);
}

// In the bonus rows cell 19 counts as two bonus cells and 18 as one. {19, 19, 19, 18, 18} is
// 2+2+2+1+1 = 8 and gives kind 0, while {19, 19, 18, 0, 0} is 5 and gives kind 13. In these rows a
// total of 6 or more has reel start 0, a total of 5 has 1, and 3 or 4 has 4.
INSTANTIATE_TEST_SUITE_P(
    Ladder, NormalKinds,
    ::testing::Values(
        // Bonus cells: 8 or more over all reels with 3 on reels 1-2, then without reel 5.
        KindCase{{19, 19, 19, 18, 18}, 0, 0}, KindCase{{19, 19, 19, 19, 0}, 1, 0},
        KindCase{{18, 18, 19, 19, 19}, 2, 0}, KindCase{{19, 19, 18, 18, 18}, 4, 0},
        KindCase{{18, 18, 18, 18, 19}, 10, 0}, KindCase{{18, 18, 19, 19, 0}, 11, 0},
        KindCase{{18, 0, 18, 19, 19}, 12, 0}, KindCase{{19, 19, 18, 0, 0}, 13, 1},
        KindCase{{18, 18, 21, 18, 18}, 14, 1}, KindCase{{18, 18, 18, 18, 18}, 15, 1},
        KindCase{{18, 18, 18, 0, 19}, 16, 1}, KindCase{{0, 0, 19, 19, 18}, 17, 1},
        // Three or four bonus cells, by how far left they sit.
        KindCase{{19, 19, 0, 5, 5}, 18, 4}, KindCase{{19, 18, 5, 5, 5}, 19, 4},
        KindCase{{18, 0, 19, 3, 3}, 21, 4}, KindCase{{18, 0, 1, 19, 18}, 22, 4},
        KindCase{{18, 0, 0, 19, 3}, 23, 4},
        // Seven lines.
        KindCase{{10, 10, 10, 10, 10}, 24, 2}, KindCase{{10, 10, 10, 10, 4}, 25, 2},
        KindCase{{10, 10, 10, 10, 11}, 28, 5}, KindCase{{10, 10, 4, 10, 11}, 29, 5},
        KindCase{{10, 10, 10, 12, 11}, 32, 7}, KindCase{{10, 10, 4, 12, 11}, 33, 7},
        KindCase{{10, 10, 10, 11, 11}, 36, 7}, KindCase{{10, 4, 10, 0, 0}, 38, 7},
        // Same stops on 7 or 15, bars, mixed lines, nothing.
        KindCase{{15, 15, 15, 15, 15}, 40, 3}, KindCase{{14, 14, 14, 11, 11}, 48, 8},
        KindCase{{10, 10, 10, 10, 12}, 50, 2}, KindCase{{10, 12, 10, 11, 11}, 54, 7},
        KindCase{{6, 6, 6, 6, 6}, 56, 3}, KindCase{{0, 0, 0, 11, 11}, 60, 8},
        KindCase{{3, 0, 6, 11, 11}, 61, 9}),
    [](const ::testing::TestParamInfo<KindCase>& p) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name and needs each
      // name to be unique, so the stops are joined with underscores. The first case becomes
      // kind0_at_19_19_19_18_18.
      std::string name = "kind" + std::to_string(p.param.kouhan) + "_at";
      for (int c : p.param.stops) name += "_" + std::to_string(c);
      return name;
    });

TEST_F(PresentationTest, NothingOnTheWindowIsTheLastKindOfEveryLadder) {
  // The capture has to exist before the spin is staged, because the kind is logged during staging
  // and the last line of the test looks for it.
  platform::ScopedLogCapture log;
  const State s = StageAt({3, 0, 6, 11, 11});
  // Checks the premise of the test: the window pays nothing, so the last kinds are reached for
  // lack of any win and not through a small one.
  ASSERT_TRUE(PayAt({3, 0, 6, 11, 11}).payDatList.empty());
  EXPECT_EQ(s._normalKouhanStopPattern, NORMAL_KOUHAN_STOP_KIND::STOP_KIND_62);
  EXPECT_EQ(s._normalReelStartStopPattern, NORMAL_REEL_START_STOP_KIND::DEME_KIND_510);
  // STOP_KIND_62 never draws a staging with a first-half of its own.
  if (s._productPattern != K::SHOUTOU_YOKOKU && s._productPattern != K::GYAKUKAITEN_YOKOKU) {
    // Checked only when the drawn staging has a separate first half. SHOUTOU_YOKOKU and
    // GYAKUKAITEN_YOKOKU span both halves and leave this kind at MAX, as BothHalvesActs shows.
    EXPECT_EQ(s._normalZenhanStopPattern, NORMAL_ZENHAN_STOP_KIND::STOP_KIND_159);
  }
  EXPECT_TRUE(log.Contains("_stopPattern: STOP_KIND_62"));
}

struct FreeCase {
  Stops stops;
  int kouhan;  // FREESPIN_KOUHAN_STOP_KIND
  // One number serves two enumerations, because the free-spin first-half and reel-start ladders
  // give the same value at each window listed. 0 is STOP_KIND_201 in the first half, and 2 is
  // STOP_KIND_203.
  int ladder;  // first half and reel start
};

class FreeSpinKinds : public PresentationTest, public ::testing::WithParamInterface<FreeCase> {};

// The mirror image of the normal test: the three free-spin ladders are filled and the three normal
// ones must stay at MAX. KouhanStopPattern now carries the free-spin value, so the same integer
// means a different kind depending on the spin state.
TEST_P(FreeSpinKinds, UseBonusCellsOnly) {
  const FreeCase& c = GetParam();
  const State s = StageAt(c.stops, SPIN_STATE::FREE_SPIN);
  EXPECT_EQ(static_cast<int>(s._freespinKouhanStopPattern), c.kouhan) << Name(c.stops);
  EXPECT_EQ(s.KouhanStopPattern, c.kouhan);
  EXPECT_EQ(static_cast<int>(s._freeSpinZenhanStopPattern), c.ladder);
  EXPECT_EQ(static_cast<int>(s._freeSpinReelStartStopPattern), c.ladder);
  EXPECT_EQ(s._normalKouhanStopPattern, NORMAL_KOUHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._normalZenhanStopPattern, NORMAL_ZENHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._normalReelStartStopPattern, NORMAL_REEL_START_STOP_KIND::MAX);
}

// Kind 24 is the last of the 25 free-spin kinds, not the seven-line kind that has value 24 on the
// normal ladder. The other two ladders still split it: {18, 18, 0, 0, 0} gives 3, {18, 0, 0, 0, 0}
// gives 4 and a window without bonus cells gives 5.
INSTANTIATE_TEST_SUITE_P(
    Ladder, FreeSpinKinds,
    ::testing::Values(FreeCase{{19, 19, 19, 18, 18}, 0, 0}, FreeCase{{19, 19, 18, 0, 0}, 13, 0},
                      FreeCase{{19, 19, 0, 5, 5}, 18, 1}, FreeCase{{19, 18, 5, 5, 5}, 19, 2},
                      FreeCase{{18, 0, 0, 19, 3}, 23, 2}, FreeCase{{18, 18, 0, 0, 0}, 24, 3},
                      FreeCase{{18, 0, 0, 0, 0}, 24, 4},
                      // Line wins, even five sevens, are not looked at.
                      FreeCase{{10, 10, 10, 10, 10}, 24, 5}, FreeCase{{6, 6, 6, 6, 6}, 24, 5},
                      FreeCase{{3, 0, 6, 11, 11}, 24, 5}));

// ---- first half --------------------------------------------------------------

struct ZenhanCase {
  Stops stops;
  K staging;  // forced second-half staging
  // A position in the list of bets, not an amount. It matters only where the first-half kind is
  // decided by the pay ratio, so most rows leave it at 0.
  int betIndex;
  int zenhan;  // NORMAL_ZENHAN_STOP_KIND
};

class NormalFirstHalfKinds : public PresentationTest, public ::testing::WithParamInterface<ZenhanCase> {};

TEST_P(NormalFirstHalfKinds, FollowTheStagingAndTheOutcome) {
  const ZenhanCase& c = GetParam();
  // The bet must be saved before the window is staged, because both the pay and the total bet it
  // is divided by depend on it.
  save.SavePlayBetNum(c.betIndex);
  // The staging's enumerator value is also its column in the second-half table, so the cast names
  // the outcome to force.
  draws.Push(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(c.staging));
  const State s = StageAt(c.stops);
  // A staging with zero weight in the row of this kind cannot be forced. Stopping here keeps a
  // badly chosen row from being reported as a wrong first-half kind.
  ASSERT_EQ(s._productPattern, c.staging) << "staging not drawable at kind " << s.KouhanStopPattern;
  EXPECT_EQ(static_cast<int>(s._normalZenhanStopPattern), c.zenhan) << Name(c.stops);
}

// The same window lands in different bands depending on the staging: {19, 19, 18, 0, 0} gives 2
// under KOUSOKUAORI_ENSHUTU but 8 under FREEDOME_YOKOKU. With the staging fixed at NORMAL, the bet
// alone moves {14, 14, 14, 11, 11} from 12 to 14 to 17 as the bet index goes from 0 to 7 to 14.
INSTANTIATE_TEST_SUITE_P(
    Ladder, NormalFirstHalfKinds,
    ::testing::Values(
        // Teasing stagings announce the second-half kind's band.
        ZenhanCase{{19, 19, 19, 18, 18}, K::KOUSOKUAORI_ENSHUTU, 0, 0},
        ZenhanCase{{19, 19, 19, 18, 18}, K::CHUUOURAINBOW_ENSHUTU, 0, 0},
        ZenhanCase{{18, 18, 19, 19, 0}, K::KOUSOKUKAITENZENTEISI_ENSHUTU, 0, 1},
        ZenhanCase{{19, 19, 18, 0, 0}, K::KOUSOKUAORI_ENSHUTU, 0, 2},
        ZenhanCase{{19, 19, 0, 5, 5}, K::KOMAOKURI_YOKOKU, 0, 3},
        ZenhanCase{{10, 10, 10, 10, 10}, K::KOUSOKUKAITENZENTEISI_ENSHUTU, 0, 4},
        ZenhanCase{{10, 10, 10, 10, 11}, K::KOUSOKUKAITENZENTEISI_ENSHUTU, 0, 5},
        ZenhanCase{{10, 4, 10, 0, 0}, K::KOUSOKUAORI_ENSHUTU, 0, 6},
        // Other stagings: by the outcome.
        ZenhanCase{{19, 19, 18, 0, 0}, K::FREEDOME_YOKOKU, 0, 8},
        ZenhanCase{{10, 10, 10, 10, 10}, K::FREEDOME_YOKOKU, 0, 9},
        ZenhanCase{{10, 10, 10, 10, 11}, K::FREEDOME_YOKOKU, 0, 10},
        ZenhanCase{{18, 0, 1, 19, 18}, K::SLOWAORI_ENSHUTU, 0, 15},
        ZenhanCase{{18, 0, 0, 19, 3}, K::SLOWAORI_ENSHUTU, 0, 16},
        ZenhanCase{{3, 0, 6, 11, 11}, K::NORMAL, 0, 17},
        // The pay ratio divides line bets by the total bet in medals: a pay
        // of 10 is "three times the bet" at 0.01 a line, nothing at 4.0.
        ZenhanCase{{14, 14, 14, 11, 11}, K::NORMAL, 0, 12},
        ZenhanCase{{14, 14, 14, 11, 11}, K::NORMAL, 7, 14},
        ZenhanCase{{14, 14, 14, 11, 11}, K::NORMAL, 14, 17},
        ZenhanCase{{10, 4, 10, 0, 0}, K::FREEDOME_YOKOKU, 14, 13}));

// ---- second-half acts ----------------------------------------------------------

struct ActCase {
  Stops stops;
  K staging;
  LOT_TABLE_LIST subTable;  // the variant's own draw, or TABLE_MAX for none
  // The column to force in subTable. It is ignored when there is no variant table, so those rows
  // simply hold 0.
  std::uint32_t subOutcome;
  KA act;
};

class SecondHalfActs : public PresentationTest, public ::testing::WithParamInterface<ActCase> {};

// Forces the staging and, where there is one, the variant draw, then compares the resulting act.
// The act depends on three things in turn: the staging, the stop kind or window, and the variant
// outcome.
TEST_P(SecondHalfActs, ComeFromTheStagingAndItsVariant) {
  const ActCase& c = GetParam();
  draws.Push(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(c.staging));
  // Nothing is queued for a staging without a variant draw; an entry that no draw consumes would
  // fail the pending check below.
  if (c.subTable != LOT_TABLE_LIST::TABLE_MAX) draws.Push(c.subTable, c.subOutcome);
  platform::ScopedLogCapture log;
  const State s = StageAt(c.stops);
  ASSERT_EQ(s._productPattern, c.staging) << "staging not drawable at kind " << s.KouhanStopPattern;
  // Proves that the variant table was really consulted. Without this check a row could pass
  // because its act happened to come out right while the scripted variant draw stayed unused.
  EXPECT_EQ(draws.Pending(), 0u);
  EXPECT_EQ(s.kouhanReelAct, c.act) << ToString(s.kouhanReelAct) << " at kind " << s.KouhanStopPattern;
  // A staging or outcome without a case of its own writes the fallback line, so its absence shows
  // that the act was chosen on purpose and is not a default.
  EXPECT_FALSE(log.Contains(kNoCaseLog)) << log.Text();
}

// Shorthand for "no variant table" in the rows of this suite and of the first-half suite further
// down.
constexpr auto kNone = LOT_TABLE_LIST::TABLE_MAX;

// One staging maps to several acts: KOUSOKUAORI_ENSHUTU gives N_KOUSOKU_AORI_3, _2 and _1 at kinds
// 11, 12 and 36. Act numbers do not follow the draw either: outcomes 4, 5 and 6 of L_D_63_1 give
// HIGHSPEED_KOMA_7, _9 and _8, so an offset cannot replace the mapping. SHISHIMAIHENDOU with no
// cell 4 on reels 2 or 4 falls back to NORMAL_STOP.
INSTANTIATE_TEST_SUITE_P(
    Variants, SecondHalfActs,
    ::testing::Values(
        ActCase{{19, 19, 19, 18, 18}, K::ZENKAITEN_ENSHUTU, kNone, 0, KA::N_ZENKAITEN},
        ActCase{{19, 19, 19, 18, 18}, K::FREEDOME_YOKOKU, kNone, 0, KA::FREEDOM_AORI},
        ActCase{{19, 19, 19, 18, 18}, K::GYAKUTEISI_YOKOKU, kNone, 0, KA::REVERSE_STOP},
        ActCase{{19, 19, 19, 18, 18}, K::CHUUOURAINBOW_ENSHUTU, kNone, 0, KA::RBW_CENTER_ILLUMI},
        ActCase{{3, 0, 6, 11, 11}, K::NORMAL, kNone, 0, KA::NORMAL_STOP},
        // Tease reels by kind: 3-5, 4-5, 5 only, 4 only.
        ActCase{{19, 19, 19, 18, 18}, K::SLOWAORI_ENSHUTU, kNone, 0, KA::N_SLOW_AORI_4},
        ActCase{{18, 18, 19, 19, 0}, K::KOUSOKUAORI_ENSHUTU, kNone, 0, KA::N_KOUSOKU_AORI_3},
        ActCase{{18, 0, 18, 19, 19}, K::KOUSOKUAORI_ENSHUTU, kNone, 0, KA::N_KOUSOKU_AORI_2},
        ActCase{{18, 0, 18, 19, 19}, K::SLOWAORI_ENSHUTU, kNone, 0, KA::N_SLOW_AORI_2},
        ActCase{{18, 0, 18, 19, 19}, K::KOMAOKURI_YOKOKU, kNone, 0, KA::KOMA_OKURI_2},
        ActCase{{10, 10, 10, 11, 11}, K::SLOWAORI_ENSHUTU, kNone, 0, KA::N_SLOW_AORI_1},
        ActCase{{10, 10, 10, 11, 11}, K::KOUSOKUAORI_ENSHUTU, kNone, 0, KA::N_KOUSOKU_AORI_1},
        // High-speed all stop.
        ActCase{{19, 19, 19, 18, 18}, K::KOUSOKUKAITENZENTEISI_ENSHUTU, LOT_TABLE_LIST::L_D_60_1, 0,
                KA::N_KOUSOKU_ALL_STOP},
        ActCase{{19, 19, 19, 18, 18}, K::KOUSOKUKAITENZENTEISI_ENSHUTU, LOT_TABLE_LIST::L_D_60_1, 3,
                KA::BONUS_ON_KOUSOKU_ALL_STOP},
        ActCase{{10, 10, 10, 10, 10}, K::KOUSOKUKAITENZENTEISI_ENSHUTU, LOT_TABLE_LIST::L_D_60_1, 2,
                KA::SEVEN_ON_KOUSOKU_ALL_STOP},
        // High-speed cell advance: by the reel resting on 0 or 1 ...
        ActCase{{19, 19, 0, 5, 5}, K::KOUSOKUKOMAOKURI_ENSHUTU, kNone, 0, KA::HIGHSPEED_KOMA_11},
        ActCase{{18, 0, 1, 19, 18}, K::KOUSOKUKOMAOKURI_ENSHUTU, kNone, 0, KA::HIGHSPEED_KOMA_12},
        // ... by reel 4 one or two cells from a seven line ...
        ActCase{{10, 10, 4, 12, 11}, K::KOUSOKUKOMAOKURI_ENSHUTU, kNone, 0, KA::HIGHSPEED_KOMA_2},
        // ... or by its own draw.
        ActCase{{18, 18, 21, 18, 18}, K::KOUSOKUKOMAOKURI_ENSHUTU, LOT_TABLE_LIST::L_D_63_1, 0,
                KA::HIGHSPEED_KOMA_13},
        ActCase{{18, 18, 21, 18, 18}, K::KOUSOKUKOMAOKURI_ENSHUTU, LOT_TABLE_LIST::L_D_63_1, 1,
                KA::HIGHSPEED_KOMA_14},
        ActCase{{10, 10, 10, 10, 4}, K::KOUSOKUKOMAOKURI_ENSHUTU, LOT_TABLE_LIST::L_D_63_1, 4, KA::HIGHSPEED_KOMA_7},
        ActCase{{10, 10, 10, 10, 4}, K::KOUSOKUKOMAOKURI_ENSHUTU, LOT_TABLE_LIST::L_D_63_1, 5, KA::HIGHSPEED_KOMA_9},
        ActCase{{10, 10, 10, 10, 4}, K::KOUSOKUKOMAOKURI_ENSHUTU, LOT_TABLE_LIST::L_D_63_1, 6, KA::HIGHSPEED_KOMA_8},
        ActCase{{10, 10, 4, 10, 11}, K::KOUSOKUKOMAOKURI_ENSHUTU, LOT_TABLE_LIST::L_D_63_1, 2, KA::HIGHSPEED_KOMA_5},
        ActCase{{10, 10, 4, 10, 11}, K::KOUSOKUKOMAOKURI_ENSHUTU, LOT_TABLE_LIST::L_D_63_1, 3, KA::HIGHSPEED_KOMA_6},
        // Reels 3 to 5 spin again.
        ActCase{{10, 10, 10, 10, 10}, K::NO3REELKAITEN_ENSHUTU, LOT_TABLE_LIST::L_D_90_1, 0,
                KA::THREE_REEL_ZENKAITEN},
        ActCase{{10, 10, 10, 10, 10}, K::NO3REELKAITEN_ENSHUTU, LOT_TABLE_LIST::L_D_90_1, 1,
                KA::THREE_REEL_ZENKAITEN_W_KOMA},
        // Lion-dance change by the wilds on reels 2 and 4.
        ActCase{{10, 4, 10, 0, 0}, K::SHISHIMAIHENDOU, kNone, 0, KA::SISIMAI_HENDO_1},
        ActCase{{10, 10, 10, 4, 11}, K::SHISHIMAIHENDOU, kNone, 0, KA::SISIMAI_HENDO_2},
        ActCase{{10, 4, 10, 4, 11}, K::SHISHIMAIHENDOU, kNone, 0, KA::SISIMAI_HENDO_3},
        ActCase{{10, 10, 10, 11, 11}, K::SHISHIMAIHENDOU, kNone, 0, KA::NORMAL_STOP}));

// The reels being teased are read from the log here, so the returned record is dropped. The window
// is the one for which the acts above end in _2, where only reel 5 is teased.
TEST_F(PresentationTest, TeaseReelsAreLogged) {
  draws.Push(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(K::KOUSOKUAORI_ENSHUTU));
  platform::ScopedLogCapture log;
  StageAt({18, 0, 18, 19, 19});  // STOP_KIND_13
  EXPECT_TRUE(log.Contains("ProductReelSet() REEL_5")) << log.Text();
}

// ---- both halves ---------------------------------------------------------------

struct BothHalvesCase {
  Stops stops;
  K staging;
  std::uint32_t reverseOutcome;  // L_D_80_1, used by the reverse rotation only
  ZK act;
  KA kouhan;
};

class BothHalvesActs : public PresentationTest, public ::testing::WithParamInterface<BothHalvesCase> {};

// These stagings fill zenhankouhanReelAct, the act shared by both halves, in place of the separate
// first-half and second-half acts. The reel start is still classified as usual.
TEST_P(BothHalvesActs, LeaveTheFirstHalfEmpty) {
  const BothHalvesCase& c = GetParam();
  draws.Push(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(c.staging));
  // Queued for every row although SHOUTOU_YOKOKU does not use it. That row leaves the entry
  // behind, which is why this test has no pending check.
  draws.Push(LOT_TABLE_LIST::L_D_80_1, c.reverseOutcome);
  const State s = StageAt(c.stops);
  ASSERT_EQ(s._productPattern, c.staging);
  EXPECT_EQ(s.zenhankouhanReelAct, c.act);
  EXPECT_EQ(s.kouhanReelAct, c.kouhan);
  // MAX means that the first-half ladder was not run at all, which differs from its last kind,
  // STOP_KIND_159, the result for a window with nothing on it.
  EXPECT_EQ(s._normalZenhanStopPattern, NORMAL_ZENHAN_STOP_KIND::MAX);
  EXPECT_EQ(s._zenhanProductPattern, ZENHAN_ENSHUTU_KIND::NONE);
  // NONE_ACT is not the NONE of a new record: it shows that the first-half step ran and settled on
  // no act.
  EXPECT_EQ(s.zenhanReelAct, ZA::NONE_ACT);
  EXPECT_NE(s._normalReelStartStopPattern, NORMAL_REEL_START_STOP_KIND::MAX);
}

INSTANTIATE_TEST_SUITE_P(Variants, BothHalvesActs,
                         ::testing::Values(BothHalvesCase{{19, 19, 19, 18, 18}, K::SHOUTOU_YOKOKU, 0, ZK::SHOTO, KA::NONE},
                                           BothHalvesCase{{10, 4, 10, 0, 0}, K::GYAKUKAITEN_YOKOKU, 0,
                                                          ZK::REVERSE_ROTATE, KA::NONE},
                                           BothHalvesCase{{10, 4, 10, 0, 0}, K::GYAKUKAITEN_YOKOKU, 1,
                                                          ZK::NORMAL_REVERSE_ROTATE, KA::NONE}));

TEST_F(PresentationTest, TheStrongestKindsMostlyAnnounceThemselvesWithTheShrineFrame) {
  // STOP_KIND_01 to _04 draw SHOUTOU_YOKOKU 800 times in 1024.
  LotteryProduct seeded(save, LotteryProduct::Lot(std::uint64_t{42}));
  // Built once, since each spin replays the same window and only the presentation draws may vary.
  const auto pay = PayAt({19, 19, 19, 18, 18});
  int shoutou = 0;
  constexpr int kSpins = 4096;
  for (int i = 0; i < kSpins; ++i) {
    // The pay result must be set before the lottery runs, because the lottery classifies the
    // window held in it.
    seeded.SetPayResult(pay);
    seeded.ActRollStartLot();
    const State s = seeded.GetPayState();
    if (s._productPattern == K::SHOUTOU_YOKOKU) {
      ++shoutou;
      ASSERT_EQ(s.zenhankouhanReelAct, ZK::SHOTO);
      ASSERT_EQ(s._zenhanProductPattern, ZENHAN_ENSHUTU_KIND::NONE);
    }
  }
  // The expected share is 0.78125, about 3200 of the 4096 spins. The tolerance of 0.03 allows
  // roughly 123 spins either way, more than four standard deviations, and the fixed seed makes the
  // count repeatable.
  EXPECT_NEAR(static_cast<double>(shoutou) / kSpins, 800.0 / 1024.0, 0.03);
}

// ---- first-half acts -------------------------------------------------------------

struct NoticeCase {
  Stops stops;
  K staging;  // picks the first-half kind (see NormalFirstHalfKinds)
  ZENHAN_ENSHUTU_KIND notice;
  LOT_TABLE_LIST subTable;
  std::uint32_t subOutcome;
  ZA act;
};

class FirstHalfActs : public PresentationTest, public ::testing::WithParamInterface<NoticeCase> {};

// Three draws are chained. The forced staging fixes the first-half kind, that kind's row in
// L_D_50_2 yields the notice, and some notices then draw a variant from a table of their own.
TEST_P(FirstHalfActs, ComeFromTheNoticeAndItsVariant) {
  const NoticeCase& c = GetParam();
  draws.Push(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(c.staging));
  draws.Push(LOT_TABLE_LIST::L_D_50_2, static_cast<std::uint32_t>(c.notice));
  if (c.subTable != kNone) draws.Push(c.subTable, c.subOutcome);
  const State s = StageAt(c.stops);
  // Guards the comparison below: if the first-half kind gives this notice no weight, the row
  // itself is wrong and the act would say nothing about the mapping.
  ASSERT_EQ(s._zenhanProductPattern, c.notice) << "notice not drawable at " << ToString(s._normalZenhanStopPattern);
  EXPECT_EQ(s.zenhanReelAct, c.act) << ToString(s.zenhanReelAct);
  // The crossing pattern is set alongside the act and only for the lion-dance notice, so each
  // other row also checks that it stays at NONE.
  EXPECT_EQ(s.ShishimaiYokogiriPattern, c.notice == ZENHAN_ENSHUTU_KIND::SHISHIMAI_YOKOKU
                                            ? SHISHIMAI_YOKOGIRIPAT::PAT1
                                            : SHISHIMAI_YOKOGIRIPAT::NONE);
}

// Whether a notice has a variant draw can depend on the first-half kind. REELLOCK_ENSHUTU at kind
// 0 gives REEL_LOCK_2 without one, while at kind 8 L_D_75_1 chooses between REEL_LOCK_1 and
// REEL_LOCK_2. The L_D_71_1 outcomes are not contiguous in these rows: 3 gives TOMIRA_3 and 4
// gives TOMIRA_4.
INSTANTIATE_TEST_SUITE_P(
    Variants, FirstHalfActs,
    ::testing::Values(
        // First-half kind 0 (a strong tease on STOP_KIND_01): the heroine's notice variants.
        NoticeCase{{19, 19, 19, 18, 18}, K::KOUSOKUAORI_ENSHUTU, ZENHAN_ENSHUTU_KIND::TOMIRA_YOKOKU,
                   LOT_TABLE_LIST::L_D_71_1, 0, ZA::TOMIRA_1},
        NoticeCase{{19, 19, 19, 18, 18}, K::KOUSOKUAORI_ENSHUTU, ZENHAN_ENSHUTU_KIND::TOMIRA_YOKOKU,
                   LOT_TABLE_LIST::L_D_71_1, 1, ZA::TOMIRA_2},
        NoticeCase{{19, 19, 19, 18, 18}, K::KOUSOKUAORI_ENSHUTU, ZENHAN_ENSHUTU_KIND::TOMIRA_YOKOKU,
                   LOT_TABLE_LIST::L_D_71_1, 3, ZA::TOMIRA_3},
        NoticeCase{{19, 19, 19, 18, 18}, K::KOUSOKUAORI_ENSHUTU, ZENHAN_ENSHUTU_KIND::TOMIRA_YOKOKU,
                   LOT_TABLE_LIST::L_D_71_1, 4, ZA::TOMIRA_4},
        NoticeCase{{19, 19, 19, 18, 18}, K::KOUSOKUAORI_ENSHUTU, ZENHAN_ENSHUTU_KIND::REELLOCK_ENSHUTU, kNone, 0,
                   ZA::REEL_LOCK_2},
        // First-half kind 8 (five bonus cells, plain staging).
        NoticeCase{{19, 19, 18, 0, 0}, K::FREEDOME_YOKOKU, ZENHAN_ENSHUTU_KIND::REELLOCK_ENSHUTU,
                   LOT_TABLE_LIST::L_D_75_1, 0, ZA::REEL_LOCK_1},
        NoticeCase{{19, 19, 18, 0, 0}, K::FREEDOME_YOKOKU, ZENHAN_ENSHUTU_KIND::REELLOCK_ENSHUTU,
                   LOT_TABLE_LIST::L_D_75_1, 1, ZA::REEL_LOCK_2},
        NoticeCase{{19, 19, 18, 0, 0}, K::FREEDOME_YOKOKU, ZENHAN_ENSHUTU_KIND::WAVE_YOKOKU, kNone, 0,
                   ZA::WAVE_START_3},
        NoticeCase{{19, 19, 18, 0, 0}, K::FREEDOME_YOKOKU, ZENHAN_ENSHUTU_KIND::NONE, kNone, 0, ZA::NONE_ACT},
        // First-half kind 17 (nothing): the lion-dance crossing.
        NoticeCase{{3, 0, 6, 11, 11}, K::NORMAL, ZENHAN_ENSHUTU_KIND::SHISHIMAI_YOKOKU, kNone, 0,
                   ZA::SHISHIMAI_YOKOGIRI_1}));

TEST_F(PresentationTest, FreeSpinWithFiveBonusCellsAlwaysShowsTheFirstCutIn) {
  LotteryProduct seeded(save, LotteryProduct::Lot(std::uint64_t{3}));
  // The result must hold on each spin and not just on average, so every draw of a seeded lottery
  // is asserted instead of being counted.
  for (int i = 0; i < 200; ++i) {
    seeded.SetPayResult(PayAt({19, 19, 18, 0, 0}, SPIN_STATE::FREE_SPIN));
    seeded.ActRollStartLot();
    const State s = seeded.GetPayState();
    ASSERT_EQ(s._freeSpinZenhanStopPattern, FREESPIN_ZENHAN_STOP_KIND::STOP_KIND_201);
    ASSERT_EQ(s._zenhanProductPattern, ZENHAN_ENSHUTU_KIND::CUTIN_YOKOKU);
    ASSERT_EQ(s.CutinPattern, CUTIN_PAT::PAT1);
    // The cut-in is carried by CutinPattern alone and the reels get no act of their own, so both
    // fields are needed to describe this first half.
    ASSERT_EQ(s.zenhanReelAct, ZA::NONE_ACT);
  }
}

TEST_F(PresentationTest, FreeSpinWithThreeBonusCellsShowsTheSecondCutInHalfOfTheTime) {
  LotteryProduct seeded(save, LotteryProduct::Lot(std::uint64_t{5}));
  int pat2 = 0;
  constexpr int kSpins = 4096;
  for (int i = 0; i < kSpins; ++i) {
    seeded.SetPayResult(PayAt({19, 18, 5, 5, 5}, SPIN_STATE::FREE_SPIN));
    seeded.ActRollStartLot();
    const State s = seeded.GetPayState();
    ASSERT_EQ(s._freeSpinZenhanStopPattern, FREESPIN_ZENHAN_STOP_KIND::STOP_KIND_203);
    if (s.CutinPattern == CUTIN_PAT::PAT2) ++pat2;
  }
  // Half of 4096 is 2048 spins, and 0.03 allows about 123 either way.
  EXPECT_NEAR(static_cast<double>(pat2) / kSpins, 0.5, 0.03);
}

// ---- reel start -----------------------------------------------------------------

TEST_F(PresentationTest, FreeSpinsNeverGetFireworks) {
  // The six windows reach each value of the free-spin reel-start ladder, 0 to 5 in this order, so
  // no row of the fireworks draw is left out.
  for (const Stops& stops : {Stops{19, 19, 18, 0, 0}, Stops{19, 19, 0, 5, 5}, Stops{19, 18, 5, 5, 5},
                             Stops{18, 18, 0, 0, 0}, Stops{18, 0, 0, 0, 0}, Stops{3, 0, 6, 11, 11}}) {
    for (int i = 0; i < 20; ++i) {
      const State s = StageAt(stops, SPIN_STATE::FREE_SPIN);
      // The reel-start staging is HANABI_YOKOKU even here, so that field alone does not mean that
      // fireworks appear; HanabiPattern decides.
      ASSERT_EQ(s._reelStartProductPattern, REEL_START_ENSHUTU_KIND::HANABI_YOKOKU);
      ASSERT_EQ(s.HanabiPattern, HANABI_PAT::NONE) << Name(stops);
      ASSERT_EQ(s.zenzenhankouhanReelAct, ZZ::NONE);
    }
  }
}

TEST_F(PresentationTest, TheFireworksDrawIsBothThePatternAndTheAct) {
  // Running up to MAX covers every outcome. A single queued draw must set both fields, which works
  // only while the two enumerations number their entries alike.
  for (std::uint32_t o = 0; o < static_cast<std::uint32_t>(HANABI_PAT::MAX); ++o) {
    draws.Push(LOT_TABLE_LIST::L_D_70_1, o);
    const State s = StageAt({19, 19, 19, 18, 18});  // DEME_KIND_501 can draw every pattern
    EXPECT_EQ(static_cast<std::uint32_t>(s.HanabiPattern), o);
    EXPECT_EQ(static_cast<std::uint32_t>(s.zenzenhankouhanReelAct), o);
  }
}

// ---- forced stagings ------------------------------------------------------------

class ForcedStagingTest : public PresentationTest {
 protected:
  // A real pay lottery spin at `stops`, with the near-miss draws forced.
  LotteryPay::LotteryPayState PaySpin(const Stops& stops, const Stops& restartStops, bool revive1,
                                      std::array<int, 5> restart) {
    // A separate script from the fixture's own draws, so the entries for the pay lottery cannot be
    // used up by the presentation lottery, or the other way round.
    ScriptedDraws payDraws;
    for (int i = 0; i < 5; ++i) {
      payDraws.Push(Table(LOT_TABLE_LIST::L_D_10_1, i), static_cast<std::uint32_t>(stops[i]));
      // Outcome 1 makes that reel restart and 0 leaves it: {0, 0, 1, 0, 0} restarts reel 3 only.
      payDraws.Push(Table(LOT_TABLE_LIST::L_D_15_1, i), static_cast<std::uint32_t>(restart[i]));
    }
    for (int i = 0; i < 5; ++i) {
      // A second entry for the same stop tables, consumed when the reels are drawn again. It must
      // be queued after the first stops; in the other order the two windows would change places.
      payDraws.Push(Table(LOT_TABLE_LIST::L_D_10_1, i), static_cast<std::uint32_t>(restartStops[i]));
    }
    payDraws.Push(LOT_TABLE_LIST::L_D_16_1, revive1 ? 1 : 0);
    LotteryPay pay(save, LotteryPay::Lot(payDraws.Source()));
    pay.ActRollStartLot();
    return pay.GetPayState();
  }

  // Relies on the tables of the five reels being consecutive enumerators: offset 0 is the table of
  // reel 1, so Table(L_D_10_1, 2) is the stop table of reel 3.
  static LOT_TABLE_LIST Table(LOT_TABLE_LIST first, int offset) {
    return static_cast<LOT_TABLE_LIST>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(offset));
  }
};

TEST_F(ForcedStagingTest, RevivalKeepsThePayLotterysStagingAndFirstStops) {
  // Leaves a known kind, 61, in the lottery. The check further down needs a value that the forced
  // spin could be seen to overwrite.
  const State before = StageAt({3, 0, 6, 11, 11});
  ASSERT_EQ(before.KouhanStopPattern, 61);

  const auto pay = PaySpin({0, 19, 19, 0, 0}, {0, 19, 19, 0, 0}, true, {0, 0, 0, 0, 0});
  ASSERT_EQ(pay._productPattern, K::FUKKATSUAORI_ENSHUTU);
  const State s = Stage(pay);
  EXPECT_EQ(s._productPattern, K::FUKKATSUAORI_ENSHUTU);
  EXPECT_EQ(s.kouhanReelAct, KA::FUKKATSU_NORMAL_AORI_1);
  EXPECT_EQ(s.kariStopIdx, (Stops{0, 19, 19, 0, 0}));
  // The second-half ladder is skipped when the pay lottery has already chosen the staging. The
  // typed kind is back at MAX because the record is cleared for each spin, while the integer below
  // survives from the spin before.
  EXPECT_EQ(s._normalKouhanStopPattern, NORMAL_KOUHAN_STOP_KIND::MAX);
  EXPECT_EQ(s.KouhanStopPattern, 61) << "a forced staging leaves the last kind alone";
  // The first half and reel start are still staged, on the final window
  // (five bonus cells after the revival).
  EXPECT_EQ(s._normalZenhanStopPattern, NORMAL_ZENHAN_STOP_KIND::STOP_KIND_150);
  EXPECT_EQ(s._normalReelStartStopPattern, NORMAL_REEL_START_STOP_KIND::DEME_KIND_502);
}

TEST_F(ForcedStagingTest, RestartPlaysTheRestartAct) {
  // Four bonus cells on reels 1-2, none paying: reel 3 restarts to cell 19.
  const auto pay = PaySpin({19, 19, 5, 5, 5}, {19, 19, 19, 5, 5}, false, {0, 0, 1, 0, 0});
  ASSERT_EQ(pay._productPattern, K::SAISHIDOU_ENSHUTU);
  const State s = Stage(pay);
  EXPECT_EQ(s._productPattern, K::SAISHIDOU_ENSHUTU);
  EXPECT_EQ(s.kouhanReelAct, KA::RESTART_SIMULTANEOUS_STOP_3);
  // The provisional stops keep the window as it was before the restart: reel 3 still shows 5, not
  // the 19 it finally lands on.
  EXPECT_EQ(s.kariStopIdx, (Stops{19, 19, 5, 5, 5}));
  EXPECT_EQ(s._normalKouhanStopPattern, NORMAL_KOUHAN_STOP_KIND::MAX);
  // A restart belongs to the second half only, so the act shared by both halves stays unset.
  EXPECT_EQ(s.zenhankouhanReelAct, ZK::NONE);
}

// Three spins in a row, each leaving something that the next must not inherit: the first sets the
// act for both halves, the second the lion-dance crossing, and the third draws neither.
TEST_F(PresentationTest, EachSpinStartsFromAClearedRecord) {
  draws.Push(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(K::SHOUTOU_YOKOKU));
  const State shoutou = StageAt({19, 19, 19, 18, 18});
  ASSERT_EQ(shoutou.zenhankouhanReelAct, ZK::SHOTO);
  draws.Push(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(K::NORMAL));
  // Forced so that the second spin certainly sets the crossing pattern and a first-half act;
  // otherwise the checks on the third spin could pass with nothing to clear.
  draws.Push(LOT_TABLE_LIST::L_D_50_2, static_cast<std::uint32_t>(ZENHAN_ENSHUTU_KIND::SHISHIMAI_YOKOKU));
  const State plain = StageAt({3, 0, 6, 11, 11});
  EXPECT_EQ(plain.zenhankouhanReelAct, ZK::NONE);
  EXPECT_EQ(plain.kouhanReelAct, KA::NORMAL_STOP);
  draws.Push(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(K::NORMAL));
  draws.Push(LOT_TABLE_LIST::L_D_50_2, static_cast<std::uint32_t>(ZENHAN_ENSHUTU_KIND::NONE));
  const State next = StageAt({3, 0, 6, 11, 11});
  EXPECT_EQ(next.ShishimaiYokogiriPattern, SHISHIMAI_YOKOGIRIPAT::NONE);
  EXPECT_EQ(next.zenhanReelAct, ZA::NONE_ACT);
}

}  // namespace
}  // namespace tomira::testing
