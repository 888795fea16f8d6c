// The lottery manager's entries in the game history, kept apart from the
// money flow so that the flow reads as before.
#include "history/game_history.hpp"
#include "outcome/lottery_manager.hpp"

namespace tomira {

// Runs last in SpinedLotInfoUpdate, when the saved cost is already zeroed, so the cost comes in as
// an argument.
void LotteryManager::RecordSpin(double balanceBefore, double cost) const {
  if (history_ == nullptr) return;
  const LotteryPay::LotteryPayState& p = payStateBuff;
  // A free spin costs nothing and its pay is credited only when LotJackPot settles the series, so
  // no balances are recorded.
  if (p.spinState == SPIN_STATE::FREE_SPIN) {
    history_->RecordFreeSpin(p.reelStopPos, p.payCount);
    return;
  }
  history::PaidSpin spin;
  spin.betIndex = save_.LoadPlayBetNum();
  spin.lineBet = LineBet();
  spin.bet = cost;
  spin.stops = p.reelStopPos;
  spin.pay = save_.LoadGetPayCount();
  spin.win = save_.LoadGetMedalCount();
  for (const LotteryPay::PayDats& d : p.payDatList) {
    // zgrCount counts the cells after the first: three matching reels give 2.
    spin.lines.push_back(history::LineWin{d.lineIdx, d.zgr, d.zgrCount, d.payCount});
  }
  spin.balanceBefore = balanceBefore;
  // Already includes the debit and the win: 100 - 30 + 50 gives 120.
  spin.balanceAfter = save_.LoadHaveMedalNum();
  spin.beginsSeries = p.beginFreeSpin;
  history_->RecordPaidSpin(spin);
}

void LotteryManager::RecordShot() const {
  if (history_ == nullptr) return;
  const int slot = payStateBuff.IdxAcquisition;
  // A slot outside the prize table is recorded as prize 0 instead of indexing past its end.
  const bool known = slot >= 0 && slot < static_cast<int>(CommonConstant::freeSpinBonusTable.size());
  history_->RecordShot(known ? static_cast<int>(CommonConstant::freeSpinBonusTable[static_cast<std::size_t>(slot)]) : 0);
}

void LotteryManager::RecordSettlement(double jackpot, double medalSum, double balanceBefore) const {
  if (history_ == nullptr) return;
  // The jackpot arrives rounded up, as credited, and the balance read here already holds both
  // payments.
  history_->RecordSettlement(payStateBuff.FreeSpinChanceGame, jackpot, medalSum, balanceBefore, save_.LoadHaveMedalNum());
}

}  // namespace tomira
