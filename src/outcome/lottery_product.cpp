/*
 * Sorts a decided spin into numbered kinds and draws a staging for each part of it. Each run
 * clears the staging record, derives a set of facts from the stored pay snapshot, then takes the
 * free-spin, normal or forced path. A path turns facts into a kind by testing rules from the top
 * until one matches, uses that number as the row of a presentation table, and expands the drawn
 * value into a reel act. In a normal spin the second half goes first, because the first-half rules
 * read its kind and staging.
 */
#include "outcome/lottery_product.hpp"

#include <initializer_list>
#include <string>

#include "platform/log/log.hpp"

namespace tomira {

using VRN006_LotData::TableData::LOT_TABLE_LIST;
using K = ZENKOUHAN_KOUHAN_ENSHUTU_KIND;

// The save manager is held by reference, so it must outlive this object; the saved bet index is
// read anew on each spin.
LotteryProduct::LotteryProduct(const SaveManager& save) : save_(save) {}
LotteryProduct::LotteryProduct(const SaveManager& save, Lot lot) : save_(save), lot_(std::move(lot)) {}

// Works on whatever snapshot SetPayResult stored last, so that call must come first or the
// previous outcome is staged again. The reset comes before the draws because each path writes only
// its own fields, and leftovers of another path would otherwise survive.
void LotteryProduct::ActRollStartLot() {
  Reset();
  ComputeFacts();
  ProductLottery();
}

void LotteryProduct::Reset() {
  LotteryProductState& s = productState;
  s.CutinPattern = CUTIN_PAT::NONE;
  s.ShishimaiYokogiriPattern = SHISHIMAI_YOKOGIRIPAT::NONE;
  s.HanabiPattern = HANABI_PAT::NONE;
  s.kariStopIdx = {};
  s._productPattern = K::NORMAL;
  // MAX stands for "not classified" in all the stop kinds, and a path leaves it in the kinds it
  // does not use.
  s._normalKouhanStopPattern = NORMAL_KOUHAN_STOP_KIND::MAX;
  s._freespinKouhanStopPattern = FREESPIN_KOUHAN_STOP_KIND::MAX;
  s._normalZenhanStopPattern = NORMAL_ZENHAN_STOP_KIND::MAX;
  s._freeSpinZenhanStopPattern = FREESPIN_ZENHAN_STOP_KIND::MAX;
  s._normalReelStartStopPattern = NORMAL_REEL_START_STOP_KIND::MAX;
  s._freeSpinReelStartStopPattern = FREESPIN_REEL_START_STOP_KIND::MAX;
  s._zenhanProductPattern = ZENHAN_ENSHUTU_KIND::NONE;
  s._reelStartProductPattern = REEL_START_ENSHUTU_KIND::NONE;
  s.zenhankouhanReelAct = ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NONE;
  s.zenzenhankouhanReelAct = ZENZENHAN_REEL_ACT_TABLE_KIND::NONE;
  s.kouhanReelAct = KOUHAN_REEL_ACT_TABLE_KIND::NORMAL_STOP;
  s.zenhanReelAct = ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT;
}

// ---- spin facts -------------------------------------------------------------

bool LotteryProduct::MoveDesignatedKoma_SevenCountCheck(const LotteryPay::Stops& stops, int reel, int move,
                                                        int needed) {
  // Zero cells needed is met by any window, so nothing is evaluated.
  if (needed == 0) return true;
  LotteryPay::Stops moved = stops;
  // Moving back past cell 0 wraps to the end of the reel: stop 1 moved by 2 gives -1, which
  // becomes REEL_ZGR_NUM - 1. One wrap is applied, so `move` must not exceed the reel length.
  moved[reel] -= move;
  if (moved[reel] < 0) moved[reel] += GameDefine::REEL_ZGR_NUM;

  // The hypothetical stop is evaluated on local records, so the real snapshot stays as it was.
  LotteryPayState scratch;
  LotteryPay::Window wjz{};
  LotteryPay::ActRollStartInit(scratch);
  LotteryPay::FindMatch(scratch, moved, wjz);
  for (const LotteryPay::PayDats& line : scratch.payDatList) {
    // zgrCount is one less than the length of the run: needed = 4 asks for zgrCount >= 3, and a
    // run of five also passes.
    if (!line.isCompound && IsSeven(line.zgr) && line.zgrCount >= needed - 1) return true;
  }
  return false;
}

// Builds the facts in a fresh SpinFacts, so no flag carries over from the last spin and later
// steps need only set the true ones.
void LotteryProduct::ComputeFacts() {
  const LotteryPayState& p = payStateResult;
  const auto& stop = p.reelStopPos;
  const auto& bns = p.bnsCountInReel;
  SpinFacts f;

  // Running sums from the left. Bonus cells of 1, 1, 1, 0, 1 per reel give 2, 3 and 3; the cell on
  // reel 5 counts only in BonusCount.
  f._1r2r_bonusCount = bns[0] + bns[1];
  f._1r3r_bonusCount = f._1r2r_bonusCount + bns[2];
  f._1r4r_bonusCount = f._1r3r_bonusCount + bns[3];

  auto is = [](int cell, std::initializer_list<int> cells) {
    for (int c : cells) {
      if (cell == c) return true;
    }
    return false;
  };
  // These facts compare the stop cell of reel 1 or 2 with fixed positions; the bonus counts are
  // not consulted.
  f._1r_upaor_bonus_count1 = stop[0] == 0;
  f._2r_upaor_bonus_count1 = stop[1] == 0;
  f._1r_botaor_bonus_count1 = stop[0] == 16;
  f._2r_botaor_bonus_count1 = stop[1] == 16;
  f._1r_aor_bonus_count1 = is(stop[0], {0, 16});
  f._2r_aor_bonus_count1 = is(stop[1], {0, 16});
  f._1r_upper_bonus_count1 = stop[0] == 17;
  f._2r_upper_bonus_count1 = stop[1] == 17;
  f._1r_bottom_bonus_count1 = stop[0] == 21;
  f._2r_bottom_bonus_count1 = stop[1] == 21;
  f._1r_stopIdx_21or19or17 = is(stop[0], {17, 19, 21});
  f._2r_stopIdx_21or19or17 = is(stop[1], {17, 19, 21});
  f._1r2r_upbt_bonus_count1 = f._1r_stopIdx_21or19or17 || f._2r_stopIdx_21or19or17;
  f._1r2r_aor_bonus_count1 = f._1r_aor_bonus_count1 || f._2r_aor_bonus_count1;

  f._2r_wild = p.wildCountInReel[1] > 0;
  f._4r_wild = p.wildCountInReel[3] > 0;
  f._bonus_all_reel = true;
  for (int n : bns) f._bonus_all_reel = f._bonus_all_reel && n > 0;

  const int b = p.BonusCount;
  // "over" includes the number itself, while "count" is exact. Eight cells set over8, over6 and
  // over5 but none of the count facts, so rules must ask for over8 separately from count7.
  f._bonus_over8 = b >= 8;
  f._bonus_over6 = b >= 6;
  f._bonus_over5 = b >= 5;
  f._bonus_count7 = b == 7;
  f._bonus_count6 = b == 6;
  f._bonus_count5 = b == 5;
  f._bonus_count4 = b == 4;
  f._bonus_count3 = b == 3;
  f._bonus_count2 = b == 2;
  f._bonus_count1 = b == 1;
  f._wild_count2 = p.WildCount == 2;
  f._wild_count1 = p.WildCount == 1;

  f._1r2r_bonus_over3 = f._1r2r_bonusCount >= 3;
  f._1r3r_bonus_over3 = f._1r3r_bonusCount >= 3;
  f._1r4r_bonus_over3 = f._1r4r_bonusCount >= 3;
  f._1r2r_bonus_count3or4 = f._1r2r_bonusCount == 3 || f._1r2r_bonusCount == 4;
  f._1r3r_bonus_count3or4 = f._1r3r_bonusCount == 3 || f._1r3r_bonusCount == 4;
  f._1r4r_bonus_count3or4 = f._1r4r_bonusCount == 3 || f._1r4r_bonusCount == 4;
  f._1r4r_bonus_count3 = f._1r4r_bonusCount == 3;

  // payCount is in line bets but is divided by the total bet in medals, so
  // these facts depend on the bet (they only choose a notice).
  const double totalBet = CommonConstant::bettingTable[save_.LoadPlayBetNum()] * CommonConstant::LINE_NUM;
  // A pay of exactly three times the bet counts as x3. Whatever meets x3 also meets x1, so a rule
  // list has to test x3 first.
  f._pay_x3 = p.payCount / totalBet >= 3.0;
  f._pay_x1 = p.payCount / totalBet >= 1.0;
  f._pay_zero = p.payCount == 0.0;

  // Each fact builds on the shorter one, so five equal stops also set the three- and four-reel
  // facts. Rules therefore test the longest first.
  f._1r3r_sameStopIdx = stop[0] == stop[1] && stop[1] == stop[2];
  f._1r4r_sameStopIdx = f._1r3r_sameStopIdx && stop[2] == stop[3];
  f._1r5r_sameStopIdx = f._1r4r_sameStopIdx && stop[3] == stop[4];
  // Looking at reel 1 is enough, since the rules use this only together with a sameStopIdx fact,
  // which makes the other reels equal to it.
  f._stopIdx_7or15 = is(stop[0], {7, 15});

  f._3r_stopIdx_0 = stop[2] == 0;
  f._4r_stopIdx_0 = stop[3] == 0;
  f._5r_stopIdx_0 = stop[4] == 0;
  f._3r_stopIdx_1 = stop[2] == 1;
  f._4r_stopIdx_1 = stop[3] == 1;
  f._5r_stopIdx_1 = stop[4] == 1;
  f._3r_stopIdx_0or1 = f._3r_stopIdx_0 || f._3r_stopIdx_1;
  f._4r_stopIdx_0or1 = f._4r_stopIdx_0 || f._4r_stopIdx_1;
  f._5r_stopIdx_0or1 = f._5r_stopIdx_0 || f._5r_stopIdx_1;
  // One of the three reels is enough.
  f._3r4r5r_noneBonusReel_stopIdx_0or1 = f._3r_stopIdx_0or1 || f._4r_stopIdx_0or1 || f._5r_stopIdx_0or1;
  f._3r_stopIdx_21 = stop[2] == 21;
  f._4r_stopIdx_21 = stop[3] == 21;
  f._5r_stopIdx_21 = stop[4] == 21;
  f._3r4r5r_stopIdx_21 = f._3r_stopIdx_21 || f._4r_stopIdx_21 || f._5r_stopIdx_21;

  // Reel arguments are 0-based, so 3 is reel 4 and 4 is reel 5. Each call evaluates a whole window
  // with just that one reel moved and the others at their final stops.
  f._count4or5_influence_4r_move1 = MoveDesignatedKoma_SevenCountCheck(stop, 3, 1, 4);
  f._count4or5_influence_4r_move2 = MoveDesignatedKoma_SevenCountCheck(stop, 3, 2, 4);
  f._count5_influence_5r_move1 = MoveDesignatedKoma_SevenCountCheck(stop, 4, 1, 5);
  f._count5_influence_5r_move2 = MoveDesignatedKoma_SevenCountCheck(stop, 4, 2, 5);
  f._count4or5_influence_4r_move1or2 = f._count4or5_influence_4r_move1 || f._count4or5_influence_4r_move2;
  f._count5_influence_5r_move1or2 = f._count5_influence_5r_move1 || f._count5_influence_5r_move2;

  // The copy must come before the line facts, which are written straight into facts_ and would be
  // overwritten by a later assignment.
  facts_ = f;
  ComputeLineFacts();
}

// The seven and bar flags add up over the winning lines: a run of five on one line and a run of
// three on another set both. Classification copes by asking for longer runs first.
void LotteryProduct::ComputeLineFacts() {
  SpinFacts& f = facts_;
  for (const LotteryPay::PayDats& line : payStateResult.payDatList) {
    // Any winning line with index 0 to 2 sets this, not necessarily the line that sets a seven
    // flag, so a rule that combines the two may be drawing on different lines.
    if (line.lineIdx >= 0 && line.lineIdx <= 2) f._payLineIdx_1or2or3 = true;
    const int n = line.zgrCount;
    if (!line.isCompound && IsSeven(line.zgr)) {
      // n is one less than the run length, hence 2, 3 and 4 for runs of three, four and five.
      if (n == 2) f._sameColor_7_count3 = true;
      if (n == 3) f._sameColor_7_count4 = true;
      if (n == 4) f._sameColor_7_count5 = true;
      const int fourth = line.linesAllZgr[3];
      // Run length plays no part in this test. NormalCheckKouhanStopKind asks for five and four in
      // a row before it reads this fact, so longer runs take precedence.
      if (fourth != line.linesAllZgr[0] && IsSeven(fourth)) f._sameColor_7_count3_with_otherColor_7 = true;
    } else if (!line.isCompound && IsBar(line.zgr)) {
      if (n == 2) f._sameBar_count3 = true;
      if (n == 3) f._sameBar_count4 = true;
      if (n == 4) f._sameBar_count5 = true;
    } else if (line.isCompound && IsSeven(line.zgr)) {
      if (n == 2) f._notSameColor_7_count3 = true;
      if (n == 3) f._notSameColor_7_count4 = true;
      if (n == 4) f._notSameColor_7_count5 = true;
    } else if (line.isCompound && IsBar(line.zgr)) {
      if (n == 2) f._notSameBar_count3 = true;
      if (n == 3) f._notSameBar_count4 = true;
      if (n == 4) f._notSameBar_count5 = true;
    }
    // The last winning line decides; the wild facts keep an earlier value
    // unless their count is set again.
    const bool wild = line.wildZgrCount != 0;
    // These three are overwritten by each line, unlike the flags above. If n is 4 on the first
    // line and 2 on the last, _any_count5 ends false and _any_count3 true, while
    // _count5_wildInLine keeps what the first line set.
    f._any_count3 = n == 2;
    f._any_count4 = n == 3;
    f._any_count5 = n == 4;
    if (f._any_count3) f._count3_wildInLine = wild;
    if (f._any_count4) f._count4_wildInLine = wild;
    if (f._any_count5) f._count5_wildInLine = wild;
  }
}

// Must run after the second half is settled, since it reads the staging and stop kind from the
// record. Free spins, and stagings that span both halves, skip it and leave these facts false.
void LotteryProduct::ComputeKouhanFacts() {
  SpinFacts& f = facts_;
  const K staging = productState._productPattern;
  f._kouhanEnshutu_Kousoku_FromCenter_Koma_KousokuAll =
      staging == K::KOUSOKUKAITENZENTEISI_ENSHUTU || staging == K::KOUSOKUAORI_ENSHUTU ||
      staging == K::KOMAOKURI_YOKOKU || staging == K::CHUUOURAINBOW_ENSHUTU;
  // MAX (not classified) falls in none of the ranges.
  const int kind = static_cast<int>(productState._normalKouhanStopPattern);
  // Both ends are included. The fact names count from 1 and the kinds from 0, so 01to08 is kinds 0
  // to 7. The ranges must follow any renumbering in NormalCheckKouhanStopKind.
  auto in = [kind](int first, int last) { return kind >= first && kind <= last; };
  f._kouhan_demeKind_01to08 = in(0, 7);
  f._kouhan_demeKind_09to13 = in(8, 12);
  f._kouhan_demeKind_14to18 = in(13, 17);
  f._kouhan_demeKind_19to24 = in(18, 23);
  f._kouhan_demeKind_25to28 = in(24, 27);
  f._kouhan_demeKind_29to32 = in(28, 31);
  f._kouhan_demeKind_33to61 = in(32, 60);
  f._kouhan_demeKind_62 = kind == 61;
}

// ---- classification ---------------------------------------------------------

// The bonus rules shared by normal and free spins (kinds 0 to 23).
int LotteryProduct::BonusKouhanStopKind(bool& matched) const {
  const SpinFacts& f = facts_;
  // Added to an even kind, this picks the odd neighbour when some reel has no bonus cell: eight
  // cells with three on reels 1 and 2 give 0 if every reel has one, otherwise 1.
  const int notAll = f._bonus_all_reel ? 0 : 1;
  const bool lowReelsAt0or1 = f._bonus_count4 && f._3r4r5r_noneBonusReel_stopIdx_0or1;
  // Callers must check this flag before the result, because 0 is also a real kind, the best one.
  matched = true;
  if (f._bonus_over8 && f._1r2r_bonus_over3) return 0 + notAll;
  if (f._bonus_over8) return 2 + notAll;
  if (f._bonus_count7 && f._1r2r_bonus_over3) return 4 + notAll;
  if (f._bonus_count7) return 6 + notAll;
  if (f._bonus_count6 && f._1r2r_bonus_over3) return 8 + notAll;
  if (f._bonus_count6 && f._1r3r_bonus_over3 && f._bonus_all_reel) return 10;
  if (f._bonus_count6 && f._1r3r_bonus_over3) return 11;
  if (f._bonus_count6) return 12;
  if (f._bonus_count5 && f._1r2r_bonus_over3) return 13;
  // One cell on each reel lands here: reels 1 and 2 hold only two, reels 1 to 3 hold three, and
  // all reels have one. The kind is 14 if one of reels 3 to 5 stopped on 21, otherwise 15.
  if (f._bonus_count5 && f._1r3r_bonus_over3 && f._bonus_all_reel && f._3r4r5r_stopIdx_21) return 14;
  if (f._bonus_count5 && f._1r3r_bonus_over3 && f._bonus_all_reel) return 15;
  if (f._bonus_count5 && f._1r3r_bonus_over3) return 16;
  if (f._bonus_count5) return 17;
  // Five or more cells have already returned, so the total is at most four from here on. Cells of
  // 2, 1, 0, 1, 0 give 18 if one of reels 3 to 5 stopped on 0 or 1, otherwise 19; a total of three
  // takes the second kind.
  if (f._1r2r_bonus_count3or4) return lowReelsAt0or1 ? 18 : 19;
  if (f._1r3r_bonus_count3or4) return lowReelsAt0or1 ? 20 : 21;
  if (f._1r4r_bonus_count3or4) return lowReelsAt0or1 ? 22 : 23;
  // Three or four cells can still end here: 1, 1, 0, 0, 1 leaves only two on reels 1 to 4. Such a
  // spin is then judged by its other results.
  matched = false;
  return 0;
}

// Bonus kinds outrank line wins. The returned number is both the enum value and the row for the
// staging draw, so reordering the rules changes which presentations an outcome can get.
NORMAL_KOUHAN_STOP_KIND LotteryProduct::NormalCheckKouhanStopKind() const {
  const SpinFacts& f = facts_;
  auto kind = [&]() -> int {
    bool matched = false;
    const int bonusKind = BonusKouhanStopKind(matched);
    if (matched) return bonusKind;
    if (f._sameColor_7_count5) {
      if (f._1r5r_sameStopIdx) return 24;
      if (f._payLineIdx_1or2or3) return 25;
      return f._count5_wildInLine ? 26 : 27;
    }
    if (f._sameColor_7_count4) {
      if (f._1r3r_sameStopIdx) return 28;
      // Needs a run of four sevens, a win on one of the first three lines, and a run of five that
      // would have appeared had reel 5 stopped one or two cells earlier.
      if (f._payLineIdx_1or2or3 && f._count5_influence_5r_move1or2) return 29;
      return f._count4_wildInLine ? 30 : 31;
    }
    if (f._sameColor_7_count3_with_otherColor_7) {
      if (f._1r3r_sameStopIdx) return 32;
      if (f._payLineIdx_1or2or3 && f._count4or5_influence_4r_move1or2) return 33;
      return f._count3_wildInLine ? 34 : 35;
    }
    if (f._sameColor_7_count3) {
      if (f._1r3r_sameStopIdx) return 36;
      if (f._payLineIdx_1or2or3 && f._count4or5_influence_4r_move1or2) return 37;
      return f._count3_wildInLine ? 38 : 39;
    }
    if (f._1r5r_sameStopIdx && f._stopIdx_7or15) return 40;
    if (f._sameBar_count5) return f._count5_wildInLine ? 41 : 42;
    if (f._1r4r_sameStopIdx && f._stopIdx_7or15) return 43;
    if (f._sameBar_count4) return f._count4_wildInLine ? 44 : 45;
    if (f._1r3r_sameStopIdx && f._stopIdx_7or15) return 46;
    if (f._sameBar_count3) return f._count3_wildInLine ? 47 : 48;
    // Mixed sevens rank below every same-symbol run, so a run of three equal bars (47 or 48) is
    // chosen ahead of five mixed sevens (49 or 50).
    if (f._notSameColor_7_count5) return f._count5_wildInLine ? 49 : 50;
    if (f._notSameColor_7_count4) return f._count4_wildInLine ? 51 : 52;
    if (f._notSameColor_7_count3) return f._count3_wildInLine ? 53 : 54;
    if (f._notSameBar_count5) return f._count5_wildInLine ? 55 : 56;
    if (f._notSameBar_count4) return f._count4_wildInLine ? 57 : 58;
    if (f._notSameBar_count3) return f._count3_wildInLine ? 59 : 60;
    // Reached without any line win, but also by wins on symbols that are neither seven nor bar,
    // unless the equal-stop rules caught them.
    return 61;
  }();
  const auto result = static_cast<NORMAL_KOUHAN_STOP_KIND>(kind);
  platform::Log(std::string("_stopPattern: ") + ToString(result));
  return result;
}

// Line wins play no part in free spins.
FREESPIN_KOUHAN_STOP_KIND LotteryProduct::FreeSpinCheckKouhanStopKind() const {
  bool matched = false;
  const int bonusKind = BonusKouhanStopKind(matched);
  // Here 24 means that no bonus rule matched, whereas in the normal numbering it is a run of five
  // sevens. A stored kind can be read only along with the spin type.
  return static_cast<FREESPIN_KOUHAN_STOP_KIND>(matched ? bonusKind : 24);
}

NORMAL_ZENHAN_STOP_KIND LotteryProduct::CheckTsuujouZenhanStopKind() const {
  const SpinFacts& f = facts_;
  auto kind = [&]() -> int {
    // With these stagings the first half follows the second-half kind. The eight ranges cover 0 to
    // 61, so a classified spin always returns from this block; other stagings go on to the outcome
    // rules below.
    if (f._kouhanEnshutu_Kousoku_FromCenter_Koma_KousokuAll) {
      if (f._kouhan_demeKind_01to08) return 0;
      if (f._kouhan_demeKind_09to13) return 1;
      if (f._kouhan_demeKind_14to18) return 2;
      if (f._kouhan_demeKind_19to24) return 3;
      if (f._kouhan_demeKind_25to28) return 4;
      if (f._kouhan_demeKind_29to32) return 5;
      if (f._kouhan_demeKind_33to61) return 6;
      if (f._kouhan_demeKind_62) return 7;
    }
    if (f._bonus_over5) return 8;
    if (f._any_count5) return 9;
    if (f._any_count4) return 10;
    if (f._wild_count2) return 11;
    if (f._pay_x3) return 12;
    if (f._2r_wild) return 13;
    if (f._pay_x1) return 14;
    // The total is at most four here. Cells of 1, 1, 1, 0, 1 give 15, and 1, 1, 1, 0, 0 give 16;
    // 1, 1, 0, 0, 2 has only two on the first four reels and gives 17.
    if (f._1r4r_bonus_over3 && f._bonus_count4) return 15;
    if (f._1r4r_bonus_count3) return 16;
    return 17;
  }();
  return static_cast<NORMAL_ZENHAN_STOP_KIND>(kind);
}

NORMAL_REEL_START_STOP_KIND LotteryProduct::CheckTuujouReelStartStopKind() const {
  const SpinFacts& f = facts_;
  auto kind = [&]() -> int {
    if (f._bonus_over6) return 0;
    if (f._bonus_count5) return 1;
    // Same and mixed runs share a kind here, unlike in the second half.
    if (f._sameColor_7_count5 || f._notSameColor_7_count5) return 2;
    if (f._sameBar_count5 || f._notSameBar_count5) return 3;
    // Three or four bonus cells on reels 1 to 4 rank above a run of four, but below any seven or
    // bar run of five.
    if (f._1r4r_bonus_over3) return 4;
    if (f._sameColor_7_count4 || f._notSameColor_7_count4) return 5;
    if (f._sameBar_count4 || f._notSameBar_count4) return 6;
    if (f._sameColor_7_count3 || f._notSameColor_7_count3) return 7;
    if (f._sameBar_count3 || f._notSameBar_count3) return 8;
    return 9;
  }();
  return static_cast<NORMAL_REEL_START_STOP_KIND>(kind);
}

// Free-spin first half and reel start: by bonus cells alone.
int LotteryProduct::FreeSpinBonusLadder() const {
  const SpinFacts& f = facts_;
  // The result is cast to both the first-half and the reel-start enum, so the two must keep the
  // same order. It falls from 0 for five or more cells to 5 for none.
  if (f._bonus_over5) return 0;
  if (f._bonus_count4) return 1;
  if (f._bonus_count3) return 2;
  if (f._bonus_count2) return 3;
  if (f._bonus_count1) return 4;
  return 5;
}

// ---- flow -------------------------------------------------------------------

void LotteryProduct::ProductLottery() {
  // The spin state is tested first, so a free spin is staged as one even if the snapshot names a
  // revival or restart.
  if (payStateResult.spinState == SPIN_STATE::FREE_SPIN) {
    FreeSpinLottery();
  } else if (payStateResult._productPattern == K::FUKKATSUAORI_ENSHUTU ||
             payStateResult._productPattern == K::SAISHIDOU_ENSHUTU) {
    ForcedStagingLottery();
  } else {
    NormalLottery();
  }
}

void LotteryProduct::FreeSpinLottery() {
  LotteryProductState& s = productState;
  s._freespinKouhanStopPattern = FreeSpinCheckKouhanStopKind();
  const int dim = static_cast<int>(s._freespinKouhanStopPattern);
  s.KouhanStopPattern = dim;
  s._productPattern = static_cast<K>(lot_.LotData(LOT_TABLE_LIST::L_D_50_1_2, static_cast<std::uint32_t>(dim)));
  s.kouhanReelAct = SetKouhanEnshutuProp(s._productPattern, dim);

  s._freeSpinZenhanStopPattern = static_cast<FREESPIN_ZENHAN_STOP_KIND>(FreeSpinBonusLadder());
  s._zenhanProductPattern = static_cast<ZENHAN_ENSHUTU_KIND>(
      lot_.LotData(LOT_TABLE_LIST::L_D_50_3, static_cast<std::uint32_t>(s._freeSpinZenhanStopPattern)));
  // The normal kind is still MAX at this point; the final `true` marks the spin as free.
  s.zenhanReelAct = SetZenhanEnshutuProp(s._zenhanProductPattern, s._normalZenhanStopPattern,
                                         s._freeSpinZenhanStopPattern, true);

  s._freeSpinReelStartStopPattern = static_cast<FREESPIN_REEL_START_STOP_KIND>(FreeSpinBonusLadder());
  // The reel-start staging is fixed, not drawn from a table; only its variant depends on the kind.
  s._reelStartProductPattern = REEL_START_ENSHUTU_KIND::HANABI_YOKOKU;
  s.zenzenhankouhanReelAct = SetReelStartEnshutuProp(s._reelStartProductPattern, s._normalReelStartStopPattern,
                                                     s._freeSpinReelStartStopPattern, true);
}

void LotteryProduct::NormalLottery() {
  LotteryProductState& s = productState;
  s._normalKouhanStopPattern = NormalCheckKouhanStopKind();
  const int dim = static_cast<int>(s._normalKouhanStopPattern);
  s.KouhanStopPattern = dim;
  s._productPattern = static_cast<K>(lot_.LotData(LOT_TABLE_LIST::L_D_50_1, static_cast<std::uint32_t>(dim)));
  s.kouhanReelAct = SetKouhanEnshutuProp(s._productPattern, dim);

  // These stagings play across both halves and leave no room for a notice.
  if (s._productPattern == K::SHOUTOU_YOKOKU || s._productPattern == K::GYAKUKAITEN_YOKOKU ||
      s._productPattern == K::DANCE_ENSHUTU) {
    // The first-half stop kind stays MAX and zenhanReelAct stays NONE_ACT on this branch, while
    // kouhanReelAct keeps the value set above.
    s.zenhankouhanReelAct = SetZenkouhanShousai(s._productPattern, dim);
  } else {
    NormalZenhan();
  }
  NormalReelStart();
}

// No second-half draw or classification takes place: staging, first stops and reel act are copied
// from the pay snapshot, which already settled them. The first half is still drawn, from facts
// about the final stops and not the temporary ones.
void LotteryProduct::ForcedStagingLottery() {
  LotteryProductState& s = productState;
  s._productPattern = payStateResult._productPattern;
  s.kariStopIdx = payStateResult.temporaryReelStopPos;
  s.kouhanReelAct = payStateResult._tableKind;
  NormalZenhan();
  NormalReelStart();
}

void LotteryProduct::NormalZenhan() {
  LotteryProductState& s = productState;
  // Has to precede the classification, which would otherwise see these facts as false and never
  // follow the second-half kind.
  ComputeKouhanFacts();
  s._normalZenhanStopPattern = CheckTsuujouZenhanStopKind();
  s._zenhanProductPattern = static_cast<ZENHAN_ENSHUTU_KIND>(
      lot_.LotData(LOT_TABLE_LIST::L_D_50_2, static_cast<std::uint32_t>(s._normalZenhanStopPattern)));
  s.zenhanReelAct = SetZenhanEnshutuProp(s._zenhanProductPattern, s._normalZenhanStopPattern,
                                         s._freeSpinZenhanStopPattern, false);
}

void LotteryProduct::NormalReelStart() {
  LotteryProductState& s = productState;
  // Uses only bonus and line facts, so it does not depend on how either half was staged.
  s._normalReelStartStopPattern = CheckTuujouReelStartStopKind();
  s._reelStartProductPattern = REEL_START_ENSHUTU_KIND::HANABI_YOKOKU;
  s.zenzenhankouhanReelAct = SetReelStartEnshutuProp(s._reelStartProductPattern, s._normalReelStartStopPattern,
                                                     s._freeSpinReelStartStopPattern, false);
}

}  // namespace tomira
