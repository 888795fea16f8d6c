// The start and move motions: the normal and wave starts, the reel lock, the
// fireworks wait, the shake and the line-up with reel 1.
#include <cmath>

#include "reels/reel_machine.hpp"

namespace tomira::reels {

namespace {

using B = REEL_ACT_BLOCK;

// Runs a notice only if one is set. Calling an empty std::function would throw
// std::bad_function_call.
template <typename F, typename... A>
void Call(const F& f, A... args) {
  if (f) f(args...);
}

}  // namespace

// ---- the normal start ----

void ReelMachine::StartNormalRotate(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  // START does the setup and falls into EXEC, so the reel already turns in the tick that sets it
  // up. EXEC lasts one tick; WAITING then keeps the reel turning and is not left from here, so the
  // block has to be ended elsewhere.
  switch (m.phaseType) {
    case Phase::START:
      m.extraRotateCount = 0;
      m.attainTargetIndex = 0;
      Set_ReelSpeed_RotCount(r);
      StartNoneReelProduct();
      StartNormalSoundPlay();
      m.phaseType = Phase::EXEC;
      [[fallthrough]];
    case Phase::EXEC:
      ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
      SwitchZgr(r);
      m.phaseType = Phase::WAITING;
      break;
    case Phase::WAITING:
      ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
      SwitchZgr(r);
      break;
    default:
      break;
  }
}

// The sound of a notice plays even when its animation is unset. The free-spin pattern does not
// depend on the notice and can start beside one.
void ReelMachine::StartNoneReelProduct() {
  using K = ZENHAN_REEL_ACT_TABLE_KIND;
  const int kind = static_cast<int>(plan_.zenhanNotice);
  if (kind >= static_cast<int>(K::CUTIN_1) && kind <= static_cast<int>(K::CUTIN_3)) {
    sound_.PlayGameSound(AUDIO_CLIPS::CUT_IN, false);
    // Cut-ins count from 0: CUTIN_1 passes 0. The Tomira animations below count from 1.
    Call(notices_.CutInPlay, kind - static_cast<int>(K::CUTIN_1));
  }
  if (kind >= static_cast<int>(K::TOMIRA_1) && kind <= static_cast<int>(K::TOMIRA_5)) {
    sound_.PlayGameSound(AUDIO_CLIPS::ENTRY_TOMIRA_DEF, false);
    Call(notices_.PlayTomiraAnim, kind - static_cast<int>(K::TOMIRA_1) + 1);
    if (plan_.zenhanNotice == K::TOMIRA_2) Call(notices_.PlayPatternSensu);
    if (plan_.zenhanNotice == K::TOMIRA_4) Call(notices_.PlayPatternTaiko);
  }
  if (plan_.zenhanNotice == K::SHISHIMAI_YOKOGIRI_1 || plan_.zenhanNotice == K::SHISHIMAI_YOKOGIRI_2) {
    sound_.PlayGameSound(AUDIO_CLIPS::SISIMAI_DEF, false);
    Call(notices_.SisimaiMove);
  }
  if (plan_.freeSpin) Call(notices_.PlayPatternFreeSpin);
}

// Only the two reverse tables add a sound here. Their loops go on until something stops them.
void ReelMachine::StartNormalSoundPlay() {
  if (zenhankouhanBlockTableType == ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NORMAL_REVERSE_ROTATE) {
    sound_.PlayGameSound(AUDIO_CLIPS::REVERSE_HIGH, true);
    sound_.TimeSetSoundPlay(AUDIO_CLIPS::REVERSE_ORDER, false, 0.0f);
  }
  if (zenhankouhanBlockTableType == ZENHANKOUHAN_REEL_ACT_TABLE_KIND::REVERSE_ROTATE) {
    sound_.PlayGameSound(AUDIO_CLIPS::REVERSE_SLOW, true);
  }
}

// ---- the wave start ----

void ReelMachine::SmoothWaveStartRotate(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START:
      // Staggers the reels: index 0 waits 0 and moves in this same tick, index 2 waits two
      // intervals.
      m.waveMoveStartInterval = static_cast<float>(r) * WAVE_MOVE_START_INTERVAL;
      m.SmoothWaveAccelStartKomaCount = 0;
      m.watchSmoothWaveRotatePermitte = false;
      m.reelRotateSpeed = SMOOTH_WAVE_SPEED;
      sound_.PlayGameSound(AUDIO_CLIPS::WAVE, false);
      m.extraRotateCount = 0;
      m.phaseType = Phase::EXEC;
      SmoothWaveExec(state, dt);
      break;
    case Phase::EXEC:
      SmoothWaveExec(state, dt);
      break;
    case Phase::WAITING:
      ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
      SwitchZgr(r);
      break;
    default:
      break;
  }
}

void ReelMachine::SmoothWaveExec(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  // Only the part of the tick left after the wait moves the reel, which keeps the stagger exact
  // whatever the tick length. With 0.010 s to wait and a 0.016 s tick, the wait becomes -0.006 and
  // the reel moves for 0.006 s. A wait that ends at exactly 0 starts the movement on the next
  // tick.
  float moveTime = dt;
  if (m.waveMoveStartInterval > 0.0f) {
    m.waveMoveStartInterval -= dt;
    if (m.waveMoveStartInterval >= 0.0f) return;
    moveTime = -m.waveMoveStartInterval;
    m.waveMoveStartInterval = 0.0f;
  }
  ReelRotateUpdate(state, moveTime, REEL_ROT_STATE::ROTATE);
  // The speed stays at SMOOTH_WAVE_SPEED until this count passes 2, then grows with time. The reel
  // has already moved by then, so a new speed first counts on the next tick.
  m.SmoothWaveAccelStartKomaCount += SwitchZgr(r);
  if (m.SmoothWaveAccelStartKomaCount > 2) {
    m.reelRotateSpeed += SmoothWaveAcceleration * moveTime;
    if (m.reelRotateSpeed >= NORMAL_SPEED) {
      m.watchSmoothWaveRotatePermitte = true;
      m.phaseType = Phase::WAITING;
    }
  }
}

// ---- the reel lock ----

void ReelMachine::ReverseLockMotion(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START:
      m.extraRotateCount = 0;
      m.reelRotateSpeed = BlockSpeed(r);
      m.SwitchKomaCount = 0;
      // REVERSE_LOCK_ALL may hold at the first half-cell offset. The other blocks must first pass
      // two cells, which ReverseLockExec counts.
      if (m.execBlockType == B::REVERSE_LOCK_ALL) {
        m.watchRotatePermitte = true;
        sound_.PlayGameSound(AUDIO_CLIPS::TOMIRA_REEL_DEF, false);
      } else {
        m.watchRotatePermitte = false;
        sound_.PlayGameSound(AUDIO_CLIPS::TOMIRA_REEL_DEF_2, false);
      }
      m.phaseType = Phase::EXEC;
      m.finishBounde = false;
      ReverseLockExec(state, dt);
      break;
    case Phase::EXEC:
      ReverseLockExec(state, dt);
      break;
    case Phase::WAITING:
      ReelStopBound(state, dt);
      break;
    default:
      break;
  }
}

void ReelMachine::ReverseLockExec(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  constexpr float kHold = kCellAngle / 2.0f;
  ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
  // Switches one cell at a time so the loop can stop at the right one. The first switch makes the
  // count 1; the second makes it 2 and permits the hold. Without the break, the loop could switch
  // on past the half-cell position.
  while (SingleSwitchZgr(r)) {
    m.SwitchKomaCount += 1;
    if (m.SwitchKomaCount > 1) m.watchRotatePermitte = true;
    if (m.watchRotatePermitte && std::fabs(m.temporaryRotate) >= kHold) break;
  }
  if (!m.watchRotatePermitte || std::fabs(m.temporaryRotate) < kHold) return;
  // Hold exactly half a cell off.
  m.temporaryRotate = std::copysign(kHold, m.temporaryRotate);
  ReelObjSetEulerAngle(r, m.temporaryRotate);
  sound_.SetReelMoveState(r, false);
  m.phaseType = Phase::WAITING;
  // REVERSE_LOCK_ALL stands still with its bounce marked finished; the other blocks set up a
  // bounce, which ReelStopBound carries on with in WAITING.
  if (m.execBlockType == B::REVERSE_LOCK_ALL) {
    m.reelRotateSpeed = 0.0f;
    m.finishBounde = true;
  } else {
    BoundStartSetting(r);
  }
}

// ---- the fireworks wait ----

void ReelMachine::HanabiWaitingMotion(ReelActState& state, float /*dt*/) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  // Moving to EXEC below makes later calls return here, so the fireworks start once per block.
  if (m.phaseType != Phase::START) return;
  sound_.SetReelMoveState(r, false);
  // Five blocks in a row give types 0..4 with a 0.25 s wait: the block two after the first gives
  // 2. Any other block gives type 5 and a 1 s wait.
  if (BlockIn(m.execBlockType, B::HANABI_REVERSE_LOCK_1, 5)) {
    Call(notices_.HanabiPlay, static_cast<int>(m.execBlockType) - static_cast<int>(B::HANABI_REVERSE_LOCK_1), 0.25f);
  } else {
    Call(notices_.HanabiPlay, 5, 1.0f);
  }
  m.phaseType = Phase::EXEC;
}

// ---- the shake ----

void ReelMachine::ShakeMotion(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START:
      m.boundMovePhase = SHAKE_MOVE_PHASE::NORMAL;
      m.boundMoveAngle = 0.0f;
      m.restBoundCount = 0;
      // The angle at the start is the centre of the shake. ShakeMove works out each position from
      // it, so rounding errors do not build up.
      m.boundRestAngle = m.temporaryRotate;
      m.shaking = true;
      sound_.PlayReelSound(r, AUDIO_CLIPS::REELLOCK_1, 1, true);
      ShakeMove(state, dt);
      m.phaseType = Phase::WAITING;
      break;
    case Phase::WAITING:
      ShakeMove(state, dt);
      break;
    case Phase::END:
      // The flag makes this cleanup run once, however many ticks are spent in END. The sound must
      // be stopped on channel 1, where START began its loop.
      if (m.shaking) {
        sound_.StopReelSound(r, 1);
        StopReel(r);
        m.boundMoveAngle = 0.0f;
        m.shaking = false;
      }
      break;
    default:
      break;
  }
}

void ReelMachine::ShakeMove(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  // NORMAL lowers the angle and RIVERS raises it.
  const float speed = m.boundMovePhase == SHAKE_MOVE_PHASE::NORMAL ? SHAKE_SPEED : -SHAKE_SPEED;
  m.boundMoveAngle -= speed * dt;
  // Overshoot is reflected back at the limits, and the direction turns with it. With a limit of 4,
  // -5 becomes -3 and RIVERS. A long tick may need several passes: -13 becomes 5, then 3 and
  // NORMAL. An angle exactly on a limit reflects onto itself, so the cap of 16 is what ends the
  // loop there.
  for (int i = 0; i < 16; ++i) {
    if (m.boundMoveAngle >= SHAKE_HALF_ANGLE) {
      m.boundMoveAngle = 2.0f * SHAKE_HALF_ANGLE - m.boundMoveAngle;
      m.boundMovePhase = SHAKE_MOVE_PHASE::NORMAL;
    } else if (m.boundMoveAngle <= -SHAKE_HALF_ANGLE) {
      m.boundMoveAngle = -2.0f * SHAKE_HALF_ANGLE - m.boundMoveAngle;
      m.boundMovePhase = SHAKE_MOVE_PHASE::RIVERS;
    } else {
      break;
    }
  }
  // The offset is doubled, so the reel swings up to twice SHAKE_HALF_ANGLE to either side of its
  // rest angle.
  m.temporaryRotate = m.boundRestAngle + 2.0f * m.boundMoveAngle;
  ReelObjSetEulerAngle(r, m.temporaryRotate);
  SwitchZgr(r);
}

// ---- the line-up with reel 1 ----

bool ReelMachine::InLineUp(int reelNum) const {
  const B block = reels_[Index(reelNum)].execBlockType;
  // This block lines up the first three reels only; a later reel holding it is left out. The other
  // two blocks take in whichever reel holds them.
  if (block == B::SLOW_SPEED_SIMULTANEOUS_1_2_3_HOSEI) return reelNum >= 0 && reelNum < 3;
  return block == B::ALL_BLACKOUT_HIGH_SPEED_SIMULTANEOUS_HOSEI || block == B::ZENKAITEN_HOSEI;
}

void ReelMachine::HoseiMotion(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  // Reel 1 drives every reel of the line-up.
  if (r != 0) return;
  if (m.phaseType == Phase::START) {
    const B block = m.execBlockType;
    if (block == B::ALL_BLACKOUT_HIGH_SPEED_SIMULTANEOUS_HOSEI) {
      Call(notices_.ShoutouAnimationPlay);
      sound_.BGMVolumeChange(0.0f);
      sound_.PlayGameSound(AUDIO_CLIPS::SHOUTOU, false);
    }
    if (block == B::SLOW_SPEED_SIMULTANEOUS_1_2_3_HOSEI) sound_.PlayGameSound(AUDIO_CLIPS::SLOW_DEF, true);
    if (block == B::ZENKAITEN_HOSEI) {
      sound_.PlayGameSound(AUDIO_CLIPS::ZENKAITEN_START, false);
      sound_.PlayGameSound(AUDIO_CLIPS::SLOW_SP_SLOW, true);
    }
    // Only reels holding the same block as reel 1 join. Reel 1 is among them and goes to EXEC
    // here, so the first step follows in the same tick.
    for (int k = 0; k < REEL_NUM; ++k) {
      if (R(k).execBlockType == block && InLineUp(k)) HoseiStartUpdate(k);
    }
  }
  if (m.phaseType != Phase::EXEC) return;
  // Reel 1 moves before the others, because a reel that finishes its line-up copies reel 1's angle
  // and must get this tick's value.
  ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
  SwitchZgr(0);
  for (int k = 1; k < REEL_NUM; ++k) {
    if (R(k).execBlockType == m.execBlockType && InLineUp(k)) HoseiExecUpdate(k, dt);
  }
}

void ReelMachine::HoseiStartUpdate(int reelNum) {
  ReelMotion& m = R(reelNum);
  m.hoseiTime = 0.0f;
  m.hoseiProgress = 0.0f;
  m.reelRotateSpeed = ParmsOf(R(0).execBlockType).reelSpeedTable[0];
  m.phaseType = Phase::EXEC;
  // The turn to make up is the cell distance to reel 1 plus an extra turn; distanceRot below is
  // the remaining difference in angle.
  m.hoseiRotTgt = static_cast<float>(GetIdxDistanceDesignateReel(reelNum, 0)) * kCellAngle + HOSEI_EXTRA_TURN;
  m.distanceRot = R(0).temporaryRotate - m.temporaryRotate;
}

void ReelMachine::HoseiExecUpdate(int reelNum, float deltaTime) {
  ReelMotion& m = R(reelNum);
  m.temporaryRotate -= m.reelRotateSpeed * deltaTime;
  ReelObjSetEulerAngle(reelNum, m.temporaryRotate);
  SwitchZgr(reelNum);
  // A reel already lined up is in WAITING: it keeps turning at the shared speed but gets no more
  // correction.
  if (m.phaseType != Phase::EXEC) return;
  m.hoseiTime += deltaTime;
  m.hoseiProgress = m.hoseiTime / HOSEI_TIME;
  if (m.hoseiProgress < 1.0f) {
    // The correction grows evenly with time and goes into the drawn angle only; temporaryRotate
    // keeps the plain rotation. With distanceRot 10 and hoseiRotTgt 30, halfway through the reel
    // is drawn 20 * 0.5 = 10 below temporaryRotate.
    const float p = m.hoseiProgress;
    ReelObjSetEulerAngle(reelNum, m.distanceRot * p + m.temporaryRotate - m.hoseiRotTgt * p);
    return;
  }
  // In step with reel 1: the same centre cell and the same angle.
  const int d = GetIdxDistanceDesignateReel(reelNum, 0);
  // The distance is measured again because the reels have turned since the start. Stepping the
  // symbols d cells replaces the correction, which is no longer drawn from here on; a distance of
  // 0 needs no step.
  for (int i = 0; i < d; ++i) zgr_.ZgrDrawUpdate(1, reelNum);
  m.temporaryRotate = R(0).temporaryRotate;
  m.prevAxisAngle = R(0).prevAxisAngle;
  ReelObjSetEulerAngle(reelNum, m.temporaryRotate);
  GetIdxDistance(reelNum);
  m.phaseType = Phase::WAITING;
}

}  // namespace tomira::reels
