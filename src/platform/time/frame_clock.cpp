#include "platform/time/frame_clock.hpp"

#include <algorithm>

namespace tomira::platform {

void FrameClock::BeginFrame(double unscaledDeltaTime, double realTime) {
  unscaledDeltaTime_ = std::clamp(unscaledDeltaTime, 0.0, kMaximumDeltaTime);
  if (!started_) {
    // The run started one frame time before its first frame, as game time did.
    realStart_ = realTime - unscaledDeltaTime_;
    started_ = true;
  }
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += unscaledDeltaTime_;
  realTime_ = realTime;
  fixedAccumulator_ += deltaTime_;
  ++frameCount_;
}

int FrameClock::TakeFixedSteps() {
  // A small tolerance so 1/60 s frames against a 1/60 s step never drift
  // into an extra or a missing step through rounding.
  constexpr double kEpsilon = 1e-7;
  int steps = 0;
  while (fixedAccumulator_ + kEpsilon >= fixedDeltaTime_ && steps < 8) {
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  if (steps == 8) fixedAccumulator_ = 0.0;
  return steps;
}

}  // namespace tomira::platform
