// Runs a spin through the reel machine the way a display would, for tests.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "reels/reel_machine.hpp"

namespace tomira::reels::testing {

struct Display {
  float fps = 60.0f;
  bool jitter = false;
  float timeScale = 1.0f;
};

// Keeps every lamp event fired, as (reel, event).
class RecordingLamps : public ReelLampSink {
 public:
  struct Fired {
    int reel;
    ANIMATION_EVENT_TYPE event;
    int tick;
  };
  void ExecLightingAnimation(int reel, ANIMATION_EVENT_TYPE event) override { fired.push_back({reel, event, tick}); }
  int Count(ANIMATION_EVENT_TYPE event, int reel = -1) const {
    int n = 0;
    for (const Fired& f : fired) n += f.event == event && (reel < 0 || f.reel == reel) ? 1 : 0;
    return n;
  }
  std::vector<Fired> fired;
  int tick = 0;
};

struct RunResult {
  bool started = false;
  bool finished = false;
  double seconds = 0.0;
  int ticks = 0;
};

// Feeds frames until the script has ended and every reel is idle (or the
// time limit passes). skipAtTick >= 0 presses skip at that tick.
inline RunResult RunSpin(ReelMachine& machine, const SpinPlan& plan, const Display& display, std::mt19937& rng,
                         int skipAtTick = -1, double limitSeconds = 120.0) {
  RunResult result;
  result.started = machine.StartRotate(plan);
  if (!result.started) return result;
  int ticks = 0;
  machine.SetTickObserver([&ticks](const ReelMachine&) { ++ticks; });
  std::uniform_real_distribution<float> jitter(0.4f, 1.6f);
  double real = 0.0;
  while (!machine.Idle() && real < limitSeconds) {
    float dt = 1.0f / display.fps;
    if (display.jitter) dt *= jitter(rng);
    machine.Update(dt, display.timeScale);
    real += dt;
    if (skipAtTick >= 0 && ticks >= skipAtTick) {
      machine.ReelActSkip();
      skipAtTick = -1;
    }
  }
  machine.SetTickObserver(nullptr);
  result.finished = machine.Idle();
  result.seconds = machine.ScriptSeconds();
  result.ticks = ticks;
  return result;
}

}  // namespace tomira::reels::testing
