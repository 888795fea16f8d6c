// The reel machine's view of a spin, taken from the lottery manager's two
// results once both lotteries have run.
#pragma once

#include "outcome/lottery_manager.hpp"
#include "reels/reel_machine_types.hpp"

namespace tomira::reels {

// The first-half notice the start motion plays, from the staging's pattern.
ZENHAN_REEL_ACT_TABLE_KIND ZenhanReelAct(const LotteryProduct::LotteryProductState& product);

SpinPlan SpinPlanFrom(const LotteryManager& lottery, bool quickSpin);

}  // namespace tomira::reels
