#include "platform/task/delay_action.hpp"

namespace tomira::platform {

// Both parameters are taken by value: they live in the coroutine frame.
Task DelayAction(double delaySeconds, std::function<void()> callback) {
  co_await Seconds(delaySeconds);
  if (callback) callback();
}

}  // namespace tomira::platform
