// The block machine: the script of a spin, block starts and ends, the
// per-tick completion check, the per-reel step, the skip and the landing
// guard.
#include "reels/reel_machine.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.hpp"

namespace tomira::reels {

namespace {

using B = REEL_ACT_BLOCK;

// Gives a block's zero-based offset from the first of its family. It works only while the enum
// keeps a family's members consecutive and in reel order, because CompletionOf turns the offset
// straight into a reel bit.
int Nth(B block, B first) { return static_cast<int>(block) - static_cast<int>(first); }

// Runs a notice only when it is set, so a screen that has no such effect may leave it empty.
template <typename F, typename... A>
void Call(const F& f, A... args) {
  if (f) f(args...);
}

// Tests an enum value as a table index: MAX is exclusive and negatives fail. SetEnshutuTable needs
// this before it casts a kind from the plan to size_t, where a negative would become a huge index.
template <typename E>
bool InRange(E v) {
  return static_cast<int>(v) >= 0 && static_cast<int>(v) < static_cast<int>(E::MAX);
}

// How a block ends: by reel phases (a mask of reels, with or without the
// settle test), by time, or at once.
struct Completion {
  enum Kind { Reels, Wait, ForceDefault, ForceHighlight, AtOnce } kind = Reels;
  unsigned mask = 0x1f;
  // When set, a reel must also have finished its bounce; otherwise reaching the WAITING phase is
  // enough. Mask and settle are read only for the Reels kind.
  bool settle = true;
};

constexpr unsigned Bit(int reel) { return 1u << reel; }

// Maps a script block to its ending rule. Bit 0 of a mask is the first reel, so 0x1b (binary
// 11011) waits for the first, second, fourth and fifth. Reels outside the mask may still be moving
// when the script goes on.
Completion CompletionOf(B b) {
  using C = Completion;
  if (b == B::NONE) return {C::AtOnce};
  if (b == B::SLOW_SPEED_SIMULTANEOUS_1_2_3_HOSEI) return {C::Reels, Bit(1) | Bit(2), false};
  // 0x1e leaves out bit 0, so the first reel is not waited for.
  if (b == B::ALL_BLACKOUT_HIGH_SPEED_SIMULTANEOUS_HOSEI || b == B::ZENKAITEN_HOSEI) return {C::Reels, 0x1e, false};
  if (b == B::SLOW_SPEED_SIMULTANEOUS_1_2_3_STOP) return {C::Reels, 0x07, false};
  for (B first : {B::SHAKE_MOTION_1, B::STOP_1, B::KOMA_MOTION_1, B::KOMA_START_1, B::STOP_ROTATE_SLOW_1_AORI,
                  B::FUKKATSU_GASE_1}) {
    // The offset in the family picks the one reel to wait for: the third block has offset 2,
    // giving mask 0x04, the third reel.
    if (BlockIn(b, first, 5)) return {C::Reels, Bit(Nth(b, first)), false};
  }
  if (b == B::SHAKE_MOTION_ALL || BlockIn(b, B::SHAKE_MOTION_TYPE_1, 3) || b == B::STOP_ALL || b == B::KOMA_MOTION_ALL ||
      BlockIn(b, B::REVERSE_LOCK_ALL, 3) || b == B::SMOOTH_WAVESTART_ALL || b == B::START_ROTATE_NORMAL_ALL ||
      b == B::REVERSE_NORMAL_ROTATE_START || b == B::ZENKAITEN || b == B::ALL_BLACKOUT_SLOW_ZENKAITEN) {
    return {C::Reels, 0x1f, false};
  }
  if (BlockIn(b, B::ZENZENHANENSHUTU_NONE, 1) || BlockIn(b, B::WAIT_07SEC, 8) || BlockIn(b, B::HANABI_REVERSE_LOCK_1, 6)) {
    return {C::Wait};
  }
  if (b == B::FORCE_CHANGE_DEFAULT_ANIMATION) return {C::ForceDefault};
  if (b == B::FORCE_CHANGE_HIGHLIGHT_LINE) return {C::ForceHighlight};
  if (BlockIn(b, B::HIGHSPEED_ROTATE_KOMA_OKURI_1_HAZURE_1, 20)) {
    // Four consecutive blocks belong to each reel, hence the division: offset 13 / 4 = 3, so the
    // fourth reel is awaited.
    return {C::Reels, Bit(Nth(b, B::HIGHSPEED_ROTATE_KOMA_OKURI_1_HAZURE_1) / 4), true};
  }
  if (b == B::NORMAL_STOP_1) return {C::Reels, Bit(0), true};
  for (B first : {B::FUKKATSU_STOP_ROTATE_NORMAL_1, B::FUKKATSU_STOP_ROTATE_REVERSE_1, B::STOP_ROTATE_NORMAL_1_1000,
                  B::KOUSOKUAORI_HIGHSPEED_STOP_1, B::SAISHIDOU_HIGHSPEED_STOP_1}) {
    if (BlockIn(b, first, 5)) return {C::Reels, Bit(Nth(b, first)), true};
  }
  if (b == B::NORMAL_STOP_5_AFTER_KOUSOKUKOMA) return {C::Reels, Bit(4), true};
  if (b == B::NORMAL_STOP_1_2) return {C::Reels, 0x03, true};
  if (b == B::NORMAL_STOP_1_2_3) return {C::Reels, 0x07, true};
  if (b == B::NORMAL_STOP_1_2_4_5) return {C::Reels, 0x1b, true};
  if (b == B::NORMAL_STOP_1_2_3_5) return {C::Reels, 0x17, true};
  if (b == B::NORMAL_STOP_1_2_3_4) return {C::Reels, 0x0f, true};
  if (b == B::SISIMAISTOP_1_3_5) return {C::Reels, 0x15, true};
  if (b == B::SISIMAISTOP_2_4) return {C::Reels, 0x0a, true};
  if (b == B::NORMAL_STOP_4_5_AFTER_3RKAITEN || b == B::NORMAL_STOP_4_5_AFTER_KOUSOKUKOMA) {
    return {C::Reels, 0x18, true};
  }
  // Any block not matched above waits for all five reels to stop and settle. SKIP_REEL_STOP relies
  // on this, and a newly added block gets the same rule unless it is listed.
  return {C::Reels, 0x1f, true};
}

// Gives the game seconds a waiting block lasts. Only blocks whose completion kind is Wait count
// the value down; a Wait block without a case here gets 0 and so ends at its first check. The
// slow-stop family and the blocks returning `previous` leave the interval as it was.
float RestIntervalOf(B b, float previous) {
  switch (b) {
    case B::WAIT_07SEC: return 0.7f;
    case B::WAIT_05SEC: return 0.5f;
    case B::WAIT_04SEC: return 0.4f;
    case B::SP_SP_SHORT_TIME_WAIT: return 0.15f;
    case B::SP_SHORT_TIME_WAIT: return 1.0f;
    case B::SHORT_TIME_WAIT: return 2.0f;
    case B::MIDDLE_TIME_WAIT: return 4.0f;
    case B::LONG_TIME_WAIT: return 8.0f;
    case B::HANABI_REVERSE_LOCK_1: return 1.5f;
    case B::HANABI_REVERSE_LOCK_2: return 2.0f;
    case B::HANABI_REVERSE_LOCK_3: return 2.5f;
    case B::HANABI_REVERSE_LOCK_4: return 3.0f;
    case B::HANABI_REVERSE_LOCK_5: return 6.0f;
    case B::HANABI_REVERSE_LOCK_ALL: return 6.0f;
    case B::ZENKAITEN:
    case B::ALL_BLACKOUT_SLOW_ZENKAITEN:
    case B::FREEDOM_AORI:
      return previous;
    default:
      return BlockIn(b, B::STOP_ROTATE_SLOW_1_AORI, 5) ? previous : 0.0f;
  }
}

}  // namespace

// The names are indexed by enum value, so their order must follow the enum; a value outside the
// table yields "?".
const char* ToString(BLOCK_EXEC_PHASE_TYPE v) {
  static constexpr const char* kNames[] = {"NONE", "START", "EXEC", "WAITING", "END"};
  const int i = static_cast<int>(v);
  return i >= 0 && i < 5 ? kNames[i] : "?";
}

// The sound object is held by reference and must outlive the machine. The drum is started here as
// well, so its mapping exists before a scene calls Start.
ReelMachine::ReelMachine(ReelSound& sound, ReelDrum drum) : sound_(sound), zgr_(drum) { zgr_.Start(); }

void ReelMachine::Start(const std::array<int, REEL_NUM>& savedStops) {
  zgr_.Start();
  for (int r = 0; r < REEL_NUM; ++r) {
    reels_[static_cast<std::size_t>(r)] = ReelMotion{};
    // Saved cells are wrapped onto the strip, so an out-of-range save still shows a valid cell.
    zgr_.SetCenteIdx(r, wrap22(savedStops[static_cast<std::size_t>(r)]));
  }
}

// Looks up the reel's own block, not the script's current one. The two differ when a later script
// block leaves this reel's motion running.
const REEL_ACT_PARMS& ReelMachine::BlockOf(int r) const { return ParmsOf(reels_[Index(r)].execBlockType); }

float ReelMachine::BlockSpeed(int r) const { return BlockOf(r).reelSpeedTable[Index(r)]; }

STOP_SCENARIO ReelMachine::GetStopScenario(int reelNum) const { return BlockOf(reelNum).stopScenarioTable; }

// Reads the script flag, not the reels. At the script's end the reels are still in phase END until
// their next step, which is why Idle also checks the phases.
bool ReelMachine::StoppedAllReels() const { return !scriptRunning_; }

bool ReelMachine::Idle() const {
  if (!StoppedAllReels()) return false;
  return std::all_of(reels_.begin(), reels_.end(), [](const ReelMotion& m) { return m.phaseType == Phase::NONE; });
}

bool ReelMachine::Done(int r) const { return reels_[Index(r)].phaseType == Phase::WAITING; }

bool ReelMachine::Settled(int r) const { return reels_[Index(r)].finishBounde; }

// ---- the spin start ----

bool ReelMachine::StartRotate(const SpinPlan& plan) { return Begin(plan, nullptr); }

bool ReelMachine::StartScript(const SpinPlan& plan, const std::vector<PLAY_REEL_BLOCK>& script) {
  // An empty script must be refused because BlockStartSetting reads entry 0 without a check.
  return !script.empty() && Begin(plan, &script);
}

bool ReelMachine::Begin(const SpinPlan& plan, const std::vector<PLAY_REEL_BLOCK>* script) {
  if (!Idle()) return false;
  plan_ = plan;
  for (int r = 0; r < REEL_NUM; ++r) {
    // Works on the machine's own copy of the plan, so a wrapped stop cell becomes the target that
    // the landing guard later compares against.
    int& stop = plan_.reelStopPos[static_cast<std::size_t>(r)];
    if (stop < 0 || stop >= kCells) {
      platform::Log("ReelMachine: stop cell " + std::to_string(stop) + " of reel " + std::to_string(r + 1) +
                    " is off the strip; wrapped");
      stop = wrap22(stop);
    }
  }
  landing_ = LandingReport{};
  guardRunning_ = false;
  scriptSeconds_ = 0.0;
  playedBlocks_.clear();
  sound_.BGMVolumeChange(1.0f);
  sound_.PlayGameSound(AUDIO_CLIPS::START_ROTATE, false);
  SetEnshutuTable();
  // A given script replaces the table just built from the plan, while the kind fields set by
  // SetEnshutuTable stay as the plan chose them.
  if (script != nullptr) REEL_ACT_TABLE_ = *script;
  for (ReelMotion& m : reels_) {
    // Clearing finishMove makes the landing guard demand that each reel really completes a stop in
    // this spin; a reel already resting on its target would otherwise pass without having moved.
    m.finishMove = false;
    m.restBoundCount = 0;
    m.finishBounde = true;
    m.shaking = false;
    m.stopSoundPlayed = false;
    // Must come before BlockStartSetting: a reel the first block does not overwrite then holds
    // NONE instead of a block from the last spin.
    m.execBlockType = B::NONE;
  }
  blockIndex_ = 0;
  scriptRunning_ = true;
  BlockStartSetting();
  reelStopType = REEL_STOP_TYPE::NORMAL;
  for (int r = 0; r < REEL_NUM; ++r) {
    ReelMotion& m = R(r);
    // Puts every reel in phase START, including those the first block did not overwrite, so none
    // is left in NONE, where ReelStep would ignore it.
    BlockActInitialize(r);
    m.targetIdx = plan_.reelStopPos[static_cast<std::size_t>(r)];
    m.extraRotateCount = 0;
    m.attainTargetIndex = 0;
    m.reelRotateSpeed = 0.0f;
    // Comes last because the target cell and the rotation counters must already be those of the
    // new spin.
    GetIdxDistance(r);
  }
  reelActSkipped_ = false;
  return true;
}

void ReelMachine::SetEnshutuTable() {
  REEL_ACT_TABLE_.clear();
  if (plan_.quickSpin) {
    // A quick spin is a single direct stop. Since its block is SKIP_REEL_STOP, ReelActSkip ignores
    // the player's skip during it.
    REEL_ACT_TABLE_.push_back({B::SKIP_REEL_STOP, ANIMATION_EVENT_LIST::NONE_ANIMATION});
    return;
  }
  using ZZ = ZENZENHAN_REEL_ACT_TABLE_KIND;
  using ZK = ZENHANKOUHAN_REEL_ACT_TABLE_KIND;
  using ZH = ZENHAN_REEL_ACT_TABLE_KIND;
  using KH = KOUHAN_REEL_ACT_TABLE_KIND;
  zenzenhanBlockTableType = plan_.zenzenhan;
  zenhanBlockTableType = plan_.zenhan;
  kouhanBlockTableType = plan_.kouhan;
  zenhankouhanBlockTableType = plan_.zenhankouhan;
  if (!InRange(zenzenhanBlockTableType)) {
    platform::Log("ReelMachine: reel-start kind " + std::to_string(static_cast<int>(zenzenhanBlockTableType)) +
                  " is out of range; playing none");
    zenzenhanBlockTableType = ZZ::NONE;
  }
  if (!InRange(zenhankouhanBlockTableType)) {
    platform::Log("ReelMachine: combined kind " + std::to_string(static_cast<int>(zenhankouhanBlockTableType)) +
                  " is out of range; playing the two halves");
    zenhankouhanBlockTableType = ZK::NONE;
  }
  const auto append = [this](const ActTable& piece) {
    REEL_ACT_TABLE_.insert(REEL_ACT_TABLE_.end(), piece.begin(), piece.end());
  };
  append(ZENZENHAN_REEL_ACT_TBL()[static_cast<std::size_t>(zenzenhanBlockTableType)]);
  // A combined kind takes the place of both halves, so the half kinds are neither checked nor used
  // when one is set.
  if (zenhankouhanBlockTableType != ZK::NONE) {
    append(ZENHANKOUHAN_REEL_ACT_TBL()[static_cast<std::size_t>(zenhankouhanBlockTableType)]);
    return;
  }
  // Unlike the two kinds above, NONE is not accepted for a half: it would leave the spin without a
  // start or a stop, so a plain one is put in.
  if (!InRange(zenhanBlockTableType) || zenhanBlockTableType == ZH::NONE) {
    platform::Log("ReelMachine: first-half kind " + std::to_string(static_cast<int>(zenhanBlockTableType)) +
                  " has no script; playing the plain start");
    zenhanBlockTableType = ZH::NONE_ACT;
  }
  if (!InRange(kouhanBlockTableType) || kouhanBlockTableType == KH::NONE) {
    platform::Log("ReelMachine: second-half kind " + std::to_string(static_cast<int>(kouhanBlockTableType)) +
                  " has no script; playing the plain stop");
    kouhanBlockTableType = KH::NORMAL_STOP;
  }
  append(ZENHAN_REEL_ACT_TBL()[static_cast<std::size_t>(zenhanBlockTableType)]);
  append(KOUHAN_REEL_ACT_TBL()[static_cast<std::size_t>(kouhanBlockTableType)]);
}

// ---- blocks ----

void ReelMachine::BlockStartSetting() {
  const B block = REEL_ACT_TABLE_[static_cast<std::size_t>(blockIndex_)].rab;
  overallExecBlockType_ = block;
  playedBlocks_.push_back(block);
  const REEL_ACT_PARMS& parms = ParmsOf(block);
  for (int r = 0; r < REEL_NUM; ++r) {
    // Reels not marked OVERWRITE keep their block, phase and counters, so one motion can run on
    // across several script blocks.
    if (parms.reelActSwitchTable[static_cast<std::size_t>(r)] != REEL_ACT_SWITCH_TYPE::OVERWRITE) continue;
    R(r).execBlockType = block;
    BlockActInitialize(r);
  }
  // The old interval is passed in because some blocks keep it rather than set their own.
  RestInterval = RestIntervalOf(block, RestInterval);
}

void ReelMachine::BlockActInitialize(int reelNum) {
  ReelMotion& m = R(reelNum);
  // Phase START makes the reel's motion begin afresh at its next step, with both block timers at
  // zero.
  m.phaseType = Phase::START;
  m.inBlockAnimationTimeCounter = 0.0f;
  m.triggerCheckBlockAnimationTimeCounter = 0.0f;
  // A reel taken from a shake or a bounce starts its new motion from its
  // cell, not from the swing's offset.
  if (m.shaking) {
    StopReel(reelNum);
    m.boundMoveAngle = 0.0f;
    m.shaking = false;
  }
  if (m.restBoundCount > 0) {
    // Cuts a bounce short at its rest angle. Setting finishBounde matters as much as the angle: a
    // block that waits for settling would otherwise never see this reel as settled.
    m.temporaryRotate = m.boundRestAngle;
    ReelObjSetEulerAngle(reelNum, m.temporaryRotate);
    m.restBoundCount = 0;
    m.boundMoveAngle = 0.0f;
    m.finishBounde = true;
  }
}

void ReelMachine::BlockShift() {
  // Runs before the next block is installed, while each reel still holds the block that has just
  // finished.
  for (int r = 0; r < REEL_NUM; ++r) PhaseBlockFinishedLampUpdate(r);
  if (static_cast<std::size_t>(blockIndex_) + 1 >= REEL_ACT_TABLE_.size()) {
    // When the guard refuses, it has already replaced the table with one skip stop, so the script
    // simply keeps running and comes back here once that block completes.
    if (GuardLanding()) EndScript();
    return;
  }
  blockIndex_ += 1;
  BlockStartSetting();
}

// Every reel must rest on the pay lottery's cell, exactly, before the
// script may end; a reel that does not is stopped with the skip stop first.
bool ReelMachine::GuardLanding() {
  std::array<bool, REEL_NUM> off{};
  bool anyOff = false;
  for (int r = 0; r < REEL_NUM; ++r) {
    const ReelMotion& m = reels_[static_cast<std::size_t>(r)];
    // The angle is compared with exactly zero, so a stop motion must set it to 0 and not merely
    // come close.
    off[static_cast<std::size_t>(r)] = zgr_.GetReelCenterIndexNum(r) != m.targetIdx || m.temporaryRotate != 0.0f ||
                                       m.restBoundCount > 0 || m.shaking || !m.finishMove;
    anyOff = anyOff || off[static_cast<std::size_t>(r)];
  }
  if (!anyOff) return true;
  // Second pass: the reels are set in place directly and true is returned, so the guard can delay
  // the script's end only once.
  if (guardRunning_) {
    // The skip stop itself did not land it: put the reel on its cell.
    for (int r = 0; r < REEL_NUM; ++r) {
      if (!off[static_cast<std::size_t>(r)]) continue;
      ReelMotion& m = R(r);
      platform::Log("ReelMachine: reel " + std::to_string(r + 1) + " still off its cell; placed on it");
      while (zgr_.GetReelCenterIndexNum(r) != m.targetIdx) zgr_.ZgrDrawUpdate(1, r);
      StopReel(r);
      m.restBoundCount = 0;
      m.boundMoveAngle = 0.0f;
      m.shaking = false;
      m.finishBounde = true;
      m.finishMove = true;
      m.reelRotateSpeed = 0.0f;
    }
    return true;
  }
  guardRunning_ = true;
  // The skip block is installed by hand instead of through BlockStartSetting, so that reels
  // already on their cell are not restarted.
  REEL_ACT_TABLE_.assign(1, {B::SKIP_REEL_STOP, ANIMATION_EVENT_LIST::NONE_ANIMATION});
  blockIndex_ = 0;
  overallExecBlockType_ = B::SKIP_REEL_STOP;
  playedBlocks_.push_back(B::SKIP_REEL_STOP);
  for (int r = 0; r < REEL_NUM; ++r) {
    ReelMotion& m = R(r);
    if (off[static_cast<std::size_t>(r)]) {
      platform::Log("ReelMachine: reel " + std::to_string(r + 1) + " ended its script on cell " +
                    std::to_string(zgr_.GetReelCenterIndexNum(r)) + " (angle " + std::to_string(m.temporaryRotate) +
                    ") instead of " + std::to_string(m.targetIdx) + "; stopping it with the skip stop");
      m.execBlockType = B::SKIP_REEL_STOP;
      BlockActInitialize(r);
      landing_.guardStops += 1;
      landing_.allLanded = false;
    } else {
      // The skip block waits for all five reels; marking a landed reel WAITING lets it count as
      // done without moving.
      m.phaseType = Phase::WAITING;
    }
  }
  return false;
}

void ReelMachine::EndScript() {
  // END is a passing state: ReelStep turns it into NONE, and only then does Idle allow a new spin.
  for (ReelMotion& m : reels_) m.phaseType = Phase::END;
  kouhanBlockTableType = KOUHAN_REEL_ACT_TABLE_KIND::NONE;
  zenhanBlockTableType = ZENHAN_REEL_ACT_TABLE_KIND::NONE;
  blockIndex_ = 0;
  overallExecBlockType_ = B::NONE;
  scriptRunning_ = false;
}

// Moves the script on by at most one block per tick, so even blocks that end at once take a tick
// each.
void ReelMachine::CompletionCheck(float dt) {
  const Completion c = CompletionOf(overallExecBlockType_);
  switch (c.kind) {
    case Completion::AtOnce:
      platform::Log("ReelMachine: a script block with no motion ends at once");
      BlockShift();
      return;
    case Completion::Wait:
      // The countdown is in game time: a 0.5 s wait takes about 30 ticks at time scale 1 and about
      // 15 at scale 2. Time overrun in the last tick is not carried into the next block.
      if (RestInterval > 0.0f) RestInterval -= dt;
      if (RestInterval <= 0.0f) BlockShift();
      return;
    case Completion::ForceDefault:
      if (lamps_ != nullptr) lamps_->ForceChangeDefaultAnimation();
      BlockShift();
      return;
    case Completion::ForceHighlight:
      if (lamps_ != nullptr) lamps_->ForceChangeHighlightLine();
      BlockShift();
      return;
    case Completion::Reels:
      break;
  }
  for (int r = 0; r < REEL_NUM; ++r) {
    if ((c.mask & Bit(r)) == 0) continue;
    // One unfinished reel in the mask holds the block; it is tested again next tick.
    if (!Done(r) || (c.settle && !Settled(r))) return;
  }
  if (overallExecBlockType_ == B::ALL_BLACKOUT_SLOW_ZENKAITEN) {
    sound_.StopSound(AUDIO_SOURCES::ZENHANKOUHAN_YOKOKU);
    sound_.BGMVolumeChange(1.0f);
  }
  BlockShift();
}

// ---- the per-reel step ----

void ReelMachine::ReelStep(int reelNum, float dt) {
  ReelMotion& m = R(reelNum);
  if (m.phaseType == Phase::NONE) return;
  ReelActState state{reelNum, 0, false, GetStopScenario(reelNum)};
  // This member is shared by all reels and rewritten before each one's motion runs, so it is valid
  // only for the reel being stepped.
  reelStopType = BlockOf(reelNum).reelStopType;
  // Kept from before the motion runs, since the motion may change the phase; the lamp updates
  // below depend on the phase the step began in.
  const Phase before = m.phaseType;
  const B b = m.execBlockType;
  if (BlockIn(b, B::SLOW_SPEED_SIMULTANEOUS_1_2_3_HOSEI, 2) || b == B::ZENKAITEN_HOSEI) {
    HoseiMotion(state, dt);
  } else if (b == B::SLOW_SPEED_SIMULTANEOUS_1_2_3_STOP || b == B::SLOW_SPEED_SIMULTANEOUS_STOP ||
             BlockIn(b, B::STOP_ROTATE_SLOW_1_AORI, 5) || b == B::ZENKAITEN || b == B::ALL_BLACKOUT_SLOW_ZENKAITEN ||
             b == B::FREEDOM_AORI) {
    SlowAoriStop(state, dt);
  } else if (BlockIn(b, B::SHAKE_MOTION_1, 9)) {
    ShakeMotion(state, dt);
  } else if (BlockIn(b, B::STOP_1, 6)) {
    StopMotion(state, dt);
  } else if (BlockIn(b, B::KOMA_MOTION_1, 5) || b == B::KOMA_MOTION_ALL) {
    KomaMotion(state, dt);
  } else if (BlockIn(b, B::KOMA_START_1, 5)) {
    KomaHoseiMotion(state, dt);
  } else if (BlockIn(b, B::HIGHSPEED_ROTATE_KOMA_OKURI_1_HAZURE_1, 20)) {
    HighSpeedRotateKomaMove(state, dt);
  } else if (BlockIn(b, B::HANABI_REVERSE_LOCK_1, 6)) {
    HanabiWaitingMotion(state, dt);
  } else if (BlockIn(b, B::REVERSE_LOCK_ALL, 3)) {
    ReverseLockMotion(state, dt);
  } else if (b == B::SMOOTH_WAVESTART_ALL) {
    SmoothWaveStartRotate(state, dt);
  } else if (b == B::START_ROTATE_NORMAL_ALL || b == B::REVERSE_NORMAL_ROTATE_START) {
    StartNormalRotate(state, dt);
  } else if (BlockIn(b, B::FUKKATSU_GASE_1, 15)) {
    FukkatsuStopMotion(state, dt);
  } else if (b == B::SKIP_REEL_STOP) {
    SkipStop(state, dt);
  } else if (b != B::NONE && BlockIn(b, B::NORMAL_STOP, static_cast<int>(B::SISIMAISTOP_2_4))) {
    // The range's length is the numeric value of SISIMAISTOP_2_4, so renumbering the enum changes
    // which blocks arrive here. Branches above take their blocks first.
    NormalStop(state, dt);
  }
  if (before == Phase::START) {
    PhaseExecWaitLampUpdate(reelNum, dt);
    PhaseStartLampUpdate(reelNum);
  } else if (before == Phase::EXEC || before == Phase::WAITING) {
    PhaseExecWaitLampUpdate(reelNum, dt);
  }
  if (m.phaseType == Phase::END) {
    // Releases the reel after the script's end; from the next tick ReelStep returns at once for
    // it.
    m.phaseType = Phase::NONE;
    m.execBlockType = B::NONE;
  }
  // The sink hears only of changes, not of every tick.
  if (m.isMoving != state.isMoving && lamps_ != nullptr) lamps_->ReelBlur(reelNum, state.isMoving);
  m.isMoving = state.isMoving;
}

// ---- skip ----

void ReelMachine::ReelActSkip() {
  // The last test covers both a quick spin and the landing guard's own stop, which are already
  // direct stops.
  if (StoppedAllReels() || reelActSkipped_ || overallExecBlockType_ == B::SKIP_REEL_STOP) return;
  platform::Log("***Skip In***");
  for (int r = 0; r < REEL_NUM; ++r) {
    // Every reel is taken over, whatever the switch table of its block says. The target cells stay
    // untouched, so a skip changes how the reels stop, not where.
    R(r).execBlockType = B::SKIP_REEL_STOP;
    BlockActInitialize(r);
    AnimTriggerReset(r);
  }
  REEL_ACT_TABLE_.assign(1, {B::SKIP_REEL_STOP, ANIMATION_EVENT_LIST::NONE_ANIMATION});
  blockIndex_ = 0;
  Call(notices_.SkipHanabi);
  Call(notices_.DeactivateShishimai);
  Call(notices_.InvisibleCutIn);
  Call(notices_.StopMikoshi);
  Call(notices_.ShoutouStop);
  Call(notices_.SisimaiHendouStop);
  // Every loop and staging sound the skipped acts started ends here.
  sound_.BGMVolumeChange(1.0f);
  for (AUDIO_SOURCES s : {AUDIO_SOURCES::ZENHAN_YOKOKU, AUDIO_SOURCES::KOUHAN_YOKOKU_1, AUDIO_SOURCES::KOUHAN_YOKOKU_2,
                          AUDIO_SOURCES::ZENHANKOUHAN_YOKOKU}) {
    sound_.StopSound(s);
  }
  for (int r = 0; r < REEL_NUM; ++r) {
    for (int ch = 0; ch < 4; ++ch) sound_.StopReelSound(r, ch);
  }
  if (lamps_ != nullptr) lamps_->Skip();
  // From here CompletionCheck waits for all five reels to settle; a pause that was being counted
  // down is dropped.
  overallExecBlockType_ = B::SKIP_REEL_STOP;
  playedBlocks_.push_back(B::SKIP_REEL_STOP);
  reelActSkipped_ = true;
}

// ---- time ----

void ReelMachine::Update(float realDeltaSeconds, float timeScale) {
  // Written as a negated comparison so that NaN is rejected too, along with zero and negative
  // times; it would otherwise stay in the accumulator.
  if (!(realDeltaSeconds > 0.0f)) return;
  accumulator_ += static_cast<double>(realDeltaSeconds);
  const double tick = static_cast<double>(kTickSeconds);
  int ticks = 0;
  while (accumulator_ >= tick && ticks < kMaxTicksPerFrame) {
    // The time scale changes the length of a tick, not the number of ticks. A 0.04 s frame from an
    // empty accumulator runs two ticks and leaves about 0.0067 s, an Alpha of 0.4.
    Tick(timeScale * kTickSeconds);
    accumulator_ -= tick;
    ++ticks;
  }
  // A stall longer than the cap is dropped rather than replayed.
  if (accumulator_ >= tick) accumulator_ = std::fmod(accumulator_, tick);
}

float ReelMachine::Alpha() const { return static_cast<float>(accumulator_ / static_cast<double>(kTickSeconds)); }

void ReelMachine::Tick(float gameDt) {
  // Saved before anything moves, so DrawnAngle can blend from the last tick's angle.
  for (ReelMotion& m : reels_) m.prevAxisAngle = m.axisAngle;
  if (scriptRunning_) {
    // Checked before the reels step, so a block started here already moves its reels in this same
    // tick.
    CompletionCheck(gameDt);
    scriptSeconds_ += static_cast<double>(gameDt);
  }
  for (int r = 0; r < REEL_NUM; ++r) ReelStep(r, gameDt);
  if (tickObserver_) tickObserver_(*this);
}

float ReelMachine::DrawnAngle(int r, float alpha) const {
  const ReelMotion& m = reels_[Index(r)];
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  // Linear blend between two ticks: from 10 to 16 degrees with alpha 0.4 gives 12.4. The clamp
  // keeps the drawing from running past the computed angle.
  return m.prevAxisAngle + (m.axisAngle - m.prevAxisAngle) * a;
}

}  // namespace tomira::reels
