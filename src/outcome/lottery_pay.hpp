// LotteryPay decides everything about a spin that has money in it, before
// any reel moves: the five stop cells, the window, every line's result, the
// bonus cells, the pay in line bets, the free spins it awards, and whether a
// near miss becomes a revival or a restart. It also draws each bonus-roulette
// shot and the jackpot type that ends a free-spin series.
//
// The result is one record, LotteryPayState, handed out only as a snapshot
// copy. The evaluation steps are static so that the presentation lottery can
// evaluate hypothetical stops on a scratch state.
#pragma once

#include <array>
#include <vector>

#include "outcome/lot.hpp"
#include "outcome/machine.hpp"
#include "outcome/reel_act_kinds.hpp"
#include "outcome/staging_kinds.hpp"
#include "save/save_manager.hpp"

namespace tomira {

class LotteryPay {
 public:
  using Lot = VRN006_LotData::LotSys::Lot;
  using Window = std::array<std::array<int, REEL_NUM>, WINDOW_ROWS>;  // [row][reel] of SYMBOL_TYPE
  using Stops = std::array<int, REEL_NUM>;

  static constexpr std::array<int, 11> bonusCountArray{0, 0, 0, 0, 0, 1, 2, 3, 5, 7, 10};
  static constexpr int BONUS_KIND = 15;

  struct DebugState {
    bool bDebug = false;
    Stops reelStopPos{};
  };

  struct PayDats {
    double payCount = 0.0;
    int zgr = -1;
    std::array<int, REEL_NUM> zgrList{-1, -1, -1, -1, -1};
    int zgrCount = 0;
    int wildZgrCount = 0;
    bool isCompound = false;
    int lineIdx = 0;
    std::array<int, REEL_NUM> linesAllZgr{-1, -1, -1, -1, -1};

    friend bool operator==(const PayDats&, const PayDats&) = default;
  };

  struct LotteryPayState {
    ZENKOUHAN_KOUHAN_ENSHUTU_KIND _productPattern = ZENKOUHAN_KOUHAN_ENSHUTU_KIND::NORMAL;
    KOUHAN_REEL_ACT_TABLE_KIND _tableKind = KOUHAN_REEL_ACT_TABLE_KIND::NORMAL_STOP;
    int spinCallFreeSpins = 0;
    int totalFreeSpins = 0;
    Stops temporaryReelStopPos{};
    Stops reelStopPos{};
    Stops restart_reelStopPos{};
    std::array<bool, REEL_NUM> ReelRestart{};
    std::array<bool, REEL_NUM> ReelFukkatsu{};
    SPIN_STATE spinState = SPIN_STATE::NORMAL;
    double payCount = 0.0;
    std::array<PayDats, CommonConstant::LINE_NUM> payDats{};
    std::vector<PayDats> payDatList;
    int BonusCount = 0;
    std::array<int, REEL_NUM> bnsCountInReel{};
    int IdxAcquisition = 0;
    int WildCount = 0;
    std::array<int, REEL_NUM> wildCountInReel{};
    int FreeSpinChanceGame = 0;
    double temporaryFreeSpinBonusPay = 0.0;
    double totalFreeSpinPayCount = 0.0;
    int PaySelectCount = 0;
    bool beginFreeSpin = false;
    bool addFreeSpinCount = false;

    friend bool operator==(const LotteryPayState&, const LotteryPayState&) = default;
  };

  // The pay lottery reads and writes the roulette picks and prize sum
  // through `save`; `lot` is its own draw (seeded from the OS by default).
  explicit LotteryPay(SaveManager& save);
  LotteryPay(SaveManager& save, Lot lot);

  void ActRollStartLot();
  // The kind of spin the next ActRollStartLot will run: free while the
  // series has spins left. Lets a caller price a spin before drawing it.
  SPIN_STATE NextSpinState() const {
    return payState.totalFreeSpins <= 0 ? SPIN_STATE::NORMAL : SPIN_STATE::FREE_SPIN;
  }
  LotteryPayState GetPayState() const { return payState; }
  void SetDebugState(const DebugState& state) { debugState = state; }
  void SetFirstLoadFeespinCount(SPIN_STATE state, int count, double totalFreeSpinPay);
  // Off: spins leave the 30 line records reset and the winning list empty,
  // for tools that read only a spin's pay, counts and free spins (the
  // simulator). Every draw and every other field stays the same. On by default.
  void SetLineRecords(bool on);
  void LotteryFreeSpinRouletteOnce(int count);
  int GetPaySelectCount() const;
  void LotteryFreeSpinChanceGame();

  // The working record, read-only (tools and tests; consumers use snapshots).
  const LotteryPayState& State() const { return payState; }
  const Window& WinJudgeZgr() const { return winJudgeZgr; }

  // Evaluation steps, shared with the presentation lottery.
  static void ActRollStartInit(LotteryPayState& state);
  static void SetTemporaryReelZgr(const Stops& stopIdx, Window& wjz);
  static void FindValidLine(const Window& wjz, std::array<PayDats, CommonConstant::LINE_NUM>& payDats);
  static void CreatePayDatList(LotteryPayState& state);
  static void CountZgr(LotteryPayState& state, const Window& wjz);
  // Adds the bonus pays; in a free spin also `bonusPaySum` x bonus cells, and
  // grows the series total. `bonusPaySum` is the saved roulette prize sum.
  static void SetPayCount(LotteryPayState& state, double bonusPaySum);
  // Window, lines, winning list and counts for `stops`, in that order.
  static void FindMatch(LotteryPayState& state, const Stops& stops, Window& wjz);
  // The line pays of a spin stopped at `stops`, summed: what FindMatch's
  // records add up to, without writing them. Stops must be cells 0 to 21
  // (others give 0).
  static int LinePay(const Stops& stops);
  // The record of a spin that stopped at `stops`, evaluated and paid, with no
  // near-miss step and no roulette prize sum (tools, tests, benchmarks).
  static LotteryPayState EvaluateAt(const Stops& stops, SPIN_STATE spin);

 private:
  // The per-spin reset without the line records (the evaluation rewrites them).
  static void ResetSpin(LotteryPayState& state);
  // FindMatch, answering the line pays summed; without `records` the line
  // records and the winning list are left alone.
  static int EvaluateStops(LotteryPayState& state, const Stops& stops, Window& wjz, bool records);
  // SetPayCount after the line pays are in `payCount`.
  static void AddBonusPays(LotteryPayState& state, double bonusPaySum);
  void ClearRoulettePicks();
  void ReelStop();
  void SetStopPos(int linePay);
  void Revive(int reel);
  void SetFreeSpinGame();

  // A spin's draws in the order the lotteries take them, resolved once: the
  // five stops, the restart lottery, the five restart stops, the revival
  // lottery of reels 1 and 2.
  static constexpr std::size_t kSpinDraws = 3 * REEL_NUM + 2;
  using SpinRows = std::array<Lot::ResolvedRow, kSpinDraws>;
  static SpinRows ResolveSpinRows(SPIN_STATE spin);

  SaveManager& save_;
  Lot LotObj;
  SpinRows normalRows_ = ResolveSpinRows(SPIN_STATE::NORMAL);
  SpinRows freeRows_ = ResolveSpinRows(SPIN_STATE::FREE_SPIN);
  DebugState debugState;
  Window winJudgeZgr{};
  LotteryPayState payState;
  // The saved roulette picks are known to be empty: this lottery cleared them
  // and has marked none since. Only this lottery marks picks (others may
  // only clear them), so a normal spin need not clear them again.
  bool picksCleared_ = false;
  bool lineRecords_ = true;
};

}  // namespace tomira
