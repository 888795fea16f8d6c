#include "outcome/lottery_manager.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/log.hpp"

namespace tomira {
namespace {

// The shortest text that reads back as the same double ("0.07", "2500").
std::string Number(double v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

// The balance covers the cost when it does not go below 0.
bool CanPay(double balance, double cost) { return balance - cost >= 0.0; }

// An amount as the store keeps it (two decimals), so that a spin priced
// before it is saved is judged exactly as CheckHaveMoney will judge it.
double AsSaved(double amount) { return SaveManager::ParseAmount(SaveManager::FormatAmount(amount)).value_or(amount); }

}  // namespace

LotteryManager::LotteryManager(SaveManager& save, MoneyPanel& panel)
    : save_(save), teoTextManager(panel), lotteryPay(save), lotteryProduct(save) {}

LotteryManager::LotteryManager(SaveManager& save, MoneyPanel& panel, Lot payLot, Lot productLot)
    : save_(save),
      teoTextManager(panel),
      lotteryPay(save, std::move(payLot)),
      lotteryProduct(save, std::move(productLot)) {}

double LotteryManager::LineBet() const { return CommonConstant::bettingTable[save_.LoadPlayBetNum()]; }

bool LotteryManager::MaySave(const char* step) {
  if (!save_.SavingFails()) {
    refusing_ = false;
    return true;
  }
  if (!refusing_) platform::Log(std::string(step) + ": saving fails; no spin or paid step starts until it works");
  refusing_ = true;
  return false;
}

bool LotteryManager::RollStartLot() {
  if (!MaySave("RollStartLot")) return false;
  // The series goes on from what is saved, never from a count in memory.
  FreeSpinRestart();
  // Price the spin before drawing it. A refused spin must leave nothing
  // behind: a free-spin award or stop positions committed here would start
  // a series nobody paid for on the next request. Only its price is saved,
  // for CheckHaveMoney, and DeleteLotData removes that.
  const double lineBet = LineBet();
  const double cost = lotteryPay.NextSpinState() == SPIN_STATE::FREE_SPIN ? 0.0 : lineBet * CommonConstant::LINE_NUM;
  if (!CanPay(save_.LoadHaveMedalNum(), AsSaved(cost))) {
    save_.SaveUseMedalCount(cost);
    platform::Log("RollStartLot: not enough medals for a spin of " + Number(cost) + "; nothing drawn");
    return false;
  }

  LotteryPay::DebugState payDebug;
  payDebug.bDebug = usedebug;
  payDebug.reelStopPos = dstoppos;
  lotteryPay.SetDebugState(payDebug);
  lotteryPay.ActRollStartLot();
  payStateBuff = lotteryPay.GetPayState();

  SaveLotData(lineBet);

  lotteryProduct.SetDebugState(LotteryProduct::DebugState{usedebug});
  lotteryProduct.SetPayResult(payStateBuff);
  lotteryProduct.ActRollStartLot();
  productStateBuff = lotteryProduct.GetPayState();
  return true;
}

void LotteryManager::SaveLotData(double lineBet) {
  const LotteryPay::LotteryPayState& p = payStateBuff;
  for (int reel = 0; reel < REEL_NUM; ++reel) save_.SaveReelPosition(reel, p.reelStopPos[reel]);

  save_.SaveFreeSpinGameNum(p.totalFreeSpins);
  save_.SaveSpinType(static_cast<int>(p.spinState));
  save_.SaveFreeSpinBegin(p.beginFreeSpin);
  save_.SaveFreeSpinAdd(p.addFreeSpinCount);
  save_.SaveShatekiGameDefNum(p.PaySelectCount);
  save_.SaveBnsNum(p.BonusCount);
  save_.SaveGetPayCount(p.payCount);
  save_.SaveFreeSpinDuringGetPaySum(p.totalFreeSpinPayCount);

  // The medal amounts are made from the saved (two-decimal) pays.
  double medalSum = 0.0, win = 0.0, cost = 0.0;
  if (p.spinState == SPIN_STATE::FREE_SPIN) {
    pastFreeSpinTotalScore = save_.LoadFreeSpinDuringGetMedalSum();
    medalSum = save_.LoadFreeSpinDuringGetPaySum() * lineBet;
  } else {
    cost = lineBet * CommonConstant::LINE_NUM;
    win = save_.LoadGetPayCount() * lineBet;
    pastFreeSpinTotalScore = 0.0;
  }
  save_.SaveFreeSpinDuringGetMedalSum(medalSum);
  save_.SaveGetMedalCount(win);
  save_.SaveUseMedalCount(cost);
  save_.SaveHaveMedalNum(save_.LoadHaveMedalNum());
}

bool LotteryManager::CheckHaveMoney() const { return CanPay(save_.LoadHaveMedalNum(), save_.LoadUseMedalCount()); }

void LotteryManager::SpinedLotInfoUpdate() {
  const bool freeSpin = payStateBuff.spinState == SPIN_STATE::FREE_SPIN;
  teoTextManager.PayTextUpdate(freeSpin ? pastFreeSpinTotalScore : 0.0);

  const double before = save_.LoadHaveMedalNum();
  const double cost = save_.LoadUseMedalCount();
  save_.SaveHaveMedalNum(before - cost);
  save_.SaveUseMedalCount(0.0);
  teoTextManager.HaveMoneyTextUpdate(save_.LoadHaveMedalNum());

  // The text keeps the balance without the win until the reels have stopped.
  if (!freeSpin) save_.SaveHaveMedalNum(save_.LoadHaveMedalNum() + save_.LoadGetMedalCount());
  RecordSpin(before, cost);
}

void LotteryManager::DeleteLotData() {
  save_.SaveUseMedalCount(0.0);
  save_.SaveGetMedalCount(0.0);
  save_.DeleteUseMedalCount();
  save_.DeleteGetMedalCount();
}

void LotteryManager::SpinFinishedTextUpdate() {
  if (payStateBuff.spinState == SPIN_STATE::FREE_SPIN) {
    teoTextManager.PayTextUpdate(save_.LoadFreeSpinDuringGetMedalSum());
  } else {
    teoTextManager.PayTextUpdate(save_.LoadGetMedalCount());
    save_.SaveGetMedalCount(0.0);
  }
  teoTextManager.HaveMoneyTextUpdate(save_.LoadHaveMedalNum());
}

void LotteryManager::TotalTeoTextUpdate() {
  teoTextManager.PayTextUpdate(0.0);
  teoTextManager.HaveMoneyTextUpdate(save_.LoadHaveMedalNum());
}

int LotteryManager::GetWinMagnification() const {
  // A damaged saved pay must not overflow the conversion.
  const double pay = std::trunc(save_.LoadGetPayCount());
  if (pay >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (pay <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(pay);
}

int LotteryManager::LotBonusPay(int count) {
  if (!MaySave("LotBonusPay")) return -1;
  lotteryPay.LotteryFreeSpinRouletteOnce(count);
  payStateBuff = lotteryPay.GetPayState();
  RecordShot();
  return payStateBuff.IdxAcquisition;
}

bool LotteryManager::LotJackPot() {
  if (!MaySave("LotJackPot")) return false;
  lotteryPay.LotteryFreeSpinChanceGame();
  payStateBuff = lotteryPay.GetPayState();

  const double lineBet = LineBet();
  const int type = payStateBuff.FreeSpinChanceGame;
  double base = 0.0;
  if (type >= 0 && type < static_cast<int>(CommonConstant::JACK_POT_BASES.size())) {
    base = CommonConstant::JACK_POT_BASES[static_cast<std::size_t>(type)];
  } else {
    platform::Log("LotJackPot: no jackpot base for type " + std::to_string(type));
  }
  const double jackpot = lineBet * base;
  const double medalSum = save_.LoadFreeSpinDuringGetMedalSum();
  const double before = save_.LoadHaveMedalNum();
  // The jackpot is paid in whole medals, rounded up; the series' sum as it is.
  save_.SaveHaveMedalNum(save_.LoadHaveMedalNum() + std::ceil(jackpot));
  save_.SaveHaveMedalNum(save_.LoadHaveMedalNum() + medalSum);
  platform::Log("freespin result:" + Number(lineBet) + "(bet) * " + Number(base) + "(chanceGameResult) " +
                Number(jackpot) + "(result) " + Number(medalSum) + "(total)");
  RecordSettlement(std::ceil(jackpot), medalSum, before);

  save_.DeletFreeSpinDuringGetMedalSum();
  save_.DeletFreeSpinDuringGetPaySum();
  save_.DeleteFreeSpinBonusPay();
  save_.DeleteFreeSpinBonusState();
  pastFreeSpinTotalScore = 0.0;
  return true;
}

double LotteryManager::GetHaveMoney() const { return save_.LoadHaveMedalNum(); }

void LotteryManager::AddMoney(double addNum) { save_.SaveHaveMedalNum(save_.LoadHaveMedalNum() + addNum); }

void LotteryManager::FreeSpinRestart() {
  lotteryPay.SetFirstLoadFeespinCount(static_cast<SPIN_STATE>(save_.LoadSpinType()), save_.LoadFreeSpinGameNum(),
                                      save_.LoadFreeSpinDuringGetPaySum());
}

void LotteryManager::ReturnGameTexts() {
  teoTextManager.HaveMoneyTextUpdate(save_.LoadHaveMedalNum());
  teoTextManager.BetTextUpdate(LineBet());
  teoTextManager.TotalBetTextUpdate(LineBet() * CommonConstant::LINE_NUM);
}

void LotteryManager::NormalSpinReturnGame() {
  teoTextManager.PayTextUpdate(0.0);
  ReturnGameTexts();
}

void LotteryManager::FreespinReturnGame() {
  // The series so far, as the next free spin's pay text starts from it.
  pastFreeSpinTotalScore = save_.LoadFreeSpinDuringGetMedalSum();
  teoTextManager.PayTextUpdate(pastFreeSpinTotalScore);
  ReturnGameTexts();
}

}  // namespace tomira
