#include "outcome/lottery_pay.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/log/log.hpp"

namespace tomira {

using VRN006_LotData::TableData::LOT_TABLE_LIST;

namespace {

constexpr int kCells = GameDefine::REEL_ZGR_NUM;

// Works only while the enumerators of a reel group are numbered in reel order: L_D_11_1 is 5, so
// offset 3 gives 8, which is L_D_11_4.
LOT_TABLE_LIST TableAt(LOT_TABLE_LIST first, int offset) {
  return static_cast<LOT_TABLE_LIST>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(offset));
}

}  // namespace

LotteryPay::SpinRows LotteryPay::ResolveSpinRows(SPIN_STATE spin) {
  const LOT_TABLE_LIST stops = spin == SPIN_STATE::FREE_SPIN ? LOT_TABLE_LIST::L_D_11_1 : LOT_TABLE_LIST::L_D_10_1;
  SpinRows rows{};
  for (int i = 0; i < REEL_NUM; ++i) {
    rows[i] = Lot::Resolve(TableAt(stops, i), 0);
    rows[REEL_NUM + i] = Lot::Resolve(TableAt(LOT_TABLE_LIST::L_D_15_1, i), 0);
    rows[2 * REEL_NUM + i] = Lot::Resolve(TableAt(stops, i), 0);
  }
  rows[3 * REEL_NUM] = Lot::Resolve(LOT_TABLE_LIST::L_D_16_1, 0);
  rows[3 * REEL_NUM + 1] = Lot::Resolve(LOT_TABLE_LIST::L_D_16_2, 0);
  return rows;
}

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

void LotteryPay::ReelStop() {
  // The evaluation draws nothing, so the spin takes all its draws first, in
  // the lotteries' order.
  const auto drawn = LotObj.LotData(payState.spinState == SPIN_STATE::FREE_SPIN ? freeRows_ : normalRows_);
  for (int i = 0; i < REEL_NUM; ++i) {
    payState.reelStopPos[i] = static_cast<int>(drawn[i]);
    payState.ReelRestart[i] = drawn[REEL_NUM + i] != 0;
    payState.restart_reelStopPos[i] = static_cast<int>(drawn[2 * REEL_NUM + i]);
  }
  if (debugState.bDebug) {
    payState.reelStopPos = debugState.reelStopPos;
    payState.restart_reelStopPos = debugState.reelStopPos;
  }
  payState.ReelFukkatsu = {};
  payState.ReelFukkatsu[0] = drawn[3 * REEL_NUM] != 0;
  payState.ReelFukkatsu[1] = drawn[3 * REEL_NUM + 1] != 0;

  int linePay = EvaluateStops(payState, payState.reelStopPos, winJudgeZgr, lineRecords_);
  SetStopPos(linePay);
  // The evaluation depends on the stops alone: only a moved reel needs a new one.
  bool moved = false;
  for (int i = 0; i < REEL_NUM; ++i) moved = moved || payState.reelStopPos[i] != payState.temporaryReelStopPos[i];
  if (moved) linePay = EvaluateStops(payState, payState.reelStopPos, winJudgeZgr, lineRecords_);
  const double bonusPaySum =
      payState.spinState == SPIN_STATE::FREE_SPIN ? save_.LoadCurrentFreeSpinBonusPay() : 0.0;
  // Line pays are whole, so their sum is the same double in any order.
  payState.payCount = linePay;
  AddBonusPays(payState, bonusPaySum);
}

void LotteryPay::SetStopPos(int linePay) {
  payState.temporaryReelStopPos = payState.reelStopPos;
  if (payState.spinState != SPIN_STATE::NORMAL || payState.BonusCount != 4) return;
  if (linePay != 0) return;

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

// Expects reel 0 or 1 standing at stop 0 or 16; any other stop would be treated as 16. Without the
// flag the reel stays put and only the staging is set, so the pay does not change.
void LotteryPay::Revive(int reel) {
  using K = KOUHAN_REEL_ACT_TABLE_KIND;
  const int from = payState.reelStopPos[reel];
  if (payState.ReelFukkatsu[reel]) {
    if (from == 0) {
      payState.reelStopPos[reel] = 21;  // the bottom third comes into the top row
      payState._tableKind = reel == 0 ? K::FUKKATSU_NORMAL_AORI_1 : K::FUKKATSU_NORMAL_AORI_2;
    } else {
      // Stop 16 shows cells 15 to 17 and stop 17 shows 16 to 18, so a single step brings cell 18
      // into view.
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

namespace {

// Lines are evaluated side by side: one byte lane per line (32 lanes, 30
// used), so the chain tests over all lines compile to a few vector
// operations. Drawn stops make every per-line branch a coin toss, so what
// is left per line is lookups and stores.
constexpr int kLanes = 32;
using Lanes = std::array<std::uint8_t, kLanes>;
using LineRecords = std::array<LotteryPay::PayDats, CommonConstant::LINE_NUM>;

// A cell that is not a symbol (an unfilled window) is 0xFF, which matches
// nothing and reads back as -1.
constexpr std::uint8_t kNoSymbol = 0xFF;

// The mixed-win group of a cell plus one; 0 for a cell of no group.
constexpr std::uint8_t GroupTag(std::uint8_t cell) {
  if (cell >= ToInt(SYMBOL_TYPE::MAX)) return 0;
  return static_cast<std::uint8_t>(CommonConstant::CompoundGroupOf(static_cast<SYMBOL_TYPE>(cell)) + 1);
}

// What one reel shows on every line: the symbol and its group tag.
struct ReelLanes {
  Lanes sym{};
  Lanes tag{};
};
using LineCells = std::array<ReelLanes, REEL_NUM>;

constexpr ReelLanes Tagged(const Lanes& sym) {
  ReelLanes lanes{sym, {}};
  for (int i = 0; i < kLanes; ++i) lanes.tag[i] = GroupTag(sym[i]);
  return lanes;
}

// rowMask[k][row][line] is 0xFF where `line` crosses `row` on reel k.
constexpr auto kRowMask = [] {
  std::array<std::array<Lanes, WINDOW_ROWS>, REEL_NUM> mask{};
  for (int line = 0; line < CommonConstant::LINE_NUM; ++line) {
    // The lanes past LINE_NUM stay 0 in every row; they are computed along with the rest but never
    // read back.
    for (int k = 0; k < REEL_NUM; ++k) mask[k][CommonConstant::lineTable[line][k]][line] = 0xFF;
  }
  return mask;
}();

// The lanes of each reel at each stop, read from the strips once, so a spin
// on real stops does not gather them from its window.
constexpr auto kStopLanes = [] {
  std::array<std::array<ReelLanes, kCells>, REEL_NUM> lanes{};
  for (int k = 0; k < REEL_NUM; ++k) {
    for (int stop = 0; stop < kCells; ++stop) {
      Lanes sym{};
      sym.fill(kNoSymbol);
      for (int line = 0; line < CommonConstant::LINE_NUM; ++line) {
        const int cell = (stop + CommonConstant::lineTable[line][k] - 1 + kCells) % kCells;
        sym[line] = static_cast<std::uint8_t>(ToInt(CommonConstant::reelTable[cell][k]));
      }
      lanes[k][stop] = Tagged(sym);
    }
  }
  return lanes;
}();

LineCells WindowLanes(const LotteryPay::Window& wjz) {
  constexpr int symbols = ToInt(SYMBOL_TYPE::MAX);
  LineCells cells{};
  for (int k = 0; k < REEL_NUM; ++k) {
    std::array<std::uint8_t, WINDOW_ROWS> sym{};
    for (int row = 0; row < WINDOW_ROWS; ++row) {
      const int v = wjz[row][k];
      sym[row] = v >= 0 && v < symbols ? static_cast<std::uint8_t>(v) : kNoSymbol;
    }
    Lanes line{};
    for (int i = 0; i < kLanes; ++i) {
      line[i] = static_cast<std::uint8_t>((kRowMask[k][0][i] & sym[0]) | (kRowMask[k][1][i] & sym[1]) |
                                          (kRowMask[k][2][i] & sym[2]));
    }
    cells[k] = Tagged(line);
  }
  return cells;
}

// A chain is keyed by count x 5 + wilds (count and wilds 0 to 4) and looked
// up in its base symbol's row; row 10 stands for "no symbol".
constexpr int kKeys = REEL_NUM * REEL_NUM;
constexpr int kRowShift = 5;
static_assert(kKeys <= 1 << kRowShift);
constexpr int kBaseRows = 11;

// A chain's outcome packed into one number, so that the larger of a line's
// two chains is the one the line records: the pay on top, then a bit that
// only the same-symbol chain has (ties go to it), then the record's fields.
constexpr int kWildsShift = 0, kCountShift = 3, kCompoundShift = 6, kListedShift = 7, kPayShift = 9;
constexpr std::uint32_t kSameChainBit = 1u << 8;

// Base symbols whose lines may enter the winning list (not blank, not a
// bonus cell); "no symbol" reads as -1, which is none of those.
constexpr bool Listable(int row) {
  const auto zgr = static_cast<SYMBOL_TYPE>(row);
  return row == 10 || !(zgr == SYMBOL_TYPE::BLANK || zgr == SYMBOL_TYPE::BONUS_CENTER ||
                        zgr == SYMBOL_TYPE::BONUS_UPPER || zgr == SYMBOL_TYPE::BONUS_UNDER);
}

// One wild doubles a pay, two quadruple it: the factor is 2 x wilds.
constexpr std::array<int, REEL_NUM> kWildFactor{1, 2, 4, 6, 8};

using ChainEntries = std::array<std::uint32_t, (kBaseRows << kRowShift)>;

constexpr ChainEntries ChainTable(bool compound) {
  ChainEntries entries{};
  for (int row = 0; row < kBaseRows; ++row) {
    const int group = row < 10 ? CommonConstant::CompoundGroupOf(static_cast<SYMBOL_TYPE>(row)) : -1;
    for (int count = 0; count < REEL_NUM; ++count) {
      for (int wilds = 0; wilds < REEL_NUM; ++wilds) {
        int pay = 0;
        if (!compound && row < 10) pay = CommonConstant::payTable[row][count] * kWildFactor[wilds];
        if (compound && group >= 0) pay = CommonConstant::compoundPayTable[group][count] * kWildFactor[wilds];
        const bool listed = Listable(row) && count >= 2;
        entries[(row << kRowShift) + count * REEL_NUM + wilds] =
            static_cast<std::uint32_t>(pay) << kPayShift | (compound ? 0u : kSameChainBit) |
            static_cast<std::uint32_t>(listed) << kListedShift | static_cast<std::uint32_t>(compound) << kCompoundShift |
            static_cast<std::uint32_t>(count) << kCountShift | static_cast<std::uint32_t>(wilds) << kWildsShift;
      }
    }
  }
  return entries;
}

constexpr ChainEntries kSameChain = ChainTable(false);
constexpr ChainEntries kGroupChain = ChainTable(true);

// zgrList keeps the cells of the chain: cell | 0 inside it, cell | -1 past it.
constexpr auto kChainMask = [] {
  std::array<std::array<int, REEL_NUM>, REEL_NUM> mask{};
  for (int count = 0; count < REEL_NUM; ++count) {
    for (int k = 0; k < REEL_NUM; ++k) mask[count][k] = k <= count ? 0 : -1;
  }
  return mask;
}();

// The first four cells of a line side by side, so each of the two cell
// lists of a record takes one store for reels 1 to 4.
using Cells4 = std::int32_t __attribute__((vector_size(16)));
constexpr std::array<Cells4, REEL_NUM> kChainMask4 = [] {
  std::array<Cells4, REEL_NUM> mask{};
  for (int count = 0; count < REEL_NUM; ++count) {
    const auto& m = kChainMask[count];
    mask[count] = Cells4{m[0], m[1], m[2], m[3]};
  }
  return mask;
}();

// Each line's chosen chain (its packed entry), the line pays summed (whole
// line bets) and a bit per line that enters the winning list.
struct LineChains {
  std::array<std::uint32_t, kLanes> entry{};
  int pay = 0;
  std::uint32_t listed = 0;
};

LineChains PickChains(const LineCells& cells) {
  constexpr std::uint8_t wild = ToInt(SYMBOL_TYPE::WILD);
  const Lanes& base = cells[0].sym;
  const Lanes& baseTag = cells[0].tag;

  // Running "still in the chain" masks (0xFF or 0) and the keys they add
  // up to: a cell that continues a chain adds 5 to its key, a wild one 6.
  Lanes sameRun{}, groupRun{}, sameKey{}, groupKey{};
  for (int i = 0; i < kLanes; ++i) {
    sameRun[i] = static_cast<std::uint8_t>(-(base[i] != kNoSymbol));
    groupRun[i] = static_cast<std::uint8_t>(-(baseTag[i] != 0));
  }
  for (int k = 1; k < REEL_NUM; ++k) {
    const Lanes& sym = cells[k].sym;
    const Lanes& tag = cells[k].tag;
    for (int i = 0; i < kLanes; ++i) {
      const auto w = static_cast<std::uint8_t>(-(sym[i] == wild));
      sameRun[i] &= static_cast<std::uint8_t>(w | -(sym[i] == base[i]));
      groupRun[i] &= static_cast<std::uint8_t>(w | -(tag[i] == baseTag[i]));
      const auto step = static_cast<std::uint8_t>(REEL_NUM - w);  // 5, or 6 for a wild (w is -1)
      sameKey[i] = static_cast<std::uint8_t>(sameKey[i] + (sameRun[i] & step));
      groupKey[i] = static_cast<std::uint8_t>(groupKey[i] + (groupRun[i] & step));
    }
  }

  // Where each line's two chains sit in the entry tables: row x 32 + key.
  std::array<std::uint16_t, kLanes> sameAt{}, groupAt{};
  for (int i = 0; i < kLanes; ++i) {
    const auto row = static_cast<std::uint16_t>(std::min<std::uint16_t>(base[i], 10) << kRowShift);
    sameAt[i] = static_cast<std::uint16_t>(row | sameKey[i]);
    groupAt[i] = static_cast<std::uint16_t>(row | groupKey[i]);
  }

  LineChains chains;
  for (int line = 0; line < CommonConstant::LINE_NUM; ++line) {
    const std::uint32_t e = std::max(kSameChain[sameAt[line]], kGroupChain[groupAt[line]]);
    chains.entry[line] = e;
    chains.pay += static_cast<int>(e >> kPayShift);
    chains.listed |= (e >> kListedShift & 1) << line;
  }
  return chains;
}

void WriteRecords(const LineCells& cells, const LineChains& chains, LineRecords& payDats) {
  auto value = [](std::uint8_t c) { return static_cast<int>(static_cast<std::int8_t>(c)); };
  std::array<std::array<int, 4>, kLanes> first{};
  for (int line = 0; line < kLanes; ++line) {
    for (int k = 0; k < 4; ++k) first[line][k] = value(cells[k].sym[line]);
  }
  for (int line = 0; line < CommonConstant::LINE_NUM; ++line) {
    const std::uint32_t e = chains.entry[line];
    const int count = static_cast<int>(e >> kCountShift & 7);
    LotteryPay::PayDats& out = payDats[line];
    out.payCount = static_cast<int>(e >> kPayShift);
    out.zgr = first[line][0];
    out.zgrCount = count;
    out.wildZgrCount = static_cast<int>(e >> kWildsShift & 7);
    out.isCompound = (e >> kCompoundShift & 1) != 0;
    out.lineIdx = line;
    Cells4 lineCells;
    std::memcpy(&lineCells, first[line].data(), sizeof lineCells);
    const Cells4 chain = lineCells | kChainMask4[count];
    std::memcpy(out.linesAllZgr.data(), &lineCells, sizeof lineCells);
    std::memcpy(out.zgrList.data(), &chain, sizeof chain);
    const int last = value(cells[4].sym[line]);
    out.linesAllZgr[4] = last;
    out.zgrList[4] = last | kChainMask[count][4];
  }
}

// The line pays of real stops without the records (the simulator's path).
// Most lines are settled by their first three reels: both chains broken, or
// a base symbol that pays nothing. Their pays are summed once per set of
// three first stops; the lines still running are finished on reels 4 and 5.
struct LineRun {
  std::uint8_t line = 0;
  std::uint8_t row = 0;  // the base symbol's row in the entry tables
  std::uint8_t base = 0;
  std::uint8_t baseTag = 0;
  bool same = false;  // the chain still runs
  bool group = false;
  std::uint8_t sameKey = 0;
  std::uint8_t groupKey = 0;
};

void Continue(LineRun& r, std::uint8_t sym, std::uint8_t tag) {
  const bool w = sym == ToInt(SYMBOL_TYPE::WILD);
  r.same = r.same && (w || sym == r.base);
  r.group = r.group && (w || tag == r.baseTag);
  const auto step = static_cast<std::uint8_t>(REEL_NUM + w);
  if (r.same) r.sameKey = static_cast<std::uint8_t>(r.sameKey + step);
  if (r.group) r.groupKey = static_cast<std::uint8_t>(r.groupKey + step);
}

int Pay(const LineRun& r) {
  const std::uint32_t e =
      std::max(kSameChain[(r.row << kRowShift) | r.sameKey], kGroupChain[(r.row << kRowShift) | r.groupKey]);
  return static_cast<int>(e >> kPayShift);
}

// A base row some chain of which pays.
bool RowPays(int row) {
  for (int key = 0; key < kKeys; ++key) {
    if ((kSameChain[(row << kRowShift) | key] | kGroupChain[(row << kRowShift) | key]) >> kPayShift) return true;
  }
  return false;
}

class FirstThreeReels {
 public:
  FirstThreeReels() {
    for (int s0 = 0; s0 < kCells; ++s0) {
      for (int s1 = 0; s1 < kCells; ++s1) {
        for (int s2 = 0; s2 < kCells; ++s2) {
          Triple& t = triples_[Index(s0, s1, s2)];
          t.first = static_cast<std::uint32_t>(running_.size());
          const ReelLanes& r0 = kStopLanes[0][s0];
          for (int line = 0; line < CommonConstant::LINE_NUM; ++line) {
            LineRun r;
            r.line = static_cast<std::uint8_t>(line);
            r.base = r0.sym[line];
            r.baseTag = r0.tag[line];
            r.row = static_cast<std::uint8_t>(std::min<int>(r.base, 10));
            r.same = r.base != kNoSymbol;
            r.group = r.baseTag != 0;
            Continue(r, kStopLanes[1][s1].sym[line], kStopLanes[1][s1].tag[line]);
            Continue(r, kStopLanes[2][s2].sym[line], kStopLanes[2][s2].tag[line]);
            if ((r.same || r.group) && RowPays(r.row)) {
              running_.push_back(r);
            } else {
              t.settledPay += Pay(r);
            }
          }
          t.last = static_cast<std::uint32_t>(running_.size());
        }
      }
    }
  }

  int LinePay(const LotteryPay::Stops& stops) const {
    const Triple& t = triples_[Index(stops[0], stops[1], stops[2])];
    const ReelLanes& r3 = kStopLanes[3][stops[3]];
    const ReelLanes& r4 = kStopLanes[4][stops[4]];
    int pay = t.settledPay;
    for (std::uint32_t i = t.first; i < t.last; ++i) {
      LineRun r = running_[i];
      Continue(r, r3.sym[r.line], r3.tag[r.line]);
      Continue(r, r4.sym[r.line], r4.tag[r.line]);
      pay += Pay(r);
    }
    return pay;
  }

 private:
  struct Triple {
    int settledPay = 0;
    std::uint32_t first = 0, last = 0;  // its running lines
  };
  static std::size_t Index(int s0, int s1, int s2) {
    return (static_cast<std::size_t>(s0) * kCells + static_cast<std::size_t>(s1)) * kCells + static_cast<std::size_t>(s2);
  }

  std::vector<Triple> triples_ = std::vector<Triple>(static_cast<std::size_t>(kCells) * kCells * kCells);
  std::vector<LineRun> running_;
};

const FirstThreeReels& FirstReels() {
  static const FirstThreeReels table;  // built on first use: immutable after
  return table;
}

bool RealStops(const LotteryPay::Stops& stops) {
  bool cells = true;
  for (int stop : stops) cells = cells && stop >= 0 && stop < kCells;
  return cells;
}

// CreatePayDatList from the listed bits: the same lines in the same order.
void ListWinners(LotteryPay::LotteryPayState& state, std::uint32_t listed) {
  state.payDatList.clear();
  for (; listed != 0; listed &= listed - 1) state.payDatList.push_back(state.payDats[std::countr_zero(listed)]);
}

}  // namespace

void LotteryPay::FindMatch(LotteryPayState& state, const Stops& stops, Window& wjz) {
  EvaluateStops(state, stops, wjz, true);
}

int LotteryPay::LinePay(const Stops& stops) { return RealStops(stops) ? FirstReels().LinePay(stops) : 0; }

int LotteryPay::EvaluateStops(LotteryPayState& state, const Stops& stops, Window& wjz, bool records) {
  SetTemporaryReelZgr(stops, wjz);
  if (!RealStops(stops)) {
    const LineCells lanes = WindowLanes(wjz);
    const LineChains chains = PickChains(lanes);
    WriteRecords(lanes, chains, state.payDats);
    ListWinners(state, chains.listed);
    CountZgr(state, wjz);
    return chains.pay;
  }
  int pay = 0;
  if (records) {
    LineCells lanes;
    for (int reel = 0; reel < REEL_NUM; ++reel) lanes[reel] = kStopLanes[reel][stops[reel]];
    const LineChains chains = PickChains(lanes);
    WriteRecords(lanes, chains, state.payDats);
    ListWinners(state, chains.listed);
    pay = chains.pay;
  } else {
    pay = FirstReels().LinePay(stops);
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
  return pay;
}

// Passes 0 as the roulette sum, so a free spin evaluated here pays its lines and the bonus table
// but no saved prizes.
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

// The strip is a ring: stop 0 shows the last cell in the top row, and the last stop shows cell 0
// in the bottom row. Stops index reelTable directly and must lie in 0 to kCells - 1.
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

void LotteryPay::FindValidLine(const Window& wjz, std::array<PayDats, CommonConstant::LINE_NUM>& payDats) {
  const LineCells lanes = WindowLanes(wjz);
  WriteRecords(lanes, PickChains(lanes), payDats);
}

// Lists the lines with at least three matching reels that do not start on a blank or bonus symbol.
// SetPayCount adds up payDats, not this list, so the filter has no effect on the amount paid.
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

// Counts over the whole window, whatever the lines, so one reel can add several bonus cells.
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
  AddBonusPays(state, bonusPaySum);
}

void LotteryPay::AddBonusPays(LotteryPayState& state, double bonusPaySum) {
  if (state.spinState == SPIN_STATE::FREE_SPIN) {
    state.payCount += bonusPaySum * state.BonusCount;
    state.payCount += CommonConstant::bonusPayTable[state.BonusCount];
    state.totalFreeSpinPayCount += state.payCount;
  } else {
    state.payCount += CommonConstant::bonusPayTable[state.BonusCount];
  }
}

// Needs BonusCount from the final stops, so it runs after ReelStop. A normal spin starts from a
// count of 0 and so ends with exactly 7; a free spin adds 5 to what is left.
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

void LotteryPay::SetLineRecords(bool on) {
  lineRecords_ = on;
  if (on) return;
  payState.payDats.fill(PayDats{});
  payState.payDatList.clear();
}

// The next ActRollStartLot goes by the count, not by the restored state: with a count of 0 it runs
// a normal spin and clears the restored total.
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

// Looks the number up from the bonus count even below 5, where payState.PaySelectCount stays 0.
int LotteryPay::GetPaySelectCount() const { return bonusCountArray[payState.BonusCount]; }

// The drawn column is the index LotJackPot uses into JACK_POT_BASES; the next spin's reset puts it
// back to 0.
void LotteryPay::LotteryFreeSpinChanceGame() {
  payState.FreeSpinChanceGame = static_cast<int>(LotObj.LotData(LOT_TABLE_LIST::L_D_13_1, 0));
}

}  // namespace tomira
