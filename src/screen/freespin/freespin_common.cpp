/*
 * Turns saved bet indexes and jackpot kinds into amounts and digits, and gives the screens' tasks
 * a wait with a deadline.
 */
#include "screen/freespin/freespin_common.hpp"

#include <cmath>

#include "outcome/machine.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/world.hpp"

namespace tomira::freespin {

int SelectionButton(int selections) {
  for (int i = 0; i < BONUS_SELECT_MAX; ++i) {
    // 5 selections give button 3; 4 is not in the table and gives -1.
    if (kSelectionCounts[static_cast<std::size_t>(i)] == selections) return i;
  }
  return -1;
}

double LineBetOf(int betIndex) {
  const int last = static_cast<int>(CommonConstant::bettingTable.size()) - 1;
  const int i = betIndex < 0 ? 0 : (betIndex > last ? last : betIndex);
  return CommonConstant::bettingTable[static_cast<std::size_t>(i)];
}

double JackpotAmount(double lineBet, int kind) {
  if (kind <= 0 || kind >= kJackpotKinds) return 0.0;
  // A product of 12.25 becomes 13, while an exact 12 stays 12.
  return std::ceil(lineBet * CommonConstant::JACK_POT_BASES[static_cast<std::size_t>(kind)]);
}

std::string WholeDigits(double amount) {
  // Converting NaN or infinity to an integer is undefined, so these read as "0", like negative
  // amounts.
  if (!std::isfinite(amount) || amount < 0.0) return "0";
  return std::to_string(static_cast<long long>(std::floor(amount)));
}

platform::Task WaitAtMost(platform::World* world, std::function<bool()> done, double realSeconds, std::string what) {
  // Unscaled time lets the deadline pass even while game time stands still.
  const double until = world->Clock().UnscaledTime() + realSeconds;
  while (!done()) {
    if (world->Clock().UnscaledTime() >= until) {
      platform::Log(what + ": gave up waiting after " + std::to_string(realSeconds) + " s");
      co_return;
    }
    co_await platform::NextFrame();
  }
}

}  // namespace tomira::freespin
