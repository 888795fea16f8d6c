// The stop motions: the timed stop, the revival, the slow tease, the skip,
// high-speed stepping, single-cell steps, the approach to them and the hold.
// Every cell a reel crosses inside a tick is tested, so a long tick never
// carries a reel past its stop or pause cell.
#include <cmath>

#include "reels/reel_machine.hpp"

namespace tomira::reels {

namespace {

using B = REEL_ACT_BLOCK;

}  // namespace

// ---- shared ----

void ReelMachine::MarkStopped(int reelNum) {
  // finishMove has to be set before FreespinBnsCountVoice runs, because the count there takes in
  // stopped reels only and must include this one.
  ReelMotion& m = R(reelNum);
  m.finishMove = true;
  m.stopSoundPlayed = true;
  sound_.SetReelMoveState(reelNum, false);
  FreespinBnsCountVoice(reelNum);
}

// Adds points for the centre cell of each stopped reel: 2 for cell 19, 1 for cells 17, 18, 20 and
// 21. Reels still turning add nothing. If two stopped reels show 19 and 18 the count is 3, so the
// voice is BNS_COUNT_1 + 2. This needs the ten voices to have consecutive values in SERIF_TYPE.
void ReelMachine::FreespinBnsCountVoice(int reelNum) {
  if (!plan_.freeSpin) return;
  const auto points = [](int centre) { return centre == 19 ? 2 : (centre >= 17 && centre <= 21 ? 1 : 0); };
  int count = 0;
  for (int r = 0; r < REEL_NUM; ++r) {
    if (reels_[static_cast<std::size_t>(r)].finishMove) count += points(zgr_.GetReelCenterIndexNum(r));
  }
  const int centre = zgr_.GetReelCenterIndexNum(reelNum);
  // The reel that has just stopped must itself show one of the scoring cells. Without that test a
  // reel that adds nothing would repeat the voice for the old count.
  if (centre >= 17 && centre <= 21 && count >= 1 && count <= 10) {
    sound_.PlayVoice(static_cast<SERIF_TYPE>(static_cast<int>(SERIF_TYPE::BNS_COUNT_1) + count - 1));
  }
}

// Clips started here on reel channel 1 are stopped on the same channel by
// PhaseUpdateStopNormalSound, so a block type added to one method needs its partner in the other.
void ReelMachine::PhaseStartPlayNormalSound(int reelNumber) {
  const B block = R(reelNumber).execBlockType;
  if (block == B::NORMAL_STOP_4_5_AFTER_3RKAITEN) sound_.PlayGameSound(AUDIO_CLIPS::REVERSE_HIGH, true);
  if (block == B::HIGH_SPEED_SIMULTANEOUS_STOP) sound_.PlayGameSound(AUDIO_CLIPS::SP_HIGHSPEED, true);
  if (BlockIn(block, B::KOUSOKUAORI_HIGHSPEED_STOP_1, 5)) sound_.PlayReelSound(reelNumber, AUDIO_CLIPS::REVERSE_HIGH, 1, true);
  if (BlockIn(block, B::SAISHIDOU_HIGHSPEED_STOP_1, 5)) sound_.PlayReelSound(reelNumber, AUDIO_CLIPS::SAISHIDOU, 1, true);
  if (block == B::DOUJI_STOP_3__2_4__1_5) {
    sound_.TimeSetSoundPlay(AUDIO_CLIPS::RAINBOW_1, false, 1.0f);
    sound_.TimeSetSoundPlay(AUDIO_CLIPS::RAINBOW_2, false, 1.4f);
    sound_.TimeSetSoundPlay(AUDIO_CLIPS::RAINBOW_3, false, 1.8f);
  }
}

void ReelMachine::PhaseUpdateStopNormalSound(int reelNumber) {
  const B block = R(reelNumber).execBlockType;
  // Reels count from 0, so in the 4_5 block reel 3 leaves the sound running and reel 4 ends it.
  // The two reverse rotation blocks end it at whichever reel stops.
  if ((block == B::NORMAL_STOP_4_5_AFTER_3RKAITEN && reelNumber == 4) || block == B::REVERSE_ROTATE_STOP ||
      block == B::REVERSE_NORMAL_ROTATE_STOP) {
    sound_.StopSound(AUDIO_SOURCES::KOUHAN_YOKOKU_1);
  }
  if (block == B::HIGH_SPEED_SIMULTANEOUS_STOP) {
    sound_.StopSound(AUDIO_SOURCES::KOUHAN_YOKOKU_1);
    sound_.PlayReelSound(reelNumber, AUDIO_CLIPS::DOUJITEISHI, 0, false);
  }
  if (BlockIn(block, B::KOUSOKUAORI_HIGHSPEED_STOP_1, 5) || BlockIn(block, B::SAISHIDOU_HIGHSPEED_STOP_1, 5)) {
    sound_.StopReelSound(reelNumber, 1);
    sound_.PlayReelSound(reelNumber, AUDIO_CLIPS::SP_REEL_STOP, 0, false);
  }
  if (block == B::REVERSE_STOP || block == B::DOUJI_STOP_3__2_4__1_5) {
    sound_.PlayReelSound(reelNumber, AUDIO_CLIPS::SP_REEL_STOP, 0, false);
  }
  if (block == B::SISIMAISTOP_2_4) {
    sound_.StopReelSound(reelNumber, 0);
    sound_.PlayGameSound(AUDIO_CLIPS::SP_REEL_STOP, false);
  }
}

void ReelMachine::ReelStopSound(int reelnum, REEL_STOP_TYPE stopType) {
  // A simultaneous stop makes one sound for the whole machine: it plays on reel 0, and channel 0
  // of the other reels is silenced so that their own stop sounds don't pile up on it.
  if (stopType == REEL_STOP_TYPE::SIMULTANEOUS) {
    sound_.PlayReelSound(0, AUDIO_CLIPS::DOUJITEISHI, 0, false);
    for (int r = 1; r < REEL_NUM; ++r) sound_.StopReelSound(r, 0);
    return;
  }
  AUDIO_CLIPS clip = AUDIO_CLIPS::REEL_STOP_NML;
  const std::size_t r = Index(reelnum);
  // A wild on the reel outranks a bonus. After a skip neither is announced and the reel keeps the
  // normal clip.
  if (!reelActSkipped_) {
    if (plan_.wildCountInReel[r] > 0) {
      clip = AUDIO_CLIPS::REEL_STOP_WILD;
    } else if (plan_.bnsCountInReel[r] > 0) {
      clip = plan_.freeSpin ? AUDIO_CLIPS::REEL_STOP_FREE_BNS : AUDIO_CLIPS::REEL_STOP_BNS;
    }
  }
  sound_.PlayReelSound(reelnum, clip, 0, false);
}

// ---- the timed stop ----

void ReelMachine::NormalStop(ReelActState& state, float dt) {
  // START prepares the reel and already runs the first EXEC step, so the tick that starts the
  // block also turns the reel. Once NormalStopExec has brought the phase to WAITING, later ticks
  // go to ReelStopBound.
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START: {
      m.triggers.StopRotate = false;
      m.triggers.StopReverseNormalRotate = false;
      m.extraRotateCount = 0;
      m.attainTargetIndex = 0;
      Set_ReelSpeed_RotCount(r);
      PhaseStartPlayNormalSound(r);
      // The phase must be EXEC before NormalStopExec is called, since that call may move it on to
      // WAITING in the same tick and a later assignment would undo the stop.
      m.phaseType = Phase::EXEC;
      m.finishBounde = false;
      NormalStopExec(state, dt);
      using K = KOUHAN_REEL_ACT_TABLE_KIND;
      if (notices_.SisimaiHendouPlay) {
        if (kouhanBlockTableType == K::SISIMAI_HENDO_1) notices_.SisimaiHendouPlay(1);
        if (kouhanBlockTableType == K::SISIMAI_HENDO_2) notices_.SisimaiHendouPlay(2);
        if (kouhanBlockTableType == K::SISIMAI_HENDO_3) notices_.SisimaiHendouPlay(3);
      }
      if (BlockIn(m.execBlockType, B::SAISHIDOU_HIGHSPEED_STOP_1, 5)) m.finishMove = false;
      if (m.execBlockType == B::REVERSE_ROTATE_STOP) sound_.TimeSetSoundPlay(AUDIO_CLIPS::REVERSE_ORDER, false, 0.0f);
      break;
    }
    case Phase::EXEC:
      NormalStopExec(state, dt);
      break;
    case Phase::WAITING:
      ReelStopBound(state, dt);
      break;
    default:
      break;
  }
}

void ReelMachine::NormalStopExec(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  // The turn for the tick is added first and then worked off cell by cell. A tick worth three and
  // a half cells runs the loop up to three times, testing for the stop at each cell, and WAITING
  // ends it early.
  ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
  while (std::fabs(m.temporaryRotate) >= kCellAngle && m.phaseType != Phase::WAITING) {
    if (SingleSwitchZgr(r)) StopRandom(r, true);
  }
  // What follows runs once per stop, on the tick that reaches WAITING, because NormalStop no
  // longer calls this method in that phase.
  if (m.phaseType != Phase::WAITING) return;
  MarkStopped(r);
  PhaseUpdateStopNormalSound(r);
  ReelStopSound(r, BlockOf(r).reelStopType);
  // StopRotate was cleared in START, so it reports the stop of this block and not of an earlier
  // one.
  m.triggers.StopRotate = true;
  // In this block reels 1 and 3 also raise a trigger of their own; the other reels raise
  // StopRotate alone.
  if (m.execBlockType == B::REVERSE_NORMAL_ROTATE_STOP && (r == 1 || r == 3)) m.triggers.StopReverseNormalRotate = true;
}

// ---- the revival ----

void ReelMachine::FukkatsuStopMotion(ReelActState& state, float dt) {
  // Same course as NormalStop, but with the speed taken straight from the block and no extra
  // turns. The distance is refreshed first because the reel may have come to rest on another cell
  // since it was last measured.
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START:
      m.triggers.StopFukkatsuMove = false;
      m.extraRotateCount = 0;
      m.attainTargetIndex = 0;
      GetIdxDistance(r);
      m.reelRotateSpeed = BlockSpeed(r);
      m.phaseType = Phase::EXEC;
      m.finishBounde = false;
      FukkatsuStopExec(state, dt);
      break;
    case Phase::EXEC:
      FukkatsuStopExec(state, dt);
      break;
    case Phase::WAITING:
      ReelStopBound(state, dt);
      break;
    default:
      break;
  }
}

void ReelMachine::FukkatsuStopExec(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  // These five block types go from START to WAITING within one call, without turning. The bounce
  // is marked as finished in advance, and StopFukkatsuMove stays false, so the trigger tells a
  // real revival from this one.
  if (BlockIn(m.execBlockType, B::FUKKATSU_GASE_1, 5)) {
    // The revival that does not come: the reel stays on its cell, exactly.
    StopReel(r);
    m.reelRotateSpeed = 0.0f;
    m.restBoundCount = 0;
    m.finishBounde = true;
    m.phaseType = Phase::WAITING;
    MarkStopped(r);
    sound_.StopReelSound(r, 1);
    return;
  }
  ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
  while (std::fabs(m.temporaryRotate) >= kCellAngle && m.phaseType != Phase::WAITING) {
    if (SingleSwitchZgr(r)) StopRandom(r, true);
  }
  if (m.phaseType != Phase::WAITING) return;
  MarkStopped(r);
  sound_.PlayReelSound(r, AUDIO_CLIPS::EXPLOSION_LIGHT, 1, false);
  m.triggers.StopFukkatsuMove = true;
}

// ---- the slow tease and the skip ----

void ReelMachine::SlowAoriStop(ReelActState& state, float dt) {
  switch (R(state.reelNumber).phaseType) {
    case Phase::START:
      SlowAoriStopStart(state, dt);
      break;
    case Phase::EXEC:
      SlowAoriStopExec(state, dt);
      break;
    case Phase::WAITING:
      ReelStopBound(state, dt);
      break;
    default:
      break;
  }
}

void ReelMachine::SlowAoriStopStart(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  // SlowAoriStopExec raises these three together when the reel stops. They are cleared here so
  // that a value left by an earlier block isn't taken for this one.
  m.triggers.FinalStopSlowAori = false;
  m.triggers.ZenkaitenStopRotate = false;
  m.triggers.Reel3RotStopRotate = false;
  GetIdxDistance(r);
  // The block may ask for a least travel in cells. The loop adds whole turns to the distance until
  // it is reached: with 22 cells, a distance of 8 and a limit of 40, it tries 8, 30 and 52 and
  // settles on k = 2. UNSPECIFIED_MOVE means no least travel, so k stays 0. GetIdxDistance must
  // run before this.
  const int limit = BlockOf(r).komaMoveLowerLimit[Index(r)];
  int k = 0;
  if (limit != UNSPECIFIED_MOVE) {
    while (std::abs(m.distanceIdx) + kCells * k < limit) ++k;
  }
  m.extraRotateCount = k;
  // The least travel counts from this block's start.
  m.attainTargetIndex = 0;
  m.reelRotateSpeed = BlockSpeed(r);
  if (BlockIn(m.execBlockType, B::STOP_ROTATE_SLOW_1_AORI, 5)) sound_.PlayReelSound(r, AUDIO_CLIPS::SLOW_DEF, 1, true);
  if (m.execBlockType == B::ZENKAITEN) sound_.PlayGameSound(AUDIO_CLIPS::ZENKAITEN, true);
  m.phaseType = Phase::EXEC;
  m.finishBounde = false;
  SlowAoriStopExec(state, dt);
}

void ReelMachine::SlowAoriStopExec(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  const B block = m.execBlockType;
  // The slow tease and both full-turn blocks come to rest without a bounce; other blocks that pass
  // through here, SKIP_REEL_STOP among them, ask StopRandom for one.
  const bool bounce =
      !BlockIn(block, B::STOP_ROTATE_SLOW_1_AORI, 5) && block != B::ZENKAITEN && block != B::ALL_BLACKOUT_SLOW_ZENKAITEN;
  ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
  while (std::fabs(m.temporaryRotate) >= kCellAngle && m.phaseType != Phase::WAITING) {
    if (SingleSwitchZgr(r)) StopRandom(r, bounce);
  }
  if (m.phaseType != Phase::WAITING) return;
  MarkStopped(r);
  sound_.PlayReelSound(r, AUDIO_CLIPS::SP_REEL_STOP, 0, false);
  sound_.StopSound(AUDIO_SOURCES::KOUHAN_YOKOKU_2);
  if (BlockIn(block, B::STOP_ROTATE_SLOW_1_AORI, 5)) sound_.StopReelSound(r, 1);
  if (block == B::ZENKAITEN) {
    sound_.StopSound(AUDIO_SOURCES::KOUHAN_YOKOKU_1);
    sound_.StopSound(AUDIO_SOURCES::KOUHAN_YOKOKU_2);
  }
  // SkipCleanUp silences channels 0 to 3 of the reel, including the clip just started on channel
  // 0. ReelStopSound must therefore come after it, or the stop would not be heard.
  if (block == B::SKIP_REEL_STOP) {
    SkipCleanUp(r);
    ReelStopSound(r, BlockOf(r).reelStopType);
  }
  m.triggers.Reel3RotStopRotate = true;
  m.triggers.FinalStopSlowAori = true;
  m.triggers.ZenkaitenStopRotate = true;
}

// Brings the background music back to full volume and ends the shared notice sounds, then the four
// channels of this reel alone. Other reels keep their channels until their own skip.
void ReelMachine::SkipCleanUp(int reelNum) {
  sound_.BGMVolumeChange(1.0f);
  sound_.StopSound(AUDIO_SOURCES::KOUHAN_YOKOKU_1);
  sound_.StopSound(AUDIO_SOURCES::KOUHAN_YOKOKU_2);
  sound_.StopSound(AUDIO_SOURCES::ZENHANKOUHAN_YOKOKU);
  sound_.StopSound(AUDIO_SOURCES::ZENHAN_YOKOKU);
  for (int ch = 0; ch < 4; ++ch) sound_.StopReelSound(reelNum, ch);
}

// A reel resting on its target is settled within this one call; any other reel takes the slow
// tease's path through START and EXEC with the skip block's speed and limits.
void ReelMachine::SkipStop(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START:
      if (AtRestOnTarget(r)) {
        // Already on its cell: settle it where it is instead of sending it
        // round again, and count it as stopped.
        StopReel(r);
        m.restBoundCount = 0;
        m.boundMoveAngle = 0.0f;
        m.shaking = false;
        m.finishBounde = true;
        m.reelRotateSpeed = 0.0f;
        m.phaseType = Phase::WAITING;
        // Read before finishMove is overwritten. A reel that had already been counted as stopped
        // must not play its stop sound or the bonus count voice a second time.
        const bool neverStopped = !m.finishMove;
        m.finishMove = true;
        SkipCleanUp(r);
        if (neverStopped) {
          MarkStopped(r);
          ReelStopSound(r, BlockOf(r).reelStopType);
        }
        // SlowAoriStopExec doesn't run for a reel settled here, so the trigger that it would raise
        // is raised by hand.
        m.triggers.FinalStopSlowAori = true;
        break;
      }
      SlowAoriStopStart(state, dt);
      break;
    case Phase::EXEC:
      SlowAoriStopExec(state, dt);
      break;
    case Phase::WAITING:
      ReelStopBound(state, dt);
      break;
    default:
      break;
  }
}

// ---- high-speed stepping ----

void ReelMachine::HighSpeedRotateKomaMove(ReelActState& state, float dt) {
  // The reel runs to a first pause cell, then pauses again and again, moving its stop cell back by
  // one each time until that is the target. If the pattern's difference is 3 and the target is
  // cell 2, the pause cells are 5, 4, 3 and 2.
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START: {
      m.triggers.InitStopHighSpeedKomaOkuri = false;
      m.triggers.FinalStopHighSpeedKomaOkuri = false;
      m.reelPause = false;
      m.StartHighSpeedKomaOkuri = false;
      m.HighSpeedKomaStopCount = 0;
      m.attainTargetIndex = 0;
      m.NextStopIdxAttainCount = 0;
      GetIdxDistance(r);
      // The block types run in groups of four, one for each pattern, so an offset of 6 gives
      // pattern 2. The second modulo keeps the index in 0 to 3 even for a negative offset: -1
      // gives 3.
      const int offset = static_cast<int>(m.execBlockType) - static_cast<int>(B::HIGHSPEED_ROTATE_KOMA_OKURI_1_HAZURE_1);
      m.HighSpeedKomaPattern = ((offset % 4) + 4) % 4;
      m.NextStopIdx = wrap22(SetWatchTargetIdx(r) + PATTERN_DIFF_IDX[static_cast<std::size_t>(m.HighSpeedKomaPattern)]);
      m.extraRotateCount = 0;
      m.reelRotateSpeed = BlockSpeed(r);
      m.phaseType = Phase::EXEC;
      HighSpeedKomaExec(state, dt);
      break;
    }
    case Phase::EXEC:
      HighSpeedKomaExec(state, dt);
      break;
    case Phase::WAITING:
      ReelStopBound(state, dt);
      break;
    default:
      break;
  }
}

void ReelMachine::HighSpeedKomaExec(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  const std::size_t pattern = static_cast<std::size_t>(m.HighSpeedKomaPattern);
  const int target = SetWatchTargetIdx(r);
  float moveTime = dt;
  // The bounce plays during the pause. When the pause ends inside a tick, the rest of the tick is
  // used for turning: 0.25 s left and a tick of 0.30 s give 0.05 s of movement.
  if (m.reelPause) {
    sound_.SetReelMoveState(r, false);
    ReelStopBound(state, dt);
    m.waitCounter -= dt;
    if (m.waitCounter >= 0.0f) return;
    // The pause is over: leave it with the time left in this tick.
    moveTime = -m.waitCounter;
    m.reelPause = false;
    m.waitCounter = 0.0f;
    m.StartHighSpeedKomaOkuri = true;
    // Once the stop cell is the target it stays there, and further rounds come back to the same
    // cell.
    if (m.NextStopIdx != target) m.NextStopIdx = wrap22(m.NextStopIdx - 1);
    // Sets how many times the reel must pass the cell it is leaving before NextStopIdx may hold
    // it. The stop count picks the entry, and from the third round on entry 2 is reused.
    m.NextStopIdxAttainCount = PATTERN_ATTAIN_COUNT[pattern][static_cast<std::size_t>(std::min(m.HighSpeedKomaStopCount, 2))];
    m.attainBaseIdx = zgr_.GetReelCenterIndexNum(r);
    StopReel(r);
    m.restBoundCount = 0;
    m.boundMoveAngle = 0.0f;
    // A block without a speed would leave the reel standing after its pause, so 900 takes its
    // place.
    m.reelRotateSpeed = BlockSpeed(r) != 0.0f ? BlockSpeed(r) : 900.0f;
  }
  sound_.SetReelMoveState(r, true);
  ReelRotateUpdate(state, moveTime, REEL_ROT_STATE::ROTATE);
  while (std::fabs(m.temporaryRotate) >= kCellAngle && !m.reelPause) {
    SingleSwitchZgr(r);
    const int centre = zgr_.GetReelCenterIndexNum(r);
    // The first pause is reached on plain arrival, with no passes to count. It lasts 0.7 s and
    // isn't added to HighSpeedKomaStopCount.
    if (!m.StartHighSpeedKomaOkuri) {
      if (centre == m.NextStopIdx) {
        sound_.PlayReelSound(r, AUDIO_CLIPS::TOMIRA_DRUM_DEF, 0, false);
        StopReel(r);
        m.reelPause = true;
        m.waitCounter = 0.7f;
        BoundStartSetting(r);
        m.triggers.InitStopHighSpeedKomaOkuri = true;
      }
      continue;
    }
    // Counting down comes before the stop test. When the stop cell is also the cell being left, a
    // count of 1 then stops the reel after one turn and not two.
    if (centre == m.attainBaseIdx) m.NextStopIdxAttainCount -= 1;
    if (centre == m.NextStopIdx && m.NextStopIdxAttainCount < 1) {
      StopReel(r);
      m.reelPause = true;
      m.waitCounter = 0.5f;
      BoundStartSetting(r);
      sound_.SetReelMoveState(r, false);
      static constexpr AUDIO_CLIPS kKoma[] = {AUDIO_CLIPS::KOMA_2_A, AUDIO_CLIPS::KOMA_2_B, AUDIO_CLIPS::KOMA_2_C,
                                              AUDIO_CLIPS::KOMA_2_D};
      if (m.HighSpeedKomaStopCount >= 0 && m.HighSpeedKomaStopCount < 4) {
        sound_.PlayReelSound(r, kKoma[m.HighSpeedKomaStopCount], 0, false);
      }
      m.HighSpeedKomaStopCount += 1;
      // Both conditions are needed: enough pauses made and the reel on its target. A reel that has
      // its number of pauses but is still short of the target goes on pausing cell by cell.
      if (m.HighSpeedKomaStopCount >= HighSpeedKomaStopLimit[pattern] && m.NextStopIdx == target) {
        StopRandom(r, true);
        BoundStartSetting(r);
        m.phaseType = Phase::WAITING;
        m.triggers.FinalStopHighSpeedKomaOkuri = true;
      }
    }
  }
  if (m.phaseType != Phase::WAITING) return;
  MarkStopped(r);
  sound_.PlayReelSound(r, AUDIO_CLIPS::SP_REEL_STOP, 0, false);
  sound_.StopReelSound(r, 1);
}

// ---- single-cell steps and their approach ----

void ReelMachine::KomaMotion(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START: {
      m.triggers.StartKomaOkuri = false;
      m.triggers.KomaOkuri = false;
      m.KomaokuriActive = false;
      // A pause of zero length: the first call to KomaMotionExec brings waitCounter to -dt, which
      // ends the pause and gives the whole tick to movement.
      m.reelPause = true;
      m.waitCounter = 0.0f;
      m.KomaStopCount = 0;
      m.attainTargetIndex = 0;
      const int limit = BlockOf(r).komaMoveLowerLimit[Index(r)];
      // Adds one turn at most, unlike the loop in SlowAoriStopStart. The distance isn't refreshed
      // here, so distanceIdx must still be right from the motion before, such as KomaHoseiMotion.
      m.extraRotateCount = limit != UNSPECIFIED_MOVE && std::abs(m.distanceIdx) < limit ? 1 : 0;
      m.reelRotateSpeed = BlockSpeed(r);
      m.phaseType = Phase::EXEC;
      KomaMotionExec(state, dt);
      break;
    }
    case Phase::EXEC:
      KomaMotionExec(state, dt);
      break;
    default:
      break;
  }
}

void ReelMachine::KomaMotionExec(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  float moveTime = 0.0f;
  if (m.reelPause) {
    sound_.SetReelMoveState(r, false);
    m.waitCounter -= dt;
    if (m.waitCounter >= 0.0f) return;
    moveTime = -m.waitCounter;
    m.reelRotateSpeed = BlockSpeed(r);
    m.reelPause = false;
    m.waitCounter = 0.0f;
  } else {
    moveTime = dt;
  }
  sound_.SetReelMoveState(r, true);
  // Between pauses the drum runs at twice the block speed.
  const float speed = 2.0f * m.reelRotateSpeed;
  m.temporaryRotate -= speed * moveTime;
  float overshoot = 0.0f;
  // The turn is cut back to one cell, so a tick can't step two. The excess becomes time: 3 degrees
  // too far at 300 degrees a second is 0.01 s, which is taken off the next pause, and the rhythm
  // holds at any tick length. The speed test also guards the division.
  if (std::fabs(m.temporaryRotate) >= kCellAngle && speed != 0.0f) {
    overshoot = std::fabs((std::fabs(m.temporaryRotate) - kCellAngle) / speed);
    m.temporaryRotate = std::copysign(kCellAngle, m.temporaryRotate);
  }
  ReelObjSetEulerAngle(r, m.temporaryRotate);
  if (!SingleSwitchZgr(r)) return;
  StopReel(r);
  m.reelPause = true;
  m.waitCounter = KOMA_WAIT_TIME - overshoot;
  // StartKomaOkuri reports the first step of the block only; KomaokuriActive keeps later steps
  // from raising it again.
  if (!m.KomaokuriActive) {
    m.triggers.StartKomaOkuri = true;
    m.KomaokuriActive = true;
  }
  static constexpr AUDIO_CLIPS kKoma[] = {AUDIO_CLIPS::KOMA_1_A, AUDIO_CLIPS::KOMA_1_B, AUDIO_CLIPS::KOMA_1_C,
                                          AUDIO_CLIPS::KOMA_1_D};
  if (m.KomaStopCount >= 0 && m.KomaStopCount < 4) sound_.PlayReelSound(r, kKoma[m.KomaStopCount], 0, false);
  m.KomaStopCount += 1;
  // Asked after each step. Until it brings the phase to WAITING the reel just pauses and steps
  // again.
  StopRandom(r, false);
  if (m.phaseType != Phase::WAITING) return;
  MarkStopped(r);
  sound_.PlayReelSound(r, AUDIO_CLIPS::SP_REEL_STOP, 0, false);
  m.triggers.KomaOkuri = true;
}

// Turns the reel to the cell five before its target and halts it there for the single-cell steps.
// The halt is not a stop: MarkStopped isn't called, so the reel isn't counted, and WAITING does
// nothing here.
void ReelMachine::KomaHoseiMotion(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  switch (m.phaseType) {
    case Phase::START:
      GetIdxDistance(r);
      m.KomaHoseiAttainCount = 0;
      m.reelRotateSpeed = BlockSpeed(r);
      m.extraRotateCount = 0;
      m.phaseType = Phase::EXEC;
      KomaHoseiExec(state, dt);
      break;
    case Phase::EXEC:
      KomaHoseiExec(state, dt);
      break;
    default:
      break;
  }
}

void ReelMachine::KomaHoseiExec(ReelActState& state, float dt) {
  const int r = state.reelNumber;
  ReelMotion& m = R(r);
  ReelRotateUpdate(state, dt, REEL_ROT_STATE::ROTATE);
  while (std::fabs(m.temporaryRotate) >= kCellAngle) {
    SingleSwitchZgr(r);
    if (m.distanceIdx == 5 && m.KomaHoseiAttainCount >= 0) {
      sound_.StopReelSound(r, 1);
      m.phaseType = Phase::WAITING;
      // Freeze on the cell five before the target, never a cell further.
      if (std::fabs(m.temporaryRotate) >= kCellAngle) StopReel(r);
      sound_.PlayReelSound(r, AUDIO_CLIPS::TOMIRA_DRUM_DEF, 0, false);
      sound_.SetReelMoveState(r, false);
      return;
    }
  }
}

// ---- the hold ----

void ReelMachine::StopMotion(ReelActState& state, float /*dt*/) {
  ReelMotion& m = R(state.reelNumber);
  // The hold does no turning and no stop bookkeeping; it just ends a motion that was about to
  // start or under way. Other phases are left alone.
  if (m.phaseType == Phase::START || m.phaseType == Phase::EXEC) m.phaseType = Phase::WAITING;
}

}  // namespace tomira::reels
