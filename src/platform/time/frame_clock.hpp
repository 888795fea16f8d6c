// The engine's clock, sampled once per frame: frame time (scaled by the
// global time scale), unscaled frame time, time since start in game and in
// unscaled time, real (wall) time, the target frame rate and the fixed step.
//
// The backend hands the engine the unscaled frame time and the real time of
// each frame; nothing here reads a real clock, so the headless runner can
// drive time exactly. Game time is the sum of scaled frame times, so a wait
// of t game seconds lasts t / timeScale unscaled seconds.
#pragma once

#include <cstdint>

namespace tomira::platform {

class FrameClock {
 public:
  // Longest frame time accepted, so a stall (a breakpoint, a slow load)
  // does not make everything jump.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  // Starts a new frame. `unscaledDeltaTime` is the time since the previous
  // frame; `realTime` the backend's monotonic time in seconds.
  void BeginFrame(double unscaledDeltaTime, double realTime);

  float DeltaTime() const { return static_cast<float>(deltaTime_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double RealtimeSinceStartup() const { return realTime_ - realStart_; }
  std::uint64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  // Negative values are refused (kept at 0).
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Frames per second the backend should aim for; -1 means "as fast as the
  // display allows".
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Step of the fixed-rate notification, in game seconds.
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0f ? step : fixedDeltaTime_; }

  // How many fixed steps fall into this frame (game time, accumulated).
  int TakeFixedSteps();

  // The real-time tick: every 1/60 s of unscaled time, whatever the frame
  // rate and the time scale; each tick advances game time by
  // TickDeltaTime() = time scale / 60. It keeps its own accumulator, apart
  // from the fixed step, and a frame runs at most kMaximumTicksPerFrame
  // (a longer stall drops the rest rather than racing to catch up).
  static constexpr double kTickSeconds = 1.0 / 60.0;
  static constexpr int kMaximumTicksPerFrame = 20;
  int TakeTicks();
  float TickDeltaTime() const { return static_cast<float>(kTickSeconds * timeScale_); }
  // How far this frame is past its last tick, 0..1 of a tick: drawing
  // interpolates between the previous and the current tick by it.
  float TickFraction() const;
  std::uint64_t TickCount() const { return tickCount_; }
  // Counts ticks run outside a frame (the headless runner stepping them).
  void CountTicks(int ticks) { tickCount_ += static_cast<std::uint64_t>(ticks); }

 private:
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double realTime_ = 0.0;
  double realStart_ = 0.0;
  bool started_ = false;
  std::uint64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = -1;
  float fixedDeltaTime_ = 0.02f;
  double fixedAccumulator_ = 0.0;
  double tickAccumulator_ = 0.0;
  std::uint64_t tickCount_ = 0;
};

}  // namespace tomira::platform
