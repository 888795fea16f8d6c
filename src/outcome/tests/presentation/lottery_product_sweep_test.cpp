// Sweeps: many windows through the presentation lottery. Every kind it
// classifies must lie inside its enumeration, and every staging a table can
// draw for a kind (and every outcome of the variant tables behind it) must
// have a case: the fallback line never appears.
#include <map>
#include <set>
#include <string>

#include "outcome/lottery_product.hpp"
#include "outcome/random.hpp"
#include "presentation_fixture.hpp"

namespace tomira::testing {
namespace {

using VRN006_LotData::LotSys::DrawForOutcome;
using VRN006_LotData::TableData::LotDataTable;

template <typename E>
bool InRange(E v) {
  return static_cast<int>(v) >= 0 && static_cast<int>(v) < static_cast<int>(E::MAX);
}

template <typename E>
bool InRangeOrMax(E v) {
  return InRange(v) || v == E::MAX;
}

void ExpectWellFormed(const State& s, SPIN_STATE spin, const std::string& where) {
  if (spin == SPIN_STATE::FREE_SPIN) {
    EXPECT_TRUE(InRange(s._freespinKouhanStopPattern)) << where;
    EXPECT_TRUE(InRange(s._freeSpinZenhanStopPattern)) << where;
    EXPECT_TRUE(InRange(s._freeSpinReelStartStopPattern)) << where;
    EXPECT_EQ(s._normalKouhanStopPattern, NORMAL_KOUHAN_STOP_KIND::MAX) << where;
  } else {
    EXPECT_TRUE(InRange(s._normalKouhanStopPattern)) << where;
    EXPECT_TRUE(InRangeOrMax(s._normalZenhanStopPattern)) << where;
    EXPECT_TRUE(InRange(s._normalReelStartStopPattern)) << where;
    EXPECT_EQ(s._freespinKouhanStopPattern, FREESPIN_KOUHAN_STOP_KIND::MAX) << where;
  }
  EXPECT_TRUE(InRange(s._productPattern)) << where;
  EXPECT_TRUE(InRange(s._zenhanProductPattern)) << where;
  EXPECT_TRUE(InRange(s.kouhanReelAct)) << where;
  EXPECT_TRUE(InRange(s.zenhanReelAct)) << where;
  EXPECT_TRUE(InRange(s.zenhankouhanReelAct)) << where;
  EXPECT_TRUE(InRange(s.zenzenhankouhanReelAct)) << where;
  EXPECT_TRUE(InRange(s.HanabiPattern)) << where;
  EXPECT_TRUE(InRange(s.CutinPattern)) << where;
  EXPECT_TRUE(InRange(s.ShishimaiYokogiriPattern)) << where;
  EXPECT_EQ(s._reelStartProductPattern, REEL_START_ENSHUTU_KIND::HANABI_YOKOKU) << where;
}

std::string Where(const LotteryPay::Stops& stops, SPIN_STATE spin) {
  std::string out = spin == SPIN_STATE::FREE_SPIN ? "free spin at " : "normal spin at ";
  for (int c : stops) out += std::to_string(c) + " ";
  return out;
}

class ProductSweep : public ::testing::Test {
 protected:
  platform::MemorySettingsStore store;
  SaveManager save{store};
};

TEST_F(ProductSweep, RandomWindowsClassifyInsideTheirRanges) {
  Xoshiro256 stopsRng(2026);
  LotteryProduct product(save, LotteryProduct::Lot(std::uint64_t{11}));
  platform::ScopedLogCapture log;
  for (SPIN_STATE spin : {SPIN_STATE::NORMAL, SPIN_STATE::FREE_SPIN}) {
    for (int i = 0; i < 4000; ++i) {
      LotteryPay::Stops stops{};
      for (int& c : stops) c = static_cast<int>(stopsRng.Below(GameDefine::REEL_ZGR_NUM));
      product.SetPayResult(PayAt(stops, spin));
      product.ActRollStartLot();
      ExpectWellFormed(product.GetPayState(), spin, Where(stops, spin));
      if (HasFailure()) return;
    }
  }
  EXPECT_FALSE(log.Contains(kNoCaseLog)) << log.Text().substr(0, 2000);
}

// Every window of reels 1 to 3 over the cells that matter (with reels 4 and
// 5 from a list), one representative window per kind; then every staging
// the kind's row can draw, with every outcome of the variant tables.
TEST_F(ProductSweep, EveryDrawableStagingOfEveryKindHasACase) {
  const std::vector<int> cells{0, 1, 4, 6, 10, 12, 15, 17, 18, 19, 21};
  std::map<std::pair<SPIN_STATE, int>, LotteryPay::LotteryPayState> representative;
  {
    LotteryProduct classify(save, LotteryProduct::Lot(std::uint64_t{1}));
    platform::ScopedLogCapture quiet;
    for (SPIN_STATE spin : {SPIN_STATE::NORMAL, SPIN_STATE::FREE_SPIN}) {
      for (int a : cells)
        for (int b : cells)
          for (int c : cells)
            for (const auto& [d, e] : std::vector<std::pair<int, int>>{
                     {0, 0}, {5, 5}, {10, 10}, {10, 11}, {12, 11}, {4, 11}, {19, 18}, {18, 18}, {21, 21}, {19, 0}, {19, 19}, {0, 19}, {21, 17}}) {
              const auto pay = PayAt({a, b, c, d, e}, spin);
              classify.SetPayResult(pay);
              classify.ActRollStartLot();
              representative.try_emplace({spin, classify.GetPayState().KouhanStopPattern}, pay);
            }
    }
  }
  std::set<int> normalKinds, freeKinds;
  for (const auto& [key, pay] : representative) (key.first == SPIN_STATE::NORMAL ? normalKinds : freeKinds).insert(key.second);
  // Every free-spin kind and most normal kinds appear.
  EXPECT_EQ(freeKinds.size(), 25u);
  EXPECT_GE(normalKinds.size(), 50u);

  for (const auto& [key, pay] : representative) {
    const auto [spin, kind] = key;
    const LOT_TABLE_LIST stagingTable =
        spin == SPIN_STATE::FREE_SPIN ? LOT_TABLE_LIST::L_D_50_1_2 : LOT_TABLE_LIST::L_D_50_1;
    const auto& view = LotDataTable::DataResultTable[static_cast<std::size_t>(stagingTable)];
    for (std::uint32_t staging = 0; staging < view.cols; ++staging) {
      if (view.Weight(static_cast<std::uint32_t>(kind), staging) == 0) continue;
      // Pass j forces outcome j of every other table where it can be drawn
      // (the variant and notice tables have at most 10 outcomes).
      for (std::uint32_t j = 0; j < 10; ++j) {
        Xoshiro256 rest(j);
        auto source = [&, staging, j](LOT_TABLE_LIST table, std::uint32_t row, std::uint32_t total) -> std::uint32_t {
          if (table == stagingTable) return DrawForOutcome(table, row, staging);
          const std::uint32_t r = DrawForOutcome(table, row, j);
          return r != 0 ? r : rest.Below(total) + 1;
        };
        LotteryProduct product(save, LotteryProduct::Lot(source));
        platform::ScopedLogCapture log;
        product.SetPayResult(pay);
        product.ActRollStartLot();
        const State s = product.GetPayState();
        const std::string where = Where(pay.reelStopPos, spin) + "staging " + std::to_string(staging);
        ASSERT_EQ(static_cast<std::uint32_t>(s._productPattern), staging) << where;
        ExpectWellFormed(s, spin, where);
        ASSERT_FALSE(log.Contains(kNoCaseLog)) << where << "\n" << log.Text();
      }
    }
  }
}

}  // namespace
}  // namespace tomira::testing
