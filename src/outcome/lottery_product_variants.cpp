// The staging variants: which reel act plays a drawn staging, which reels
// tease, how far, and which notice pattern shows. Every presentation table
// only yields outcomes that have a case here; a draw without one falls back
// to a neutral act and says so in the log.
#include <string>

#include "outcome/lottery_product.hpp"
#include "platform/log/log.hpp"

namespace tomira {

using VRN006_LotData::TableData::LOT_TABLE_LIST;
using K = ZENKOUHAN_KOUHAN_ENSHUTU_KIND;
using KA = KOUHAN_REEL_ACT_TABLE_KIND;

namespace {

// Reports a value that has no case. It does not stop the spin: the callers go on to return a
// neutral act.
void LogNoCase(const char* function, const std::string& what) {
  platform::Log(std::string(function) + ": " + kNoCaseLog + " " + what);
}

// Words a failed draw for LogNoCase, naming table, row and outcome so that the table cell can be
// found from the log line alone.
std::string Draw(LOT_TABLE_LIST table, int row, std::uint32_t outcome) {
  return std::string("outcome ") + std::to_string(outcome) + " of " + VRN006_LotData::TableData::ToString(table) +
         " row " + std::to_string(row);
}

}  // namespace

// Maps the second-half staging to its reel act, either directly or through a helper that draws or
// looks at the stops. Some helpers take a draw from lot_, so a second call for the same spin can
// give another act and shifts the draws that follow. DANCE_ENSHUTU stops normally here because
// SetZenkouhanShousai supplies its act.
KA LotteryProduct::SetKouhanEnshutuProp(K kouhanEnshutuKind, int dim) {
  switch (kouhanEnshutuKind) {
    case K::NORMAL:
    case K::DANCE_ENSHUTU:
      return KA::NORMAL_STOP;
    case K::ZENKAITEN_ENSHUTU:
      return KA::N_ZENKAITEN;
    case K::KOUSOKUKAITENZENTEISI_ENSHUTU:
      return KousokuKaitenZenteishiPat(dim);
    case K::SLOWAORI_ENSHUTU:
    case K::KOUSOKUAORI_ENSHUTU:
    case K::KOMAOKURI_YOKOKU:
      return AoriByReels(kouhanEnshutuKind, dim);
    case K::KOUSOKUKOMAOKURI_ENSHUTU:
      return KousokuAoriKomaOkuriPat(dim);
    case K::NO3REELKAITEN_ENSHUTU:
      return Zenkaiten3ReelPat(dim);
    case K::SHOUTOU_YOKOKU:
    case K::GYAKUKAITEN_YOKOKU:
      return KA::NONE;  // their act spans both halves
    case K::FREEDOME_YOKOKU:
      return KA::FREEDOM_AORI;
    case K::GYAKUTEISI_YOKOKU:
      return KA::REVERSE_STOP;
    case K::CHUUOURAINBOW_ENSHUTU:
      return KA::RBW_CENTER_ILLUMI;
    case K::SHISHIMAIHENDOU:
      return ShishimaiHendoPat();
    default:
      // Revival and restart come from the pay lottery, never from a draw.
      LogNoCase("SetKouhanEnshutuProp", std::string("staging ") + ToString(kouhanEnshutuKind));
      return KA::NORMAL_STOP;
  }
}

// Tells which reels tease for a table row. Rows 0 to 23 are listed one by one, 24 to 31 and 32 to
// 39 go by range, and a row outside 0 to 39 gives NONE. Row 17 gives REEL_5 and row 35 gives
// REEL_4.
REEL_AORI_TYPE LotteryProduct::ProductReelSet(int dim) const {
  const REEL_AORI_TYPE type = [dim] {
    switch (dim) {
      case 0: case 1: case 4: case 5: case 8: case 9: case 13: case 18: case 19:
        return REEL_AORI_TYPE::REEL_3_4_5;
      case 2: case 3: case 6: case 7: case 10: case 11: case 14: case 15: case 16: case 20: case 21:
        return REEL_AORI_TYPE::REEL_4_5;
      case 12: case 17: case 22: case 23:
        return REEL_AORI_TYPE::REEL_5;
      default:
        // Leaves the switch only, so that the range tests below still run.
        break;
    }
    if (dim >= 24 && dim <= 31) return REEL_AORI_TYPE::REEL_4_5;
    if (dim >= 32 && dim <= 39) return REEL_AORI_TYPE::REEL_4;
    return REEL_AORI_TYPE::NONE;
  }();
  platform::Log(std::string("ProductReelSet() ") + ToString(type));
  return type;
}

// Slow tease, high-speed tease and cell advance, by the reels that tease.
KA LotteryProduct::AoriByReels(K kind, int dim) const {
  // One act for each staging that shares the same choice of reels; the initialisers below rely on
  // this field order.
  struct Acts {
    KA slow, kousoku, koma;
  };
  const REEL_AORI_TYPE reels = ProductReelSet(dim);
  Acts acts{};
  switch (reels) {
    case REEL_AORI_TYPE::REEL_3_4_5:
      // The number ending an act's name is not a count of reels: 4 stands for reels 3 to 5, 3 for
      // reels 4 and 5, 1 for reel 4 alone and 2 for reel 5 alone. A slow tease on row 12 teases
      // REEL_5 and so gives N_SLOW_AORI_2.
      acts = {KA::N_SLOW_AORI_4, KA::N_KOUSOKU_AORI_4, KA::KOMA_OKURI_4};
      break;
    case REEL_AORI_TYPE::REEL_4_5:
      acts = {KA::N_SLOW_AORI_3, KA::N_KOUSOKU_AORI_3, KA::KOMA_OKURI_3};
      break;
    case REEL_AORI_TYPE::REEL_4:
      acts = {KA::N_SLOW_AORI_1, KA::N_KOUSOKU_AORI_1, KA::KOMA_OKURI_1};
      break;
    case REEL_AORI_TYPE::REEL_5:
      acts = {KA::N_SLOW_AORI_2, KA::N_KOUSOKU_AORI_2, KA::KOMA_OKURI_2};
      break;
    // No teasing reel is a normal result for a row, so it is not logged, unlike the default below,
    // which REEL_3 would reach.
    case REEL_AORI_TYPE::NONE:
      return KA::NORMAL_STOP;
    default:
      LogNoCase("ProductReelSet", std::string("tease reels ") + ToString(reels));
      return KA::NORMAL_STOP;
  }
  if (kind == K::SLOWAORI_ENSHUTU) return acts.slow;
  if (kind == K::KOUSOKUAORI_ENSHUTU) return acts.kousoku;
  // SetKouhanEnshutuProp sends three stagings here, so what is left is KOMAOKURI_YOKOKU. A further
  // staging sent here would get the cell advance unless it is tested above.
  return acts.koma;
}

// Draws the variant from the staging's row. Outcome 1 has no case and would be logged and replaced
// by a normal stop.
KA LotteryProduct::KousokuKaitenZenteishiPat(int dim) {
  const std::uint32_t o = lot_.LotData(LOT_TABLE_LIST::L_D_60_1, static_cast<std::uint32_t>(dim));
  switch (o) {
    case 0: return KA::N_KOUSOKU_ALL_STOP;
    case 2: return KA::SEVEN_ON_KOUSOKU_ALL_STOP;
    case 3: return KA::BONUS_ON_KOUSOKU_ALL_STOP;
    default:
      LogNoCase("KousokuKaitenZenteishiPat", Draw(LOT_TABLE_LIST::L_D_60_1, dim, o));
      return KA::NORMAL_STOP;
  }
}

// Picks the high-speed cell advance that fits where the reels rest. Rows 18, 20, 22, 33 and 37 are
// settled from the stops and facts_ and return before any draw; other rows draw from L_D_63_1.
// Both payStateResult and facts_ must therefore describe the current spin before the call.
KA LotteryProduct::KousokuAoriKomaOkuriPat(int dim) {
  const auto& stop = payStateResult.reelStopPos;
  const SpinFacts& f = facts_;

  if (dim == 18 || dim == 20 || dim == 22) {
    // The first of reels 3 to 5 resting on cell 0 or 1 advances.
    static constexpr std::array<std::array<KA, 2>, 3> kByReel{{
        {KA::HIGHSPEED_KOMA_11, KA::HIGHSPEED_KOMA_12},
        {KA::HIGHSPEED_KOMA_15, KA::HIGHSPEED_KOMA_16},
        {KA::HIGHSPEED_KOMA_19, KA::HIGHSPEED_KOMA_20},
    }};
    // Index 2 is reel 3, hence reel - 2 for the array row, while the cell picks the column. If
    // reel 3 rests on cell 5 and reel 4 on cell 1, the result is kByReel[1][1], HIGHSPEED_KOMA_16.
    // The test for 0 or 1 also keeps the column in range.
    for (int reel = 2; reel < REEL_NUM; ++reel) {
      if (stop[reel] == 0 || stop[reel] == 1) return kByReel[reel - 2][stop[reel]];
    }
    return KA::NORMAL_STOP;
  }
  if (dim == 33 || dim == 37) {
    // If both flags are set, move1 wins.
    if (f._count4or5_influence_4r_move1) return KA::HIGHSPEED_KOMA_1;
    if (f._count4or5_influence_4r_move2) return KA::HIGHSPEED_KOMA_2;
    return KA::NORMAL_STOP;
  }

  const std::uint32_t o = lot_.LotData(LOT_TABLE_LIST::L_D_63_1, static_cast<std::uint32_t>(dim));
  // The draw chooses the kind of advance and the flags choose the reel, with the lowest flagged
  // reel first. With no flag set the result is a normal stop, without a log line because the
  // outcome itself was valid.
  auto fromCell21 = [&](KA reel3, KA reel4, KA reel5) {
    if (f._3r_stopIdx_21) return reel3;
    if (f._4r_stopIdx_21) return reel4;
    if (f._5r_stopIdx_21) return reel5;
    return KA::NORMAL_STOP;
  };
  auto fifthReelBack = [&](KA move1, KA move2) {
    if (f._count5_influence_5r_move1) return move1;
    if (f._count5_influence_5r_move2) return move2;
    return KA::NORMAL_STOP;
  };
  switch (o) {
    case 0: return fromCell21(KA::HIGHSPEED_KOMA_13, KA::HIGHSPEED_KOMA_17, KA::HIGHSPEED_KOMA_21);
    case 1: return fromCell21(KA::HIGHSPEED_KOMA_14, KA::HIGHSPEED_KOMA_18, KA::HIGHSPEED_KOMA_22);
    // The numbers do not rise with the move: outcome 2 gives HIGHSPEED_KOMA_5 for move1 and
    // HIGHSPEED_KOMA_3 for move2.
    case 2: return fifthReelBack(KA::HIGHSPEED_KOMA_5, KA::HIGHSPEED_KOMA_3);
    case 3: return fifthReelBack(KA::HIGHSPEED_KOMA_6, KA::HIGHSPEED_KOMA_4);
    case 4: return KA::HIGHSPEED_KOMA_7;
    case 5: return KA::HIGHSPEED_KOMA_9;
    case 6: return KA::HIGHSPEED_KOMA_8;
    default:
      LogNoCase("KousokuAoriKomaOkuriPat", Draw(LOT_TABLE_LIST::L_D_63_1, dim, o));
      return KA::NORMAL_STOP;
  }
}

KA LotteryProduct::Zenkaiten3ReelPat(int dim) {
  const std::uint32_t o = lot_.LotData(LOT_TABLE_LIST::L_D_90_1, static_cast<std::uint32_t>(dim));
  switch (o) {
    case 0: return KA::THREE_REEL_ZENKAITEN;
    case 1: return KA::THREE_REEL_ZENKAITEN_W_KOMA;
    default:
      LogNoCase("Zenkaiten3ReelPat", Draw(LOT_TABLE_LIST::L_D_90_1, dim, o));
      return KA::NORMAL_STOP;
  }
}

// The test for both reels must come first, or a spin with two wilds would take the act for reel 2
// alone. The strips carry WILD on reels 2 and 4 only, so no other reel needs a test.
KA LotteryProduct::ShishimaiHendoPat() const {
  const SpinFacts& f = facts_;
  if (f._2r_wild && f._4r_wild) return KA::SISIMAI_HENDO_3;
  if (f._2r_wild) return KA::SISIMAI_HENDO_1;
  if (f._4r_wild) return KA::SISIMAI_HENDO_2;
  return KA::NORMAL_STOP;
}

// Gives the act for stagings that span both halves of the spin. Call it for the three cases below
// only, as any other staging is logged and gets NONE. The reverse rotation alone takes a draw.
ZENHANKOUHAN_REEL_ACT_TABLE_KIND LotteryProduct::SetZenkouhanShousai(K kouhanEnshutuKind, int dim) {
  using ZK = ZENHANKOUHAN_REEL_ACT_TABLE_KIND;
  switch (kouhanEnshutuKind) {
    case K::SHOUTOU_YOKOKU:
      return ZK::SHOTO;
    case K::DANCE_ENSHUTU:
      return ZK::DANCE;
    case K::GYAKUKAITEN_YOKOKU: {
      const std::uint32_t o = lot_.LotData(LOT_TABLE_LIST::L_D_80_1, static_cast<std::uint32_t>(dim));
      if (o == 0) return ZK::REVERSE_ROTATE;
      if (o == 1) return ZK::NORMAL_REVERSE_ROTATE;
      LogNoCase("SetZenkouhanShousai", Draw(LOT_TABLE_LIST::L_D_80_1, dim, o));
      return ZK::NONE;
    }
    default:
      LogNoCase("SetZenkouhanShousai", std::string("staging ") + ToString(kouhanEnshutuKind));
      return ZK::NONE;
  }
}

// Maps the first-half notice to a reel act and, for two notices, also stores a pattern in
// productState. Whichever of the two stop kinds does not match isFreeSpin is ignored.
ZENHAN_REEL_ACT_TABLE_KIND LotteryProduct::SetZenhanEnshutuProp(ZENHAN_ENSHUTU_KIND zenhanEnshutuKind,
                                                                NORMAL_ZENHAN_STOP_KIND _nzsk,
                                                                FREESPIN_ZENHAN_STOP_KIND _fzsk, bool isFreeSpin) {
  using ZA = ZENHAN_REEL_ACT_TABLE_KIND;
  // Notice tables: normal rows 0 to 17, then the free-spin rows.
  const int dim = isFreeSpin ? static_cast<int>(_fzsk) + static_cast<int>(NORMAL_ZENHAN_STOP_KIND::MAX)
                             : static_cast<int>(_nzsk);
  // Free-spin STOP_KIND_206 has value 5 and the normal MAX is 18, so it reads row 23.
  const auto row = static_cast<std::uint32_t>(dim);
  switch (zenhanEnshutuKind) {
    case ZENHAN_ENSHUTU_KIND::NONE:
    case ZENHAN_ENSHUTU_KIND::VIBRATION:
      return ZA::NONE_ACT;
    case ZENHAN_ENSHUTU_KIND::TOMIRA_YOKOKU: {
      // The order is that of the outcomes, not of the names: outcome 2 plays TOMIRA_5 and outcome
      // 3 plays TOMIRA_3, so a computed index would pick the wrong act.
      static constexpr std::array<ZA, 5> kTomira{ZA::TOMIRA_1, ZA::TOMIRA_2, ZA::TOMIRA_5, ZA::TOMIRA_3,
                                                 ZA::TOMIRA_4};
      const std::uint32_t o = lot_.LotData(LOT_TABLE_LIST::L_D_71_1, row);
      if (o < kTomira.size()) return kTomira[o];
      LogNoCase("SetZenhanEnshutuProp", Draw(LOT_TABLE_LIST::L_D_71_1, dim, o));
      return ZA::NONE_ACT;
    }
    case ZENHAN_ENSHUTU_KIND::SHISHIMAI_YOKOKU:
      productState.ShishimaiYokogiriPattern = SHISHIMAI_YOKOGIRIPAT::PAT1;
      return ZA::SHISHIMAI_YOKOGIRI_1;
    case ZENHAN_ENSHUTU_KIND::WAVE_YOKOKU:
      return ZA::WAVE_START_3;
    case ZENHAN_ENSHUTU_KIND::REELLOCK_ENSHUTU: {
      static constexpr std::array<ZA, 3> kLock{ZA::REEL_LOCK_1, ZA::REEL_LOCK_2, ZA::REEL_LOCK_2_NIAG};
      const std::uint32_t o = lot_.LotData(LOT_TABLE_LIST::L_D_75_1, row);
      if (o < kLock.size()) return kLock[o];
      LogNoCase("SetZenhanEnshutuProp", Draw(LOT_TABLE_LIST::L_D_75_1, dim, o));
      return ZA::NONE_ACT;
    }
    case ZENHAN_ENSHUTU_KIND::CUTIN_YOKOKU: {
      static constexpr std::array<CUTIN_PAT, 3> kCutin{CUTIN_PAT::PAT1, CUTIN_PAT::PAT2, CUTIN_PAT::PAT3};
      const std::uint32_t o = lot_.LotData(LOT_TABLE_LIST::L_D_76_1, row);
      if (o < kCutin.size()) {
        // The pattern is this notice's whole result, since the reels get NONE_ACT either way.
        // After an outcome of 3 or more, CutinPattern keeps its earlier value.
        productState.CutinPattern = kCutin[o];
      } else {
        LogNoCase("SetZenhanEnshutuProp", Draw(LOT_TABLE_LIST::L_D_76_1, dim, o));
      }
      return ZA::NONE_ACT;
    }
    default:
      LogNoCase("SetZenhanEnshutuProp", std::string("notice ") + ToString(zenhanEnshutuKind));
      return ZA::NONE_ACT;
  }
}

ZENZENHAN_REEL_ACT_TABLE_KIND LotteryProduct::SetReelStartEnshutuProp(
    REEL_START_ENSHUTU_KIND reelStartEnshutuKind, NORMAL_REEL_START_STOP_KIND normalReelStartStopKind,
    FREESPIN_REEL_START_STOP_KIND freeSpinReelStartStopKind, bool isFreespin) {
  using ZZ = ZENZENHAN_REEL_ACT_TABLE_KIND;
  // Returns before the draw, so a spin without fireworks uses up no random number and leaves
  // HanabiPattern as it was.
  if (reelStartEnshutuKind != REEL_START_ENSHUTU_KIND::HANABI_YOKOKU) return ZZ::NONE;
  const LOT_TABLE_LIST table = isFreespin ? LOT_TABLE_LIST::L_D_70_2 : LOT_TABLE_LIST::L_D_70_1;
  // Each mode has its own table, so the kind's value is the row as it stands, without the offset
  // the notice tables need.
  const int row = isFreespin ? static_cast<int>(freeSpinReelStartStopKind) : static_cast<int>(normalReelStartStopKind);
  const std::uint32_t o = lot_.LotData(table, static_cast<std::uint32_t>(row));
  // The outcome is the fireworks pattern and the reel-start act at once.
  if (o >= static_cast<std::uint32_t>(HANABI_PAT::MAX)) {
    LogNoCase("SetReelStartEnshutuProp", Draw(table, row, o));
    return ZZ::NONE;
  }
  productState.HanabiPattern = static_cast<HANABI_PAT>(o);
  // This cast holds only while ZENZENHAN_REEL_ACT_TABLE_KIND lists its acts in the same order as
  // HANABI_PAT; reorder or extend both together with the tables.
  return static_cast<ZZ>(o);
}

}  // namespace tomira
