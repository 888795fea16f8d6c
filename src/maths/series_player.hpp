// SeriesPlayer: the money side of play for the simulator. It drives the
// pay lottery and its in-memory save store exactly as the game does and
// moves medals by the game's rules:
//
//   - a normal spin debits line bet x 30 and credits its pay x line bet at
//     once;
//   - a spin that awards free spins (a start or a retrigger) has its
//     roulette shots taken before the next free spin is played; each shot
//     adds to the saved roulette prize sum that later free spins pay per
//     bonus cell;
//   - at the end of a series the jackpot type is drawn, line bet x its base
//     is raised to a whole number and credited, and the series pay sum x
//     line bet is credited as it is; the saved prize sum and picks go.
//
// Amounts pass through the save store's two-decimal rounding where the game
// saves them. It stands in for the lottery manager of the game screen (same
// order of draws, same money), and can be replaced by it once both share a
// headless entry point.
#pragma once

#include <cstdint>

#include "outcome/lottery_pay.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "save/save_manager.hpp"

namespace tomira::maths {

struct RoundResult {
  bool played = false;      // false: the balance could not pay the bet (nothing drawn)
  double bet = 0.0;         // medals debited
  double spinWin = 0.0;     // the paid spin's own win, medals
  double seriesWin = 0.0;   // the free-spin series' medal sum
  double jackpot = 0.0;     // the jackpot credited, medals (whole)
  int jackpotType = 0;      // JACKPOT_TYPE, when a series was played
  int freeSpins = 0;        // free spins played
  bool series = false;      // the spin started a series

  double Win() const { return spinWin + seriesWin + jackpot; }
};

class SeriesPlayer {
 public:
  SeriesPlayer(int betIndex, std::uint64_t seed, double balance);
  // Draws from `lot` (tests force outcomes with it).
  SeriesPlayer(int betIndex, LotteryPay::Lot lot, double balance);
  SeriesPlayer(const SeriesPlayer&) = delete;
  SeriesPlayer& operator=(const SeriesPlayer&) = delete;

  // One paid spin and, if it awards free spins, the whole series.
  RoundResult PlayRound();
  // A series as the game resumes it: 7 free spins after a trigger that
  // awarded `shots` roulette shots. Costs nothing.
  RoundResult PlaySeries(int shots);

  // The pay lottery's line records, which the money rules never read (see
  // LotteryPay::SetLineRecords).
  void SetLineRecords(bool on) { pay_.SetLineRecords(on); }

  // Never refuse a spin and stop keeping the balance, which then stays as
  // it was: for the simulator, whose rounds are summed from RoundResult.
  void SetUnlimitedBalance() { keepBalance_ = false; }

  double Balance() const { return balance_; }
  double LineBet() const { return lineBet_; }
  const LotteryPay& Pay() const { return pay_; }
  const SaveManager& Save() const { return save_; }

 private:
  void TakeShots(int shots);
  void FinishSeries(RoundResult& round);

  platform::MemorySettingsStore store_;
  SaveManager save_;
  LotteryPay pay_;
  double lineBet_;
  double cost_;  // a paid spin, rounded as saved
  double balance_;
  bool keepBalance_ = true;
};

// An amount as the save store keeps it: two decimals, half away from zero.
double RoundCents(double medals);
// std::round without the library call (the simulator rounds a few times a
// spin): the same double for every input, ties away from zero, the sign of
// zero kept.
double RoundHalfAway(double x);

}  // namespace tomira::maths
