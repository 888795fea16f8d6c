// When a script entry's lamp events fire: at a reel's block start, when the
// reel's own block clock passes an event's time, when a motion raises the
// event's trigger, and when the block ends.
#include "reels/lights_event_table.hpp"
#include "reels/reel_machine.hpp"

namespace tomira::reels {

namespace {

std::span<const ANIMATION_EVENT_TYPE> EntryEvents(const std::vector<PLAY_REEL_BLOCK>& script, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= script.size()) return {};
  return EventList(script[static_cast<std::size_t>(index)].animationType);
}

float WaitOf(ANIMATION_EVENT_TYPE event) {
  const int i = static_cast<int>(event);
  return i >= 0 && i < kAnimationEventCount ? LightsEventProp[static_cast<std::size_t>(i)].execWait : LampWait::BlockAwake;
}

}  // namespace

void ReelMachine::Fire(int reelNum, ANIMATION_EVENT_TYPE event) {
  if (lamps_ != nullptr) lamps_->ExecLightingAnimation(reelNum, event);
}

void ReelMachine::PhaseStartLampUpdate(int reelNumber) {
  for (ANIMATION_EVENT_TYPE event : EntryEvents(REEL_ACT_TABLE_, blockIndex_)) {
    if (WaitOf(event) == LampWait::BlockAwake) Fire(reelNumber, event);
  }
}

// The clock advances first, so an event fires in the tick whose span of
// block time holds its moment (an event at 0 s fires with the block's
// first step).
void ReelMachine::PhaseExecWaitLampUpdate(int reelNumber, float dt) {
  ReelMotion& m = R(reelNumber);
  const float from = m.inBlockAnimationTimeCounter;
  const float to = from + dt;
  m.triggerCheckBlockAnimationTimeCounter = from;
  m.inBlockAnimationTimeCounter = to;
  for (ANIMATION_EVENT_TYPE event : EntryEvents(REEL_ACT_TABLE_, blockIndex_)) {
    const float wait = WaitOf(event);
    if (wait >= 0.0f) {
      if (from <= wait && wait < to) Fire(reelNumber, event);
    } else if (TriggerSet(reelNumber, wait)) {
      Fire(reelNumber, event);
    }
  }
  if (lamps_ != nullptr) lamps_->AfterLampUpdate(reelNumber);
  AnimTriggerReset(reelNumber);
}

void ReelMachine::PhaseBlockFinishedLampUpdate(int reelNumber) {
  for (ANIMATION_EVENT_TYPE event : EntryEvents(REEL_ACT_TABLE_, blockIndex_)) {
    if (WaitOf(event) == LampWait::BlockFinish) Fire(reelNumber, event);
  }
}

void ReelMachine::AnimTriggerReset(int reelNum) { R(reelNum).triggers = AnimTriggers{}; }

bool ReelMachine::TriggerSet(int reelNum, float code) const {
  const AnimTriggers& t = reels_[Index(reelNum)].triggers;
  using W = LampWait;
  if (code == W::StopNormalRotate) return t.StopRotate;
  if (code == W::InitStopHighSpeedKomaOkuri) return t.InitStopHighSpeedKomaOkuri;
  if (code == W::FinalStopHighSpeedKomaOkuri) return t.FinalStopHighSpeedKomaOkuri;
  if (code == W::StartKomaOkuri) return t.StartKomaOkuri;
  if (code == W::FinalStopKomaOkuri) return t.KomaOkuri;
  if (code == W::SlowMoveStop) return t.FinalStopSlowAori;
  if (code == W::FukkatsuMoveStop) return t.StopFukkatsuMove;
  if (code == W::NormalReverseStop2nd) return reelNum == 1 && t.StopReverseNormalRotate;
  if (code == W::NormalReverseStop4th) return reelNum == 3 && t.StopReverseNormalRotate;
  if (code <= W::ZenkaitenStop_Reel1 && code >= W::ZenkaitenStop_Reel5) {
    return reelNum == static_cast<int>(W::ZenkaitenStop_Reel1 - code) && t.ZenkaitenStopRotate;
  }
  if (code <= W::Reel3RotStop_Reel1 && code >= W::Reel3RotStop_Reel5) {
    return reelNum == static_cast<int>(W::Reel3RotStop_Reel1 - code) && t.Reel3RotStopRotate;
  }
  return false;  // block start and finish codes, and the two that never fire
}

}  // namespace tomira::reels
