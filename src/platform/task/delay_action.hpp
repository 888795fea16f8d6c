// DelayAction: a frame task that waits `delaySeconds` of game time (scaled
// by the time scale) and then calls `callback` once. Start it on the
// component that owns it, so it ends with that component:
//
//   StartTask(DelayAction(2.0, [this] { backEf->SetActive(false); }));
//
// Inside another task, bind a callback that owns anything to a named
// variable before `co_await DelayAction(...)` (see task/task.hpp).
#pragma once

#include <functional>

#include "platform/task/task.hpp"

namespace tomira::platform {

Task DelayAction(double delaySeconds, std::function<void()> callback);

}  // namespace tomira::platform
