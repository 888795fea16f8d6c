// LotteryProduct stages a spin whose outcome the pay lottery has already
// fixed: which fireworks play at the reel start, which notice plays while the
// reels spin (the first half), and how the reels stop (the second half). It
// never changes the outcome.
//
// Per spin: SetPayResult(snapshot), ActRollStartLot(), GetPayState(). The
// outcome is sorted into stop kinds by fixed rules over facts about it (the
// better the outcome, the lower the kind), one staging is drawn per kind
// from the presentation tables, and each staging becomes the reel-act kinds
// the reel machine plays. The variant choices live in
// lottery_product_variants.cpp.
#pragma once

#include <array>

#include "outcome/lot.hpp"
#include "outcome/lottery_pay.hpp"
#include "outcome/lottery_product_kinds.hpp"
#include "outcome/reel_act_kinds.hpp"
#include "outcome/staging_kinds.hpp"
#include "save/save_manager.hpp"

namespace tomira {

class LotteryProduct {
 public:
  using Lot = VRN006_LotData::LotSys::Lot;
  using LotteryPayState = LotteryPay::LotteryPayState;

  struct DebugState {
    bool bDebug = false;
  };

  // A spin's staging. A new record has every stop kind at its MAX and
  // every other field 0.
  struct LotteryProductState {
    CUTIN_PAT CutinPattern = CUTIN_PAT::NONE;
    SHISHIMAI_YOKOGIRIPAT ShishimaiYokogiriPattern = SHISHIMAI_YOKOGIRIPAT::NONE;
    HANABI_PAT HanabiPattern = HANABI_PAT::NONE;
    // Second-half stop kind in normal or free-spin numbering; kept across
    // spins and left alone by a forced revival or restart.
    int KouhanStopPattern = 0;
    // Where the reels stop first in a staged revival or restart; else 0.
    std::array<int, REEL_NUM> kariStopIdx{};
    ZENKOUHAN_KOUHAN_ENSHUTU_KIND _productPattern = ZENKOUHAN_KOUHAN_ENSHUTU_KIND::NORMAL;
    NORMAL_KOUHAN_STOP_KIND _normalKouhanStopPattern = NORMAL_KOUHAN_STOP_KIND::MAX;
    FREESPIN_KOUHAN_STOP_KIND _freespinKouhanStopPattern = FREESPIN_KOUHAN_STOP_KIND::MAX;
    ZENHAN_ENSHUTU_KIND _zenhanProductPattern = ZENHAN_ENSHUTU_KIND::NONE;
    NORMAL_ZENHAN_STOP_KIND _normalZenhanStopPattern = NORMAL_ZENHAN_STOP_KIND::MAX;
    FREESPIN_ZENHAN_STOP_KIND _freeSpinZenhanStopPattern = FREESPIN_ZENHAN_STOP_KIND::MAX;
    REEL_START_ENSHUTU_KIND _reelStartProductPattern = REEL_START_ENSHUTU_KIND::NONE;
    NORMAL_REEL_START_STOP_KIND _normalReelStartStopPattern = NORMAL_REEL_START_STOP_KIND::MAX;
    FREESPIN_REEL_START_STOP_KIND _freeSpinReelStartStopPattern = FREESPIN_REEL_START_STOP_KIND::MAX;
    ZENHANKOUHAN_REEL_ACT_TABLE_KIND zenhankouhanReelAct = ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NONE;
    ZENZENHAN_REEL_ACT_TABLE_KIND zenzenhankouhanReelAct = ZENZENHAN_REEL_ACT_TABLE_KIND::NONE;
    ZENHAN_REEL_ACT_TABLE_KIND zenhanReelAct = ZENHAN_REEL_ACT_TABLE_KIND::NONE;
    KOUHAN_REEL_ACT_TABLE_KIND kouhanReelAct = KOUHAN_REEL_ACT_TABLE_KIND::NONE;

    friend bool operator==(const LotteryProductState&, const LotteryProductState&) = default;
  };

  // Facts about the outcome, recomputed from the pay snapshot every spin.
  // Reel n is index n-1; "stop" is the final stop cell.
  struct SpinFacts {
    int _1r2r_bonusCount = 0, _1r3r_bonusCount = 0, _1r4r_bonusCount = 0;
    bool _1r_upaor_bonus_count1 = false, _2r_upaor_bonus_count1 = false;
    bool _1r_botaor_bonus_count1 = false, _2r_botaor_bonus_count1 = false;
    bool _1r_aor_bonus_count1 = false, _2r_aor_bonus_count1 = false;
    bool _1r_upper_bonus_count1 = false, _2r_upper_bonus_count1 = false;
    bool _1r_bottom_bonus_count1 = false, _2r_bottom_bonus_count1 = false;
    bool _1r_stopIdx_21or19or17 = false, _2r_stopIdx_21or19or17 = false;
    bool _1r2r_upbt_bonus_count1 = false;
    bool _1r2r_aor_bonus_count1 = false;
    bool _2r_wild = false, _4r_wild = false;
    bool _bonus_all_reel = false;
    bool _bonus_over8 = false, _bonus_over6 = false, _bonus_over5 = false;
    bool _bonus_count7 = false, _bonus_count6 = false, _bonus_count5 = false, _bonus_count4 = false;
    bool _bonus_count3 = false, _bonus_count2 = false, _bonus_count1 = false;
    bool _wild_count2 = false, _wild_count1 = false;
    bool _1r2r_bonus_over3 = false, _1r3r_bonus_over3 = false, _1r4r_bonus_over3 = false;
    bool _1r2r_bonus_count3or4 = false, _1r3r_bonus_count3or4 = false, _1r4r_bonus_count3or4 = false;
    bool _1r4r_bonus_count3 = false;
    bool _pay_x3 = false, _pay_x1 = false, _pay_zero = false;
    bool _1r5r_sameStopIdx = false, _1r4r_sameStopIdx = false, _1r3r_sameStopIdx = false;
    bool _stopIdx_7or15 = false;
    bool _3r_stopIdx_0 = false, _4r_stopIdx_0 = false, _5r_stopIdx_0 = false;
    bool _3r_stopIdx_1 = false, _4r_stopIdx_1 = false, _5r_stopIdx_1 = false;
    bool _3r_stopIdx_0or1 = false, _4r_stopIdx_0or1 = false, _5r_stopIdx_0or1 = false;
    bool _3r4r5r_noneBonusReel_stopIdx_0or1 = false;
    bool _3r_stopIdx_21 = false, _4r_stopIdx_21 = false, _5r_stopIdx_21 = false, _3r4r5r_stopIdx_21 = false;
    // Would a seven line appear if reel 4 (5) stopped 1 or 2 cells earlier?
    bool _count4or5_influence_4r_move1 = false, _count4or5_influence_4r_move2 = false;
    bool _count5_influence_5r_move1 = false, _count5_influence_5r_move2 = false;
    bool _count4or5_influence_4r_move1or2 = false, _count5_influence_5r_move1or2 = false;

    // Line facts, from the winning lines in list order.
    bool _payLineIdx_1or2or3 = false;
    bool _sameColor_7_count3 = false, _sameColor_7_count4 = false, _sameColor_7_count5 = false;
    bool _sameColor_7_count3_with_otherColor_7 = false;
    bool _sameBar_count3 = false, _sameBar_count4 = false, _sameBar_count5 = false;
    bool _notSameColor_7_count3 = false, _notSameColor_7_count4 = false, _notSameColor_7_count5 = false;
    bool _notSameBar_count3 = false, _notSameBar_count4 = false, _notSameBar_count5 = false;
    bool _any_count3 = false, _any_count4 = false, _any_count5 = false;
    bool _count3_wildInLine = false, _count4_wildInLine = false, _count5_wildInLine = false;

    // Set after the second-half draw of a normal spin.
    bool _kouhanEnshutu_Kousoku_FromCenter_Koma_KousokuAll = false;
    bool _kouhan_demeKind_01to08 = false, _kouhan_demeKind_09to13 = false, _kouhan_demeKind_14to18 = false;
    bool _kouhan_demeKind_19to24 = false, _kouhan_demeKind_25to28 = false, _kouhan_demeKind_29to32 = false;
    bool _kouhan_demeKind_33to61 = false, _kouhan_demeKind_62 = false;
  };

  // `save` gives the saved bet index (the pay-ratio facts depend on the
  // line bet); `lot` is this lottery's own draw.
  explicit LotteryProduct(const SaveManager& save);
  LotteryProduct(const SaveManager& save, Lot lot);

  void SetPayResult(const LotteryPayState& state) { payStateResult = state; }
  void SetDebugState(const DebugState& state) { debugState = state; }
  void ActRollStartLot();
  // The staging record (named after the pay lottery's getter).
  LotteryProductState GetPayState() const { return productState; }

  // The facts of the last spin (tools and tests).
  const SpinFacts& Facts() const { return facts_; }

  // The seven check: with `reel` (0-based) moved back `move` cells, does a
  // same-symbol seven line of at least `needed` in a row appear?
  static bool MoveDesignatedKoma_SevenCountCheck(const LotteryPay::Stops& stops, int reel, int move, int needed);

 private:
  void Reset();
  void ComputeFacts();
  void ComputeLineFacts();
  void ComputeKouhanFacts();
  void ProductLottery();
  void FreeSpinLottery();
  void NormalLottery();
  void ForcedStagingLottery();
  void NormalZenhan();
  void NormalReelStart();

  // Classification.
  int BonusKouhanStopKind(bool& matched) const;
  NORMAL_KOUHAN_STOP_KIND NormalCheckKouhanStopKind() const;
  FREESPIN_KOUHAN_STOP_KIND FreeSpinCheckKouhanStopKind() const;
  NORMAL_ZENHAN_STOP_KIND CheckTsuujouZenhanStopKind() const;
  NORMAL_REEL_START_STOP_KIND CheckTuujouReelStartStopKind() const;
  int FreeSpinBonusLadder() const;

  // Variants (lottery_product_variants.cpp).
  KOUHAN_REEL_ACT_TABLE_KIND SetKouhanEnshutuProp(ZENKOUHAN_KOUHAN_ENSHUTU_KIND kouhanEnshutuKind, int dim);
  REEL_AORI_TYPE ProductReelSet(int dim) const;
  KOUHAN_REEL_ACT_TABLE_KIND AoriByReels(ZENKOUHAN_KOUHAN_ENSHUTU_KIND kind, int dim) const;
  KOUHAN_REEL_ACT_TABLE_KIND KousokuKaitenZenteishiPat(int dim);
  KOUHAN_REEL_ACT_TABLE_KIND KousokuAoriKomaOkuriPat(int dim);
  KOUHAN_REEL_ACT_TABLE_KIND Zenkaiten3ReelPat(int dim);
  KOUHAN_REEL_ACT_TABLE_KIND ShishimaiHendoPat() const;
  ZENHANKOUHAN_REEL_ACT_TABLE_KIND SetZenkouhanShousai(ZENKOUHAN_KOUHAN_ENSHUTU_KIND kouhanEnshutuKind, int dim);
  ZENHAN_REEL_ACT_TABLE_KIND SetZenhanEnshutuProp(ZENHAN_ENSHUTU_KIND zenhanEnshutuKind, NORMAL_ZENHAN_STOP_KIND _nzsk,
                                                  FREESPIN_ZENHAN_STOP_KIND _fzsk, bool isFreeSpin);
  ZENZENHAN_REEL_ACT_TABLE_KIND SetReelStartEnshutuProp(REEL_START_ENSHUTU_KIND reelStartEnshutuKind,
                                                        NORMAL_REEL_START_STOP_KIND normalReelStartStopKind,
                                                        FREESPIN_REEL_START_STOP_KIND freeSpinReelStartStopKind,
                                                        bool isFreespin);

  const SaveManager& save_;
  Lot lot_;
  LotteryPayState payStateResult;
  LotteryProductState productState;
  DebugState debugState;
  SpinFacts facts_;
};

// The log line a variant choice writes when a draw gives an outcome it has
// no case for; tests look for it.
inline constexpr const char* kNoCaseLog = "no case for";

}  // namespace tomira
