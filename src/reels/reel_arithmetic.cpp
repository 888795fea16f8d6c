// The reel arithmetic every motion is built from: angle and mapping, the
// target cell, distances, the timed stop speed, stop detection and the
// bounce.
#include <cmath>
#include <string>

#include "platform/log/log.hpp"
#include "reels/reel_machine.hpp"
#include "reels/stop_interval_table.hpp"

namespace tomira::reels {

void ReelMachine::ReelObjSetEulerAngle(int reelNum, float rotate) { R(reelNum).axisAngle = rotate; }

void ReelMachine::ReelObjRotate(ReelActState& state, float frameRotate, REEL_ROT_STATE rrt) {
  ReelMotion& m = R(state.reelNumber);
  m.temporaryRotate += frameRotate;
  ReelObjSetEulerAngle(state.reelNumber, m.temporaryRotate);
  if (rrt == REEL_ROT_STATE::ROTATE && std::fabs(m.reelRotateSpeed) >= NORMAL_SPEED) state.isMoving = true;
}

void ReelMachine::ReelRotateUpdate(ReelActState& state, float time, REEL_ROT_STATE rrt) {
  const float d = R(state.reelNumber).reelRotateSpeed * time;
  ReelObjRotate(state, -d, rrt);
  if (d != 0.0f) sound_.SetReelMoveState(state.reelNumber, true);
}

// One cell at most. The mapping shifts the way the angle ran over, so a
// bounce or a reversal never moves the symbols the wrong way.
bool ReelMachine::SingleSwitchZgr(int reelNum) {
  ReelMotion& m = R(reelNum);
  m.replaceZgr = false;
  if (std::fabs(m.temporaryRotate) < kCellAngle) return false;
  const float shift = m.temporaryRotate >= kCellAngle ? -kCellAngle : kCellAngle;
  m.temporaryRotate += shift;
  m.prevAxisAngle += shift;
  ReelObjSetEulerAngle(reelNum, m.temporaryRotate);
  zgr_.ZgrDrawUpdate(shift > 0 ? 1 : -1, reelNum);
  m.replaceZgr = true;
  GetIdxDistance(reelNum);
  return true;
}

int ReelMachine::SwitchZgr(int reelNum) {
  int count = 0;
  while (SingleSwitchZgr(reelNum)) ++count;
  R(reelNum).replaceZgr = count > 0;
  return count;
}

void ReelMachine::StopReel(int reelNum) {
  ReelMotion& m = R(reelNum);
  m.temporaryRotate = 0.0f;
  ReelObjSetEulerAngle(reelNum, 0.0f);
}

int ReelMachine::SetWatchTargetIdx(int reelNum) const {
  const ReelMotion& m = reels_[Index(reelNum)];
  const int r = static_cast<int>(Index(reelNum));
  const int target = m.targetIdx;
  const int kari = wrap22(plan_.kariStopIdx[static_cast<std::size_t>(r)]);
  const int sc = static_cast<int>(GetStopScenario(reelNum));
  using S = STOP_SCENARIO;
  const auto nth = [sc](S first) { return sc - static_cast<int>(first); };  // 0..4 inside a group of five
  if (sc == static_cast<int>(S::PROVISIONAL_STOP)) return kari;
  if (sc >= static_cast<int>(S::PROVISIONAL_STOP_1) && sc <= static_cast<int>(S::PROVISIONAL_STOP_5)) {
    return nth(S::PROVISIONAL_STOP_1) == r ? kari : target;
  }
  if (sc == static_cast<int>(S::PROVISIONAL_1KOMA_STOP)) return wrap22(target + 1);
  if (sc >= static_cast<int>(S::PROVISIONAL_1KOMA_STOP_1) && sc <= static_cast<int>(S::PROVISIONAL_1KOMA_STOP_5)) {
    return nth(S::PROVISIONAL_1KOMA_STOP_1) == r ? wrap22(target + 1) : target;
  }
  if (sc >= static_cast<int>(S::PROVISIONAL_21KOMA_STOP_1) && sc <= static_cast<int>(S::PROVISIONAL_21KOMA_STOP_5)) {
    return nth(S::PROVISIONAL_21KOMA_STOP_1) == r ? wrap22(target + 21) : target;
  }
  // LAST_STOP, and anything unknown: the final cell, never an arbitrary one.
  return target;
}

void ReelMachine::GetIdxDistance(int reelNum) {
  const int t = SetWatchTargetIdx(reelNum);
  const int c = zgr_.GetReelCenterIndexNum(reelNum);
  int d = 22;
  if (t < c) d = c - t;
  if (t > c) d = c - t + kCells;
  if (BlockSpeed(reelNum) < 0.0f && d != kCells) d = kCells - d;
  R(reelNum).distanceIdx = d;
}

int ReelMachine::GetIdxDistanceDesignateReel(int reelNum, int tgtReel) const {
  const int cr = zgr_.GetReelCenterIndexNum(reelNum);
  const int ct = zgr_.GetReelCenterIndexNum(tgtReel);
  if (cr > ct) return cr - ct;
  if (cr == ct) return 0;
  return wrap22(cr - ct + kCells);
}

void ReelMachine::GetNearestIdx(int reelNum, int moveIdx, int& upperIdx, int& bottomIdx) const {
  while (moveIdx > kCells) moveIdx -= kCells;
  while (moveIdx < -kCells) moveIdx += kCells;
  const int c = zgr_.GetReelCenterIndexNum(reelNum);
  upperIdx = wrap22(c + moveIdx);
  bottomIdx = wrap22(c - moveIdx);
}

// The speed at which the reel arrives on its target exactly after its stop
// interval, making as many whole extra turns as it takes to be no slower
// than the block speed.
void ReelMachine::Set_ReelSpeed_RotCount(int reelNum) {
  ReelMotion& m = R(reelNum);
  const int r = static_cast<int>(Index(reelNum));
  GetIdxDistance(reelNum);
  float v = BlockSpeed(reelNum);
  if (v == 0.0f) {
    platform::Log("ReelMachine: reel " + std::to_string(r + 1) + " has no block speed for a timed stop; using " +
                  std::to_string(static_cast<int>(NORMAL_SPEED)));
    v = NORMAL_SPEED;
  }
  const int type = static_cast<int>(BlockOf(reelNum).reelStopType);
  const float T = type >= 0 && type < kReelStopTypeCount
                      ? STOP_INTERVAL_TABLE[static_cast<std::size_t>(type)][static_cast<std::size_t>(r)]
                      : 0.0f;
  const float sign = v < 0.0f ? -1.0f : 1.0f;
  // Degrees to travel: forward the angle already runs toward the next cell
  // (it is negative), backward away from it.
  const float travel = static_cast<float>(m.distanceIdx) * kCellAngle + sign * m.temporaryRotate;
  if (T <= 0.0f) {
    platform::Log("ReelMachine: reel " + std::to_string(r + 1) + " has no stop time for " +
                  ToString(BlockOf(reelNum).reelStopType) + "; it stops at its block speed");
    m.reelRotateSpeed = v;
    m.extraRotateCount = 0;
    return;
  }
  constexpr float kTurn = kCells * kCellAngle;
  int k = 0;
  float s = travel / T;
  while (std::fabs(s) < std::fabs(v) && k < 1000) {
    ++k;
    s = (static_cast<float>(k) * kTurn + travel) / T;
  }
  m.reelRotateSpeed = sign * std::fabs(s);
  m.extraRotateCount = k;
}

void ReelMachine::StopRandom(int reelNum, bool useBound) {
  ReelMotion& m = R(reelNum);
  if (SetWatchTargetIdx(reelNum) != zgr_.GetReelCenterIndexNum(reelNum)) return;
  if (m.attainTargetIndex >= m.extraRotateCount) {
    m.phaseType = Phase::WAITING;
    StopReel(reelNum);
    if (useBound) {
      BoundStartSetting(reelNum);
    } else {
      m.restBoundCount = 0;
      m.boundMoveAngle = 0.0f;
      m.finishBounde = true;
    }
  }
  m.attainTargetIndex += 1;
}

void ReelMachine::BoundStartSetting(int reelNum) {
  ReelMotion& m = R(reelNum);
  m.reelRotateSpeed = boundSpeed;
  m.restBoundCount = boundCountMax;
  m.boundMoveAngle = 0.0f;
  m.boundRestAngle = m.temporaryRotate;
  m.finishBounde = false;
}

// A damped swing about the rest angle, drawn at twice the offset; it ends
// exactly on the rest angle.
void ReelMachine::ReelStopBound(ReelActState& state, float dt) {
  ReelMotion& m = R(state.reelNumber);
  if (m.restBoundCount < 1) return;
  int n = m.restBoundCount;
  m.boundMoveAngle -= dt * m.reelRotateSpeed;
  const float limit = static_cast<float>(n) * boundAmplitude / static_cast<float>(boundCountMax);
  while (m.boundMoveAngle >= limit || m.boundMoveAngle <= -limit) {
    const float e = (m.reelRotateSpeed < 0.0f ? 1.0f : -1.0f) * static_cast<float>(n) * boundAmplitude /
                    static_cast<float>(boundCountMax);
    m.boundMoveAngle = 2.0f * e - m.boundMoveAngle;
    m.reelRotateSpeed = -m.reelRotateSpeed;
    n -= 1;
    if (n <= 0) {
      m.boundMoveAngle = 0.0f;
      m.finishBounde = true;
      m.reelRotateSpeed = 0.0f;
      break;
    }
  }
  m.restBoundCount = n;
  m.temporaryRotate = m.boundRestAngle + 2.0f * m.boundMoveAngle;
  ReelObjSetEulerAngle(state.reelNumber, m.temporaryRotate);
}

bool ReelMachine::AtRestOnTarget(int reelNum) const {
  const ReelMotion& m = reels_[Index(reelNum)];
  return (m.finishMove || m.reelRotateSpeed == 0.0f) && zgr_.GetReelCenterIndexNum(reelNum) == m.targetIdx;
}

}  // namespace tomira::reels
