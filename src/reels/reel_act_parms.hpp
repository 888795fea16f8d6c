// What each reel act block asks of the five reels (one record per block),
// with the named per-reel arrays the table is written in.
#pragma once

#include <array>

#include "outcome/machine.hpp"
#include "reels/reel_act_block.hpp"

namespace tomira::reels {

enum class REEL_ACT_SWITCH_TYPE : int { OVERWRITE = 0, CONTINUE = 1, MAX };

// Which cell the reels of a block must stop on.
enum class STOP_SCENARIO : int {
  LAST_STOP,
  PROVISIONAL_STOP,
  PROVISIONAL_STOP_1,
  PROVISIONAL_STOP_2,
  PROVISIONAL_STOP_3,
  PROVISIONAL_STOP_4,
  PROVISIONAL_STOP_5,
  PROVISIONAL_1KOMA_STOP,
  PROVISIONAL_1KOMA_STOP_1,
  PROVISIONAL_1KOMA_STOP_2,
  PROVISIONAL_1KOMA_STOP_3,
  PROVISIONAL_1KOMA_STOP_4,
  PROVISIONAL_1KOMA_STOP_5,
  PROVISIONAL_21KOMA_STOP_1,
  PROVISIONAL_21KOMA_STOP_2,
  PROVISIONAL_21KOMA_STOP_3,
  PROVISIONAL_21KOMA_STOP_4,
  PROVISIONAL_21KOMA_STOP_5,
  NONE,
  MAX,
};

// The row of the stop interval table that times a block's stops.
enum class REEL_STOP_TYPE : int {
  SIMULTANEOUS,
  NORMAL,
  REVERSE,
  FROM_CENTER,
  NORMAL_4R_5R_AFTER_PRODUCT,
  NORMAL_5R_AFTER_PRODUCT,
  SHISHIMAI_1_3_5,
  SHISHIMAI_2_4,
  P_SEVEN_SECOND_FROM_EXECUTION,
  ONE_SECOND_FROM_EXECUTION,
  TWO_SECOND_FROM_EXECUTION,
  NORMAL_REVERSE_ROT,
  SHOTO_ZENKAITEN,
  MAX,
};

using SwitchArray = std::array<REEL_ACT_SWITCH_TYPE, REEL_NUM>;
using LimitArray = std::array<int, REEL_NUM>;

inline constexpr int UNSPECIFIED_MOVE = -1;

struct ReelActSwitch {
  static constexpr REEL_ACT_SWITCH_TYPE O = REEL_ACT_SWITCH_TYPE::OVERWRITE;
  static constexpr REEL_ACT_SWITCH_TYPE C = REEL_ACT_SWITCH_TYPE::CONTINUE;
  static constexpr SwitchArray OVERWRITE_ALL{O, O, O, O, O};
  static constexpr SwitchArray CONTINUE_ALL{C, C, C, C, C};
  static constexpr SwitchArray OVERWRITE_1{O, C, C, C, C};
  static constexpr SwitchArray OVERWRITE_2{C, O, C, C, C};
  static constexpr SwitchArray OVERWRITE_3{C, C, O, C, C};
  static constexpr SwitchArray OVERWRITE_4{C, C, C, O, C};
  static constexpr SwitchArray OVERWRITE_5{C, C, C, C, O};
  static constexpr SwitchArray OVERWRITE_1_2{O, O, C, C, C};
  static constexpr SwitchArray OVERWRITE_1_2_3{O, O, O, C, C};
  static constexpr SwitchArray OVERWRITE_1_2_3_4{O, O, O, O, C};
  static constexpr SwitchArray OVERWRITE_1_2_4_5{O, O, C, O, O};
  static constexpr SwitchArray OVERWRITE_1_2_3_5{O, O, O, C, O};
  static constexpr SwitchArray OVERWRITE_4_5{C, C, C, O, O};
  static constexpr SwitchArray OVERWRITE_1_5{O, C, C, C, O};
  static constexpr SwitchArray OVERWRITE_1_3_5{O, C, O, C, O};
  static constexpr SwitchArray OVERWRITE_2_4{C, O, C, O, C};
};

// Least number of cell steps before a slow stop may end.
struct KomaMoveLimit {
  static constexpr int U = UNSPECIFIED_MOVE;
  static constexpr LimitArray ALL_UNSPECIFIED_MOVE{U, U, U, U, U};
  static constexpr LimitArray MOVEKOMA4_ALL{4, 4, 4, 4, 4};
  static constexpr LimitArray MOVEKOMA5_ALL{5, 5, 5, 5, 5};
  static constexpr LimitArray MOVEKOMA8_ALL{8, 8, 8, 8, 8};
  static constexpr LimitArray MOVEKOMA5_1_2_3{5, 5, 5, U, U};
  static constexpr LimitArray MOVE1ROT_ALL{22, 22, 22, 22, 22};
  static constexpr LimitArray MOVE2ROT_ALL{44, 44, 44, 44, 44};
};

struct REEL_ACT_PARMS {
  SwitchArray reelActSwitchTable;
  std::array<float, REEL_NUM> reelSpeedTable;  // degrees/s, sign = direction
  LimitArray komaMoveLowerLimit;
  STOP_SCENARIO stopScenarioTable;
  REEL_STOP_TYPE reelStopType;
};

extern const std::array<REEL_ACT_PARMS, kReelActBlockCount> ReelActParam;

// The record of a block; an out-of-range block reads as NONE.
const REEL_ACT_PARMS& ParmsOf(REEL_ACT_BLOCK block);

const char* ToString(STOP_SCENARIO v);
const char* ToString(REEL_STOP_TYPE v);

}  // namespace tomira::reels
