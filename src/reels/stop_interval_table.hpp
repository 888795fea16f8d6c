// Seconds from the start of a reel's stop motion to its stop, by stop type
// and reel.
#pragma once

#include <array>

#include "reels/reel_act_parms.hpp"

namespace tomira::reels {

inline constexpr int kReelStopTypeCount = static_cast<int>(REEL_STOP_TYPE::MAX);

// [stop type][reel]; a 0 entry belongs to a reel no block of that type takes.
inline constexpr std::array<std::array<float, REEL_NUM>, kReelStopTypeCount> STOP_INTERVAL_TABLE{{
    {4.0f, 4.0f, 4.0f, 4.0f, 4.0f},  // SIMULTANEOUS
    {1.4f, 1.8f, 2.2f, 2.6f, 3.0f},  // NORMAL
    {3.0f, 2.6f, 2.2f, 1.8f, 1.4f},  // REVERSE
    {4.0f, 3.6f, 3.2f, 3.6f, 4.0f},  // FROM_CENTER
    {0.0f, 0.0f, 0.0f, 1.0f, 1.4f},  // NORMAL_4R_5R_AFTER_PRODUCT
    {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},  // NORMAL_5R_AFTER_PRODUCT
    {1.4f, 0.0f, 1.8f, 0.0f, 2.2f},  // SHISHIMAI_1_3_5
    {0.0f, 4.0f, 0.0f, 4.0f, 0.0f},  // SHISHIMAI_2_4
    {0.7f, 0.7f, 0.7f, 0.7f, 0.7f},  // P_SEVEN_SECOND_FROM_EXECUTION
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  // ONE_SECOND_FROM_EXECUTION
    {2.0f, 2.0f, 2.0f, 2.0f, 2.0f},  // TWO_SECOND_FROM_EXECUTION
    {6.2f, 2.4f, 6.6f, 2.8f, 7.0f},  // NORMAL_REVERSE_ROT
    {6.0f, 6.0f, 6.0f, 6.0f, 6.0f},  // SHOTO_ZENKAITEN
}};

}  // namespace tomira::reels
