// The reel machine with its symbol flip-books and lamps, stepped together on
// the fixed tick: what the slot screen's reel component and the tools run.
#pragma once

#include "reels/reel_lamps.hpp"
#include "reels/reel_machine.hpp"
#include "reels/symbol_animation.hpp"

namespace tomira::reels {

class ReelStage {
 public:
  ReelStage(ReelSound& sound, ReelZgrAnimationManager::FrameCounter countFrames, ReelDrum drum = ReelDrum{})
      : machine(sound, drum), zgr(std::move(countFrames)), lamps(machine, zgr) {
    machine.SetLampSink(&lamps);
    zgr.ReelGawaAnimInitialize();
  }
  ReelStage(const ReelStage&) = delete;
  ReelStage& operator=(const ReelStage&) = delete;

  // A spin start also restarts every cell's frame clock.
  bool StartRotate(const SpinPlan& plan) {
    if (!machine.StartRotate(plan)) return false;
    zgr.SetGameMode(plan.freeSpin ? SPIN_STATE::FREE_SPIN : SPIN_STATE::NORMAL);
    zgr.AnimationWaitTimeReset();
    return true;
  }

  // One tick of game time: the block machine and reels, then the emphasis
  // fades, then the flip-books.
  void Tick(float gameDt) {
    machine.Tick(gameDt);
    lamps.Tick(gameDt);
    zgr.Update(gameDt);
  }

  // Runs the ticks that have come due (1/60 s of real time each, at most 20).
  void Update(float realDeltaSeconds, float timeScale) {
    if (!(realDeltaSeconds > 0.0f)) return;
    accumulator_ += static_cast<double>(realDeltaSeconds);
    const double tick = static_cast<double>(ReelMachine::kTickSeconds);
    for (int n = 0; accumulator_ >= tick && n < ReelMachine::kMaxTicksPerFrame; ++n) {
      Tick(timeScale * ReelMachine::kTickSeconds);
      accumulator_ -= tick;
    }
    while (accumulator_ >= tick) accumulator_ -= tick;
  }
  float Alpha() const { return static_cast<float>(accumulator_ / static_cast<double>(ReelMachine::kTickSeconds)); }

  ReelMachine machine;
  ReelZgrAnimationManager zgr;
  ReelLamps lamps;

 private:
  double accumulator_ = 0.0;
};

}  // namespace tomira::reels
