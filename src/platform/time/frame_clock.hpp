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
};

}  // namespace tomira::platform
