// Shared pieces of the presentation and manager tests: a pay result built
// from chosen stops, and a presentation lottery whose draws can be forced.
#pragma once

#include <gtest/gtest.h>

#include "outcome/lottery_pay.hpp"
#include "outcome/lottery_product.hpp"
#include "outcome/scripted_draws.hpp"
#include "platform/log/log.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "save/save_manager.hpp"

namespace tomira::testing {

using LOT_TABLE_LIST = VRN006_LotData::TableData::LOT_TABLE_LIST;
using State = LotteryProduct::LotteryProductState;

// The pay result of a spin that stopped at `stops`, without the near-miss
// step (the pay lottery's own evaluation steps).
inline LotteryPay::LotteryPayState PayAt(const LotteryPay::Stops& stops, SPIN_STATE spin = SPIN_STATE::NORMAL) {
  return LotteryPay::EvaluateAt(stops, spin);
}

class PresentationTest : public ::testing::Test {
 protected:
  PresentationTest() { draws.FallBackToSeed(7); }

  // One presentation lottery on `pay`, with whatever is queued in `draws`.
  State Stage(const LotteryPay::LotteryPayState& pay) {
    product.SetPayResult(pay);
    product.ActRollStartLot();
    return product.GetPayState();
  }

  State StageAt(const LotteryPay::Stops& stops, SPIN_STATE spin = SPIN_STATE::NORMAL) {
    return Stage(PayAt(stops, spin));
  }

  platform::MemorySettingsStore store;
  SaveManager save{store};
  ScriptedDraws draws;
  LotteryProduct product{save, LotteryProduct::Lot(draws.Source())};
};

}  // namespace tomira::testing
