#include "outcome/lottery_pay.hpp"

#include <cstdint>
#include <string>

#include "platform/log/log.hpp"

namespace tomira {

using VRN006_LotData::TableData::LOT_TABLE_LIST;

namespace {

constexpr int kCells = GameDefine::REEL_ZGR_NUM;

LOT_TABLE_LIST TableAt(LOT_TABLE_LIST first, int offset) {
  return static_cast<LOT_TABLE_LIST>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(offset));
}

}  // namespace

LotteryPay::LotteryPay(SaveManager& save) : save_(save) {}
LotteryPay::LotteryPay(SaveManager& save, Lot lot) : save_(save), LotObj(std::move(lot)) {}

void LotteryPay::ActRollStartLot() {
  if (payState.totalFreeSpins <= 0) {
    payState.spinState = SPIN_STATE::NORMAL;
  } else {
    payState.totalFreeSpins -= 1;
    payState.spinCallFreeSpins = payState.totalFreeSpins;
    payState.spinState = SPIN_STATE::FREE_SPIN;
  }
  // The evaluation below rewrites every line's record, so the reset leaves
  // the line records alone.
  ResetSpin(payState);
  if (payState.spinState == SPIN_STATE::NORMAL) ClearRoulettePicks();
  ReelStop();
  SetFreeSpinGame();
}

void LotteryPay::ActRollStartInit(LotteryPayState& s) {
  ResetSpin(s);
  s.payDats.fill(PayDats{});
}

void LotteryPay::ResetSpin(LotteryPayState& s) {
  s._productPattern = ZENKOUHAN_KOUHAN_ENSHUTU_KIND::NORMAL;
  s._tableKind = KOUHAN_REEL_ACT_TABLE_KIND::NORMAL_STOP;
  s.payDatList.clear();
  s.payCount = 0.0;
  s.BonusCount = 0;
  s.WildCount = 0;
  s.FreeSpinChanceGame = 0;
  s.PaySelectCount = 0;
  s.temporaryFreeSpinBonusPay = 0.0;
  if (s.spinState == SPIN_STATE::NORMAL) {
    s.spinCallFreeSpins = 0;
    s.totalFreeSpins = 0;
    s.totalFreeSpinPayCount = 0.0;
  }
  s.beginFreeSpin = false;
  s.addFreeSpinCount = false;
}

void LotteryPay::ClearRoulettePicks() {
  if (picksCleared_) return;
  save_.DeleteFreeSpinBonusState();
  picksCleared_ = true;
}

LotteryPay::Stops LotteryPay::StopDraw() {
  const LOT_TABLE_LIST first =
      payState.spinState == SPIN_STATE::FREE_SPIN ? LOT_TABLE_LIST::L_D_11_1 : LOT_TABLE_LIST::L_D_10_1;
  Stops stops{};
  for (int i = 0; i < REEL_NUM; ++i) stops[i] = static_cast<int>(LotObj.LotData(TableAt(first, i), 0));
  if (debugState.bDebug) stops = debugState.reelStopPos;
  return stops;
}

void LotteryPay::ReelStop() {
  payState.reelStopPos = StopDraw();
  FindMatch(payState, payState.reelStopPos, winJudgeZgr);
  for (int i = 0; i < REEL_NUM; ++i) {
    payState.ReelRestart[i] = LotObj.LotData(TableAt(LOT_TABLE_LIST::L_D_15_1, i), 0) != 0;
  }
  payState.restart_reelStopPos = StopDraw();
  payState.ReelFukkatsu = {};
  payState.ReelFukkatsu[0] = LotObj.LotData(LOT_TABLE_LIST::L_D_16_1, 0) != 0;
  payState.ReelFukkatsu[1] = LotObj.LotData(LOT_TABLE_LIST::L_D_16_2, 0) != 0;
  SetStopPos();
  // The evaluation depends on the stops alone: only a moved reel needs a new one.
  bool moved = false;
  for (int i = 0; i < REEL_NUM; ++i) moved = moved || payState.reelStopPos[i] != payState.temporaryReelStopPos[i];
  if (moved) FindMatch(payState, payState.reelStopPos, winJudgeZgr);
  const double bonusPaySum =
      payState.spinState == SPIN_STATE::FREE_SPIN ? save_.LoadCurrentFreeSpinBonusPay() : 0.0;
  SetPayCount(payState, bonusPaySum);
}

void LotteryPay::SetStopPos() {
  payState.temporaryReelStopPos = payState.reelStopPos;
  if (payState.spinState != SPIN_STATE::NORMAL || payState.BonusCount != 4) return;
  double linePay = 0.0;
  for (const PayDats& line : payState.payDats) linePay += line.payCount;
  if (linePay != 0.0) return;

  auto nearBonus = [](int stop) { return stop == 0 || stop == 16; };
  if (nearBonus(payState.reelStopPos[0])) {
    Revive(0);
  } else if (nearBonus(payState.reelStopPos[1])) {
    Revive(1);
  } else {
    for (int i = 0; i < REEL_NUM; ++i) {
      if (payState.bnsCountInReel[i] == 0 && payState.ReelRestart[i]) {
        payState.reelStopPos[i] = payState.restart_reelStopPos[i];
        payState._tableKind = static_cast<KOUHAN_REEL_ACT_TABLE_KIND>(
            static_cast<int>(KOUHAN_REEL_ACT_TABLE_KIND::RESTART_SIMULTANEOUS_STOP_1) + i);
        payState._productPattern = ZENKOUHAN_KOUHAN_ENSHUTU_KIND::SAISHIDOU_ENSHUTU;
        break;
      }
    }
  }
}

void LotteryPay::Revive(int reel) {
  using K = KOUHAN_REEL_ACT_TABLE_KIND;
  const int from = payState.reelStopPos[reel];
  if (payState.ReelFukkatsu[reel]) {
    if (from == 0) {
      payState.reelStopPos[reel] = 21;  // the bottom third comes into the top row
      payState._tableKind = reel == 0 ? K::FUKKATSU_NORMAL_AORI_1 : K::FUKKATSU_NORMAL_AORI_2;
    } else {
      payState.reelStopPos[reel] = 17;  // the top third comes into the bottom row
      payState._tableKind = reel == 0 ? K::FUKKATSU_REVERSE_AORI_1 : K::FUKKATSU_REVERSE_AORI_2;
    }
  } else {
    payState._tableKind = reel == 0 ? K::FUKKATSU_GASE_1 : K::FUKKATSU_GASE_2;
  }
  payState._productPattern = ZENKOUHAN_KOUHAN_ENSHUTU_KIND::FUKKATSUAORI_ENSHUTU;
}

namespace {

// The bonus and wild cells that each stop of each reel shows.
struct StopCounts {
  std::array<std::array<std::uint8_t, kCells>, REEL_NUM> bonus{}, wild{};
};

constexpr StopCounts kStopCounts = [] {
  StopCounts c;
  for (int reel = 0; reel < REEL_NUM; ++reel) {
    for (int stop = 0; stop < kCells; ++stop) {
      for (int row = -1; row <= 1; ++row) {
        const int cell = ToInt(CommonConstant::reelTable[(stop + row + kCells) % kCells][reel]);
        c.bonus[reel][stop] += IsBonusCell(cell);
        c.wild[reel][stop] += cell == ToInt(SYMBOL_TYPE::WILD);
      }
    }
  }
  return c;
}();

}  // namespace

void LotteryPay::FindMatch(LotteryPayState& state, const Stops& stops, Window& wjz) {
  SetTemporaryReelZgr(stops, wjz);
  FindValidLine(wjz, state.payDats);
  CreatePayDatList(state);
  bool cells = true;
  for (int stop : stops) cells = cells && stop >= 0 && stop < kCells;
  if (!cells) {
    CountZgr(state, wjz);
    return;
  }
  // The counts of CountZgr, read from the strips at the stops.
  state.BonusCount = 0;
  state.WildCount = 0;
  for (int reel = 0; reel < REEL_NUM; ++reel) {
    state.bnsCountInReel[reel] = kStopCounts.bonus[reel][stops[reel]];
    state.wildCountInReel[reel] = kStopCounts.wild[reel][stops[reel]];
    state.BonusCount += state.bnsCountInReel[reel];
    state.WildCount += state.wildCountInReel[reel];
  }
}

LotteryPay::LotteryPayState LotteryPay::EvaluateAt(const Stops& stops, SPIN_STATE spin) {
  LotteryPayState p;
  p.spinState = spin;
  Window wjz{};
  ActRollStartInit(p);
  FindMatch(p, stops, wjz);
  SetPayCount(p, 0.0);
  p.reelStopPos = stops;
  p.temporaryReelStopPos = stops;
  return p;
}

void LotteryPay::SetTemporaryReelZgr(const Stops& stopIdx, Window& wjz) {
  for (int reel = 0; reel < REEL_NUM; ++reel) {
    const int stop = stopIdx[reel];
    const int above = stop == 0 ? kCells - 1 : stop - 1;
    const int below = stop == kCells - 1 ? 0 : stop + 1;
    wjz[0][reel] = ToInt(CommonConstant::reelTable[above][reel]);
    wjz[1][reel] = ToInt(CommonConstant::reelTable[stop][reel]);
    wjz[2][reel] = ToInt(CommonConstant::reelTable[below][reel]);
  }
}

namespace {

// Lines are evaluated side by side: one byte lane per line (32 lanes, 30
// used), so the chain tests over all lines compile to a few vector
// operations instead of a branchy walk per line.
constexpr int kLanes = 32;
using Lanes = std::array<std::uint8_t, kLanes>;

// rowMask[k][row][line] is 0xFF where `line` crosses `row` on reel k.
constexpr auto kRowMask = [] {
  std::array<std::array<Lanes, WINDOW_ROWS>, REEL_NUM> mask{};
  for (int line = 0; line < CommonConstant::LINE_NUM; ++line) {
    for (int k = 0; k < REEL_NUM; ++k) mask[k][CommonConstant::lineTable[line][k]][line] = 0xFF;
  }
  return mask;
}();

// The payTable row of each symbol, flattened: [symbol * 5 + count].
constexpr auto kSamePay = [] {
  std::array<int, 10 * 5> pay{};
  for (int sym = 0; sym < 10; ++sym) {
    for (int n = 0; n < 5; ++n) pay[sym * 5 + n] = CommonConstant::payTable[sym][n];
  }
  return pay;
}();

}  // namespace

void LotteryPay::FindValidLine(const Window& wjz, std::array<PayDats, CommonConstant::LINE_NUM>& payDats) {
  constexpr std::uint8_t wild = ToInt(SYMBOL_TYPE::WILD);
  constexpr int symbols = ToInt(SYMBOL_TYPE::MAX);

  // cells[k][line]: the symbol the line crosses on reel k. A cell that is not
  // a symbol (an unfilled window) becomes 0xFF, which matches nothing.
  std::array<Lanes, REEL_NUM> cells{};
  for (int k = 0; k < REEL_NUM; ++k) {
    std::array<std::uint8_t, WINDOW_ROWS> sym{};
    for (int row = 0; row < WINDOW_ROWS; ++row) {
      const int v = wjz[row][k];
      sym[row] = v >= 0 && v < symbols ? static_cast<std::uint8_t>(v) : 0xFF;
    }
    for (int i = 0; i < kLanes; ++i) {
      cells[k][i] = static_cast<std::uint8_t>((kRowMask[k][0][i] & sym[0]) | (kRowMask[k][1][i] & sym[1]) |
                                              (kRowMask[k][2][i] & sym[2]));
    }
  }

  auto isBar = [](std::uint8_t c) { return static_cast<std::uint8_t>(c >= 1 && c <= 3); };
  auto isSeven = [](std::uint8_t c) { return static_cast<std::uint8_t>(c == 4 || c == 5); };

  // Running "still in the chain" flags and the counts they add up to.
  Lanes sameRun{}, groupRun{}, sameCount{}, groupCount{}, sameWild{}, groupWild{};
  for (int i = 0; i < kLanes; ++i) {
    sameRun[i] = cells[0][i] != 0xFF;
    groupRun[i] = isBar(cells[0][i]) | isSeven(cells[0][i]);
  }
  for (int k = 1; k < REEL_NUM; ++k) {
    for (int i = 0; i < kLanes; ++i) {
      const std::uint8_t base = cells[0][i];
      const std::uint8_t cell = cells[k][i];
      const std::uint8_t w = cell == wild;
      const std::uint8_t same = static_cast<std::uint8_t>(w | (cell == base));
      const std::uint8_t group = static_cast<std::uint8_t>(w | (isBar(cell) & isBar(base)) | (isSeven(cell) & isSeven(base)));
      sameRun[i] &= same;
      groupRun[i] &= group;
      sameCount[i] += sameRun[i];
      groupCount[i] += groupRun[i];
      sameWild[i] += sameRun[i] & w;
      groupWild[i] += groupRun[i] & w;
    }
  }

  // Non-symbols were stored as 0xFF, which reads back as -1.
  auto value = [](std::uint8_t c) { return static_cast<int>(static_cast<std::int8_t>(c)); };
  // One wild doubles a pay, two quadruple it: the factor is 2 x wilds.
  constexpr std::array<int, REEL_NUM> wildFactor{1, 2, 4, 6, 8};

  for (int line = 0; line < CommonConstant::LINE_NUM; ++line) {
    const std::uint8_t base = cells[0][line];
    const int group = isBar(base) ? 0 : isSeven(base) ? 1 : -1;
    const int samePay = base != 0xFF ? kSamePay[base * 5 + sameCount[line]] * wildFactor[sameWild[line]] : 0;
    const int groupPay =
        group >= 0 ? CommonConstant::compoundPayTable[group][groupCount[line]] * wildFactor[groupWild[line]] : 0;

    // Ties go to the same-symbol chain.
    const bool compound = groupPay > samePay;
    const int count = compound ? groupCount[line] : sameCount[line];
    PayDats& out = payDats[line];
    out.payCount = compound ? groupPay : samePay;
    out.zgr = value(base);
    out.zgrCount = count;
    out.wildZgrCount = compound ? groupWild[line] : sameWild[line];
    out.isCompound = compound;
    out.lineIdx = line;
    for (int k = 0; k < REEL_NUM; ++k) {
      const int cell = value(cells[k][line]);
      out.linesAllZgr[k] = cell;
      out.zgrList[k] = k <= count ? cell : -1;
    }
  }
}

void LotteryPay::CreatePayDatList(LotteryPayState& state) {
  state.payDatList.clear();
  for (const PayDats& line : state.payDats) {
    const auto zgr = static_cast<SYMBOL_TYPE>(line.zgr);
    if (zgr == SYMBOL_TYPE::BLANK || zgr == SYMBOL_TYPE::BONUS_CENTER || zgr == SYMBOL_TYPE::BONUS_UPPER ||
        zgr == SYMBOL_TYPE::BONUS_UNDER) {
      continue;
    }
    if (line.zgrCount >= 2) state.payDatList.push_back(line);
  }
}

void LotteryPay::CountZgr(LotteryPayState& state, const Window& wjz) {
  state.BonusCount = 0;
  state.WildCount = 0;
  state.bnsCountInReel = {};
  state.wildCountInReel = {};
  for (int row = 0; row < WINDOW_ROWS; ++row) {
    for (int reel = 0; reel < REEL_NUM; ++reel) {
      const int cell = wjz[row][reel];
      if (IsBonusCell(cell)) {
        ++state.BonusCount;
        ++state.bnsCountInReel[reel];
      } else if (cell == ToInt(SYMBOL_TYPE::WILD)) {
        ++state.WildCount;
        ++state.wildCountInReel[reel];
      }
    }
  }
}

void LotteryPay::SetPayCount(LotteryPayState& state, double bonusPaySum) {
  state.payCount = 0.0;
  for (const PayDats& line : state.payDats) state.payCount += line.payCount;
  if (state.spinState == SPIN_STATE::FREE_SPIN) {
    state.payCount += bonusPaySum * state.BonusCount;
    state.payCount += CommonConstant::bonusPayTable[state.BonusCount];
    state.totalFreeSpinPayCount += state.payCount;
  } else {
    state.payCount += CommonConstant::bonusPayTable[state.BonusCount];
  }
}

void LotteryPay::SetFreeSpinGame() {
  if (payState.BonusCount < 5) return;
  switch (payState.spinState) {
    case SPIN_STATE::FREE_SPIN:
      payState.totalFreeSpins += 5;
      break;
    case SPIN_STATE::NORMAL:
      payState.beginFreeSpin = true;
      payState.totalFreeSpins += 7;
      break;
    default:
      platform::Log("SetFreeSpinGame: Unknown spin state: " + std::to_string(static_cast<int>(payState.spinState)));
      return;
  }
  payState.addFreeSpinCount = true;
  payState.PaySelectCount = bonusCountArray[payState.BonusCount];
}

void LotteryPay::SetFirstLoadFeespinCount(SPIN_STATE state, int count, double totalFreeSpinPay) {
  payState.spinState = state;
  payState.totalFreeSpins = count;
  payState.totalFreeSpinPayCount = totalFreeSpinPay;
}

void LotteryPay::LotteryFreeSpinRouletteOnce(int /*count*/) {
  auto allPicked = [this] {
    for (int slot = 0; slot < BONUS_KIND; ++slot) {
      if (!save_.LoadFreeSpinBonusState(slot)) return false;
    }
    return true;
  };
  // Saved picks with every slot marked would leave nothing to draw.
  if (allPicked()) save_.DeleteFreeSpinBonusState();

  int slot = 0;
  do {
    slot = static_cast<int>(LotObj.LotData(LOT_TABLE_LIST::L_D_12_1, 0));
  } while (slot >= BONUS_KIND || save_.LoadFreeSpinBonusState(slot));

  save_.SaveFreeSpinBonusState(slot);
  picksCleared_ = false;
  if (allPicked()) {
    save_.DeleteFreeSpinBonusState();
    picksCleared_ = true;
  }

  const int prize = CommonConstant::freeSpinBonusTable[slot];
  payState.temporaryFreeSpinBonusPay += prize;
  save_.SaveFreeSpinBonusPay(save_.LoadCurrentFreeSpinBonusPay() + prize);
  payState.IdxAcquisition = slot;
}

int LotteryPay::GetPaySelectCount() const { return bonusCountArray[payState.BonusCount]; }

void LotteryPay::LotteryFreeSpinChanceGame() {
  payState.FreeSpinChanceGame = static_cast<int>(LotObj.LotData(LOT_TABLE_LIST::L_D_13_1, 0));
}

}  // namespace tomira
