// Small pieces shared by the free-spin screens: the selection-count table,
// the jackpot amounts as they are credited, and waits that give up.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/scene/node.hpp"
#include "platform/task/task.hpp"

namespace tomira::platform {
class World;
}

namespace tomira::freespin {

inline constexpr int BONUS_SELECT_MAX = 6;
// The prize selections each of the six buttons of the award table stands for.
inline constexpr std::array<int, BONUS_SELECT_MAX> kSelectionCounts{1, 2, 3, 5, 7, 10};
inline constexpr int kJackpotKinds = 4;  // none, mini, big, giga

// The button (0..5) whose count is `selections`, or -1 when none is.
int SelectionButton(int selections);

// The line bet of a saved bet index, the index clamped to the table.
double LineBetOf(int betIndex);
// The jackpot of kind k (0..3) at a line bet, as the lottery credits it:
// the line bet times the base, taken up to the next whole medal.
double JackpotAmount(double lineBet, int kind);
// A whole amount in plain digits ("176"); fractions are dropped.
std::string WholeDigits(double amount);

inline void SetShown(platform::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

// Waits until `done` holds or `realSeconds` of unscaled time have passed;
// on a time-out it logs "<what>: gave up waiting" and goes on.
platform::Task WaitAtMost(platform::World* world, std::function<bool()> done, double realSeconds, std::string what);

}  // namespace tomira::freespin
