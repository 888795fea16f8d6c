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
// While the save store cannot save (SavingFails), nothing that moves money
// starts: RollStartLot, LotBonusPay and LotJackPot refuse and change nothing,
// so play never runs ahead of what is on disk. The series' state (free
// spins left, its pay sum) is read from the save store at every spin.
//
// A plain class with no engine in it; the slot scene's component wraps it.
#pragma once

#include <array>

#include "outcome/lot.hpp"
#include "outcome/lottery_pay.hpp"
#include "outcome/lottery_product.hpp"
#include "outcome/money_panel.hpp"
#include "save/save_manager.hpp"

namespace tomira::history {
class GameHistory;
}

namespace tomira {

class LotteryManager {
 public:
  using Lot = VRN006_LotData::LotSys::Lot;

  // Both lotteries seeded from the operating system.
  LotteryManager(SaveManager& save, MoneyPanel& panel);
  // Each lottery with the given draw (tests, tools, benchmarks).
  LotteryManager(SaveManager& save, MoneyPanel& panel, Lot payLot, Lot productLot);

  // ---- per spin ----
  // False when nothing was drawn: saving fails (see SavingFails), or the
  // balance cannot cover the spin (CheckHaveMoney then answers false).
  bool RollStartLot();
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
  // One roulette shot; the slot (0 to 14) it hit, or -1 when saving fails
  // and no shot was drawn (the caller tries again later).
  int LotBonusPay(int count);
  // The jackpot at the end of a series; credits it and the series' medals.
  // False, with nothing drawn or paid, when saving fails.
  bool LotJackPot();

  // True while the save store cannot save: the slot screen starts no spin
  // or paid step and says so.
  bool SavingFails() const { return save_.SavingFails(); }

  // ---- balance ----
  double GetHaveMoney() const;
  void AddMoney(double addNum);

  // ---- restore after an app restart ----
  void FreeSpinRestart();
  void NormalSpinReturnGame();
  void FreespinReturnGame();

  // Where each game is recorded as its money moves; none by default.
  void SetHistory(history::GameHistory* history) { history_ = history; }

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
  // False, with one log line per failure spell, while saving fails.
  bool MaySave(const char* step);
  // Written in the same call as the money they describe.
  void RecordSpin(double balanceBefore, double cost) const;
  void RecordShot() const;
  void RecordSettlement(double jackpot, double medalSum, double balanceBefore) const;

  SaveManager& save_;
  MoneyPanel& teoTextManager;
  LotteryPay lotteryPay;
  LotteryProduct lotteryProduct;
  bool refusing_ = false;
  history::GameHistory* history_ = nullptr;
};

}  // namespace tomira
