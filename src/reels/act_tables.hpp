// The act tables: what each reel-act kind the presentation lottery draws
// plays, as a list of script entries.
#pragma once

#include <array>
#include <vector>

#include "outcome/reel_act_kinds.hpp"
#include "reels/animation_event_lists.hpp"
#include "reels/reel_act_block.hpp"

namespace tomira::reels {

// One script entry: a block and the lamp events it fires.
struct PLAY_REEL_BLOCK {
  REEL_ACT_BLOCK rab = REEL_ACT_BLOCK::NONE;
  ANIMATION_EVENT_LIST animationType = ANIMATION_EVENT_LIST::NONE_ANIMATION;
};

using ActTable = std::vector<PLAY_REEL_BLOCK>;

const std::array<ActTable, static_cast<int>(ZENZENHAN_REEL_ACT_TABLE_KIND::MAX)>& ZENZENHAN_REEL_ACT_TBL();
const std::array<ActTable, static_cast<int>(ZENHANKOUHAN_REEL_ACT_TABLE_KIND::MAX)>& ZENHANKOUHAN_REEL_ACT_TBL();
const std::array<ActTable, static_cast<int>(ZENHAN_REEL_ACT_TABLE_KIND::MAX)>& ZENHAN_REEL_ACT_TBL();
const std::array<ActTable, static_cast<int>(KOUHAN_REEL_ACT_TABLE_KIND::MAX)>& KOUHAN_REEL_ACT_TBL();

}  // namespace tomira::reels
