/*
 * Plays rounds through the pay lottery and turns its pays, counted in line bets, into medals.
 * PlayRound debits the bet, spins and credits the win; PlaySeries enters at the free spins without
 * a debit. Both hand over to TakeShots and then FinishSeries, which plays the free spins down to
 * zero, draws the jackpot and clears the saved roulette state for the next series.
 */
#include "maths/series_player.hpp"

#include <cmath>
#include <utility>

namespace tomira::maths {

double RoundHalfAway(double x) {
  constexpr double kWhole = 4503599627370496.0;  // 2^52: every double from here on is whole
  // Written as a negated comparison so that NaN also returns here; the cast below is then always
  // in range for long long.
  if (!(std::fabs(x) < kWhole)) return x;
  const double t = static_cast<double>(static_cast<long long>(x));
  const double frac = x - t;  // exact
  if (frac >= 0.5) return t + 1.0;
  if (frac <= -0.5) return t - 1.0;
  // Truncating -0.3 gives plain zero, so the sign is copied back to return -0.0.
  return std::copysign(t, x);
}

double RoundCents(double medals) { return RoundHalfAway(medals * 100.0) / 100.0; }

SeriesPlayer::SeriesPlayer(int betIndex, std::uint64_t seed, double balance)
    : SeriesPlayer(betIndex, LotteryPay::Lot(seed), balance) {}

SeriesPlayer::SeriesPlayer(int betIndex, LotteryPay::Lot lot, double balance)
    : save_(store_),
      pay_(save_, std::move(lot)),
      lineBet_(CommonConstant::bettingTable[static_cast<std::size_t>(betIndex)]),
      cost_(RoundCents(lineBet_ * CommonConstant::LINE_NUM)),
      balance_(RoundCents(balance)) {
  save_.SavePlayBetNum(betIndex);
}

RoundResult SeriesPlayer::PlayRound() {
  RoundResult round;
  // A spin the balance cannot pay is never drawn, so it leaves no trace.
  if (keepBalance_ && balance_ - cost_ < 0.0) return round;

  round.played = true;
  round.bet = cost_;
  if (keepBalance_) balance_ = RoundCents(balance_ - cost_);
  pay_.ActRollStartLot();
  const LotteryPay::LotteryPayState& spin = pay_.State();
  round.spinWin = RoundCents(spin.payCount * lineBet_);
  if (keepBalance_) balance_ = RoundCents(balance_ + round.spinWin);
  if (spin.addFreeSpinCount) {
    round.series = true;
    TakeShots(spin.PaySelectCount);
    FinishSeries(round);
  }
  return round;
}

RoundResult SeriesPlayer::PlaySeries(int shots) {
  RoundResult round;
  round.played = true;
  round.series = true;
  // Picks and prize sum left in the store would otherwise carry over into this series, so they go
  // before any shot is taken.
  save_.DeleteFreeSpinBonusState();
  save_.DeleteFreeSpinBonusPay();
  pay_.SetFirstLoadFeespinCount(SPIN_STATE::FREE_SPIN, 7, 0.0);
  TakeShots(shots);
  FinishSeries(round);
  return round;
}

void SeriesPlayer::TakeShots(int shots) {
  for (int i = 0; i < shots; ++i) pay_.LotteryFreeSpinRouletteOnce(i);
}

void SeriesPlayer::FinishSeries(RoundResult& round) {
  // A retrigger raises the count that this loop tests, and its shots must be taken before the next
  // spin, which pays by the prize sum they add to.
  while (pay_.State().totalFreeSpins > 0) {
    pay_.ActRollStartLot();
    ++round.freeSpins;
    if (pay_.State().addFreeSpinCount) TakeShots(pay_.State().PaySelectCount);
  }
  pay_.LotteryFreeSpinChanceGame();
  round.jackpotType = pay_.State().FreeSpinChanceGame;
  round.jackpot = std::ceil(lineBet_ * CommonConstant::JACK_POT_BASES[static_cast<std::size_t>(round.jackpotType)]);
  // The series pay sum is saved in line bets, its medal value separately.
  round.seriesWin = RoundCents(RoundCents(pay_.State().totalFreeSpinPayCount) * lineBet_);
  if (keepBalance_) {
    balance_ = RoundCents(balance_ + round.jackpot);
    balance_ = RoundCents(balance_ + round.seriesWin);
  }
  // Cleared last, once the series pay has been read and credited.
  save_.DeleteFreeSpinBonusPay();
  save_.DeleteFreeSpinBonusState();
}

}  // namespace tomira::maths
