#include "platform/time/frame_clock.hpp"

#include <algorithm>
#include <cmath>

namespace tomira::platform {
namespace {

// A small tolerance so 1/60 s frames against a 1/60 s step never drift
// into an extra or a missing step through rounding.
constexpr double kEpsilon = 1e-7;

}  // namespace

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
  tickAccumulator_ += unscaledDeltaTime_;
  ++frameCount_;
}

int FrameClock::TakeFixedSteps() {
  int steps = 0;
  while (fixedAccumulator_ + kEpsilon >= fixedDeltaTime_ && steps < 8) {
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  if (steps == 8) fixedAccumulator_ = 0.0;
  return steps;
}

int FrameClock::TakeTicks() {
  int ticks = 0;
  while (tickAccumulator_ + kEpsilon >= kTickSeconds && ticks < kMaximumTicksPerFrame) {
    tickAccumulator_ -= kTickSeconds;
    ++ticks;
  }
  if (tickAccumulator_ + kEpsilon >= kTickSeconds) tickAccumulator_ = std::fmod(tickAccumulator_, kTickSeconds);
  tickAccumulator_ = std::max(0.0, tickAccumulator_);
  tickCount_ += static_cast<std::uint64_t>(ticks);
  return ticks;
}

float FrameClock::TickFraction() const {
  return static_cast<float>(std::clamp(tickAccumulator_ / kTickSeconds, 0.0, 1.0));
}

}  // namespace tomira::platform
