/*
 * Flattens the results of both lotteries into one SpinPlan that holds its own values, so the reels
 * can run from it without going back to the lottery manager. SpinPlanFrom copies the pay and
 * staging results and calls ZenhanReelAct for the start notice. Both lotteries must have run
 * first.
 */
#include "reels/spin_plan.hpp"

namespace tomira::reels {

ZENHAN_REEL_ACT_TABLE_KIND ZenhanReelAct(const LotteryProduct::LotteryProductState& product) {
  using K = ZENHAN_REEL_ACT_TABLE_KIND;
  switch (product._zenhanProductPattern) {
    case ZENHAN_ENSHUTU_KIND::TOMIRA_YOKOKU: {
      // The act is passed on only if it lies within TOMIRA_1..TOMIRA_5; any other value becomes
      // NONE_ACT, so a mismatched staging result starts no notice.
      const int v = static_cast<int>(product.zenhanReelAct);
      return v >= static_cast<int>(K::TOMIRA_1) && v <= static_cast<int>(K::TOMIRA_5) ? product.zenhanReelAct
                                                                                      : K::NONE_ACT;
    }
    case ZENHAN_ENSHUTU_KIND::CUTIN_YOKOKU:
      switch (product.CutinPattern) {
        case CUTIN_PAT::PAT1: return K::CUTIN_1;
        case CUTIN_PAT::PAT2: return K::CUTIN_2;
        case CUTIN_PAT::PAT3: return K::CUTIN_3;
        default: return K::NONE_ACT;
      }
    case ZENHAN_ENSHUTU_KIND::SHISHIMAI_YOKOKU:
      switch (product.ShishimaiYokogiriPattern) {
        case SHISHIMAI_YOKOGIRIPAT::PAT1: return K::SHISHIMAI_YOKOGIRI_1;
        case SHISHIMAI_YOKOGIRIPAT::PAT2: return K::SHISHIMAI_YOKOGIRI_2;
        default: return K::NONE_ACT;
      }
    default:
      return K::NONE_ACT;
  }
}

SpinPlan SpinPlanFrom(const LotteryManager& lottery, bool quickSpin) {
  SpinPlan plan;
  const LotteryPay::LotteryPayState& pay = lottery.payStateBuff;
  plan.reelStopPos = pay.reelStopPos;
  plan.kariStopIdx = lottery.getKariStopIdx();
  plan.zenzenhan = lottery.getZenzenhanPat();
  plan.zenhan = lottery.getZenhanPat();
  plan.kouhan = lottery.getKouhanPat();
  plan.zenhankouhan = lottery.getZenkouhanPat();
  plan.zenhanNotice = ZenhanReelAct(lottery.productStateBuff);
  plan.wildCountInReel = pay.wildCountInReel;
  plan.bnsCountInReel = pay.bnsCountInReel;
  plan.freeSpin = pay.spinState == SPIN_STATE::FREE_SPIN;
  plan.quickSpin = quickSpin;
  plan.paid = pay.payCount != 0.0;
  // One entry per paying line, in payDatList order; a spin without paying lines leaves the list
  // empty.
  for (const LotteryPay::PayDats& line : pay.payDatList) plan.lineSymbols.push_back(line.zgrList);
  return plan;
}

}  // namespace tomira::reels
