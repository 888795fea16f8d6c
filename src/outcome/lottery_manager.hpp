// LotteryManager: the one way into the outcome engine and the medal balance.
// Per spin it runs the pay lottery and then the presentation lottery, keeps
// both snapshots for the reel machine, saves the spin's result and its
// medal consequences, and debits the bet and credits the win. It also draws
// the bonus-roulette shots and the jackpot that ends a free-spin series,
// restores a series after a restart, and refreshes the money texts.
//
// All amounts are doubles in medals; pays counted in line bets become medals
// when multiplied by the line bet of the saved bet index.
//
// A spin the balance cannot cover is refused inside RollStartLot before
// anything is drawn: the lotteries, the series and the saved result stay as
// they were, and only the spin's price is written so that CheckHaveMoney
// answers false; DeleteLotData then removes it. A spin that can be paid
// writes exactly what SaveLotData writes. The spin driver calls
// RollStartLot, CheckHaveMoney and, when refused, DeleteLotData, in the
// same frame.
//
// A plain class with no engine in it; the slot scene's component wraps it.
#pragma once

#include <array>

#include "outcome/lot.hpp"
#include "outcome/lottery_pay.hpp"
#include "outcome/lottery_product.hpp"
#include "outcome/money_panel.hpp"
#include "save/save_manager.hpp"

namespace tomira {

class LotteryManager {
 public:
  using Lot = VRN006_LotData::LotSys::Lot;

  // Both lotteries seeded from the operating system.
  LotteryManager(SaveManager& save, MoneyPanel& panel);
  // Each lottery with the given draw (tests, tools, benchmarks).
  LotteryManager(SaveManager& save, MoneyPanel& panel, Lot payLot, Lot productLot);

  // ---- per spin ----
  void RollStartLot();
  bool CheckHaveMoney() const;
  void SpinedLotInfoUpdate();
  void DeleteLotData();
  void SpinFinishedTextUpdate();
  void TotalTeoTextUpdate();
  int GetWinMagnification() const;

  ZENHANKOUHAN_REEL_ACT_TABLE_KIND getZenkouhanPat() const { return productStateBuff.zenhankouhanReelAct; }
  ZENZENHAN_REEL_ACT_TABLE_KIND getZenzenhanPat() const { return productStateBuff.zenzenhankouhanReelAct; }
  ZENHAN_REEL_ACT_TABLE_KIND getZenhanPat() const { return productStateBuff.zenhanReelAct; }
  KOUHAN_REEL_ACT_TABLE_KIND getKouhanPat() const { return productStateBuff.kouhanReelAct; }
  std::array<int, REEL_NUM> getKariStopIdx() const { return productStateBuff.kariStopIdx; }

  // ---- bonus features ----
  // One roulette shot; the slot (0 to 14) it hit.
  int LotBonusPay(int count);
  // The jackpot at the end of a series; credits it and the series' medals.
  void LotJackPot();

  // ---- balance ----
  double GetHaveMoney() const;
  void AddMoney(double addNum);

  // ---- restore after an app restart ----
  void FreeSpinRestart();
  void NormalSpinReturnGame();
  void FreespinReturnGame();

  // The pay lottery, read-only (tools and tests).
  const LotteryPay& Pay() const { return lotteryPay; }

  LotteryPay::LotteryPayState payStateBuff;
  LotteryProduct::LotteryProductState productStateBuff;
  // Developer override of the stop positions, passed to every spin.
  bool usedebug = false;
  std::array<int, REEL_NUM> dstoppos{};
  // The series' medals before the current free spin, shown while it runs.
  double pastFreeSpinTotalScore = 0.0;

 private:
  void SaveLotData(double lineBet);
  double LineBet() const;
  void ReturnGameTexts();

  SaveManager& save_;
  MoneyPanel& teoTextManager;
  LotteryPay lotteryPay;
  LotteryProduct lotteryProduct;
};

}  // namespace tomira
