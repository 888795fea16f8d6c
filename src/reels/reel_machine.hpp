// ReelMachine: the five reels' motion, the act script of a spin and the block
// machine that plays it. Engine-free and deterministic: it runs on a fixed
// tick of 1/60 s of real time, each tick advancing game time by the time
// scale / 60, so what happens does not depend on the display rate. Inside a
// tick every cell a reel crosses is tested, so no stop, pause or target cell
// is ever jumped over at any speed.
//
// The slot screen's component drives it with Update(realDt, timeScale);
// tests and tools may call Tick(gameDt) directly.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "reels/act_tables.hpp"
#include "reels/reel_drum.hpp"
#include "reels/reel_machine_types.hpp"
#include "reels/reel_sound.hpp"

namespace tomira::reels {

struct AnimTriggers {
  bool StopRotate = false;
  bool StopReverseNormalRotate = false;
  bool StopFukkatsuMove = false;
  bool FinalStopSlowAori = false;
  bool ZenkaitenStopRotate = false;
  bool Reel3RotStopRotate = false;
  bool InitStopHighSpeedKomaOkuri = false;
  bool FinalStopHighSpeedKomaOkuri = false;
  bool StartKomaOkuri = false;
  bool KomaOkuri = false;
};

// One reel's motion state.
struct ReelMotion {
  float temporaryRotate = 0.0f;  // degrees within the current cell
  float reelRotateSpeed = 0.0f;  // degrees/s, positive turns forward
  bool replaceZgr = false;
  int targetIdx = 0;
  int distanceIdx = 22;
  int extraRotateCount = 0;
  int attainTargetIndex = 0;
  bool finishMove = false;
  bool finishBounde = true;
  int restBoundCount = 0;
  float boundMoveAngle = 0.0f;
  float boundRestAngle = 0.0f;  // where the bounce returns to
  // pauses and stepping
  bool reelPause = false;
  float waitCounter = 0.0f;
  int KomaStopCount = 0;
  bool KomaokuriActive = false;
  int KomaHoseiAttainCount = 0;
  bool StartHighSpeedKomaOkuri = false;
  int HighSpeedKomaStopCount = 0;
  int NextStopIdx = 0;
  int NextStopIdxAttainCount = 0;
  int HighSpeedKomaPattern = 0;
  int attainBaseIdx = 0;
  // start motions
  float waveMoveStartInterval = 0.0f;
  int SmoothWaveAccelStartKomaCount = 0;
  bool watchSmoothWaveRotatePermitte = false;
  int SwitchKomaCount = 0;
  bool watchRotatePermitte = false;
  SHAKE_MOVE_PHASE boundMovePhase = SHAKE_MOVE_PHASE::NORMAL;
  bool shaking = false;
  float hoseiTime = 0.0f;
  float hoseiProgress = 0.0f;
  float hoseiRotTgt = 0.0f;
  float distanceRot = 0.0f;
  // block machine
  REEL_ACT_BLOCK execBlockType = REEL_ACT_BLOCK::NONE;
  BLOCK_EXEC_PHASE_TYPE phaseType = BLOCK_EXEC_PHASE_TYPE::NONE;
  AnimTriggers triggers;
  float inBlockAnimationTimeCounter = 0.0f;
  float triggerCheckBlockAnimationTimeCounter = 0.0f;
  bool stopSoundPlayed = false;  // this spin's stop sound has played
  // drawing
  float axisAngle = 0.0f;       // the angle the drum is drawn at
  float prevAxisAngle = 0.0f;   // at the previous tick, in this tick's mapping
  bool isMoving = false;        // drawn blurred
};

// What the landing guard found at the end of a script.
struct LandingReport {
  bool allLanded = true;
  int guardStops = 0;  // reels it had to stop with the skip stop
};

class ReelMachine {
 public:
  static constexpr float kTickSeconds = 1.0f / 60.0f;
  static constexpr int kMaxTicksPerFrame = 20;
  static constexpr float NORMAL_SPEED = 350.0f;
  static constexpr float boundSpeed = 400.0f;
  static constexpr int boundCountMax = 10;
  static constexpr float boundAmplitude = 4.0f;
  static constexpr float KOMA_WAIT_TIME = 0.4f;
  static constexpr float WAVE_MOVE_START_INTERVAL = 0.175f;
  static constexpr float SMOOTH_WAVE_SPEED = -261.0f;
  static constexpr float SmoothWaveAcceleration = 1400.0f;
  static constexpr float SHAKE_SPEED = 37.5f;
  static constexpr float SHAKE_HALF_ANGLE = 1.5f;
  static constexpr float SHAKE_ANGLE = 3.0f;
  static constexpr float HOSEI_TIME = 3.0f;
  static constexpr float HOSEI_EXTRA_TURN = 360.0f;
  static constexpr std::array<int, 4> PATTERN_DIFF_IDX{1, 2, 3, 3};
  static constexpr std::array<int, 4> HighSpeedKomaStopLimit{2, 3, 3, 3};
  static constexpr std::array<std::array<int, 3>, 4> PATTERN_ATTAIN_COUNT{{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 2}}};

  explicit ReelMachine(ReelSound& sound, ReelDrum drum = ReelDrum{});

  void SetNotices(ReelNotices notices) { notices_ = std::move(notices); }
  void SetLampSink(ReelLampSink* sink) { lamps_ = sink; }
  // Called after every tick (tools and tests watch the reels with it).
  void SetTickObserver(std::function<void(const ReelMachine&)> observer) { tickObserver_ = std::move(observer); }

  // The scene start: builds the mapping and shows each reel's saved cell.
  void Start(const std::array<int, REEL_NUM>& savedStops);

  // Starts a spin's script. Refused (false) while a script runs or a reel
  // still steps.
  bool StartRotate(const SpinPlan& plan);
  // The same with a given script in place of the act tables' (designer
  // tools and tests). An empty script is refused.
  bool StartScript(const SpinPlan& plan, const std::vector<PLAY_REEL_BLOCK>& script);
  // The player's skip: the rest of the script becomes the direct stop.
  // Ignored when no script runs, after a first skip, or during a quick spin.
  void ReelActSkip();

  // Runs the ticks that have come due (at most 20 per frame).
  void Update(float realDeltaSeconds, float timeScale);
  // One tick of game time: the completion check, then every reel's step.
  void Tick(float gameDt);

  bool StoppedAllReels() const;  // no script runs
  bool Idle() const;             // no script runs and no reel steps
  bool reelActSkipped() const { return reelActSkipped_; }

  // ---- read-only views (drawing, lamps, tools, tests) ----
  const ReelDrum& Drum() const { return zgr_; }
  const ReelMotion& Reel(int r) const { return reels_[Index(r)]; }
  int CenterIdx(int r) const { return zgr_.GetReelCenterIndexNum(r); }
  REEL_ACT_BLOCK overallExecBlockType() const { return overallExecBlockType_; }
  const std::vector<PLAY_REEL_BLOCK>& Script() const { return REEL_ACT_TABLE_; }
  int blockIndex() const { return blockIndex_; }
  const SpinPlan& Plan() const { return plan_; }
  STOP_SCENARIO GetStopScenario(int reelNum) const;
  // The drum angle to draw between two ticks (alpha of the way to the next).
  float DrawnAngle(int r, float alpha) const;
  float Alpha() const;
  const LandingReport& Landing() const { return landing_; }
  // Game seconds since the script began.
  double ScriptSeconds() const { return scriptSeconds_; }
  // Every script block started so far this spin, in order.
  const std::vector<REEL_ACT_BLOCK>& PlayedBlocks() const { return playedBlocks_; }

 private:
  using Phase = BLOCK_EXEC_PHASE_TYPE;
  static std::size_t Index(int r) { return static_cast<std::size_t>(r >= 0 && r < REEL_NUM ? r : 0); }
  ReelMotion& R(int r) { return reels_[Index(r)]; }
  const REEL_ACT_PARMS& BlockOf(int r) const;
  float BlockSpeed(int r) const;

  // ---- script and block machine (reel_machine.cpp) ----
  bool Begin(const SpinPlan& plan, const std::vector<PLAY_REEL_BLOCK>* script);
  void SetEnshutuTable();
  void BlockStartSetting();
  void BlockActInitialize(int reelNum);
  void BlockShift();
  void EndScript();
  bool GuardLanding();
  void CompletionCheck(float dt);
  void ReelStep(int reelNum, float dt);
  bool Done(int r) const;
  bool Settled(int r) const;

  // ---- reel arithmetic (reel_arithmetic.cpp) ----
  void ReelObjSetEulerAngle(int reelNum, float rotate);
  void ReelObjRotate(ReelActState& state, float frameRotate, REEL_ROT_STATE rrt);
  void ReelRotateUpdate(ReelActState& state, float time, REEL_ROT_STATE rrt);
  bool SingleSwitchZgr(int reelNum);
  int SwitchZgr(int reelNum);
  void StopReel(int reelNum);
  int SetWatchTargetIdx(int reelNum) const;
  void GetIdxDistance(int reelNum);
  int GetIdxDistanceDesignateReel(int reelNum, int tgtReel) const;
  void GetNearestIdx(int reelNum, int moveIdx, int& upperIdx, int& bottomIdx) const;
  void Set_ReelSpeed_RotCount(int reelNum);
  void StopRandom(int reelNum, bool useBound);
  void BoundStartSetting(int reelNum);
  void ReelStopBound(ReelActState& state, float dt);
  bool AtRestOnTarget(int reelNum) const;

  // ---- stop motions (stop_motions.cpp) ----
  void NormalStop(ReelActState& state, float dt);
  void NormalStopExec(ReelActState& state, float dt);
  void FukkatsuStopMotion(ReelActState& state, float dt);
  void FukkatsuStopExec(ReelActState& state, float dt);
  void SlowAoriStop(ReelActState& state, float dt);
  void SlowAoriStopStart(ReelActState& state, float dt);
  void SlowAoriStopExec(ReelActState& state, float dt);
  void SkipStop(ReelActState& state, float dt);
  void SkipCleanUp(int reelNum);
  void HighSpeedRotateKomaMove(ReelActState& state, float dt);
  void HighSpeedKomaExec(ReelActState& state, float dt);
  void KomaMotion(ReelActState& state, float dt);
  void KomaMotionExec(ReelActState& state, float dt);
  void KomaHoseiMotion(ReelActState& state, float dt);
  void KomaHoseiExec(ReelActState& state, float dt);
  void StopMotion(ReelActState& state, float dt);
  void PhaseStartPlayNormalSound(int reelNumber);
  void PhaseUpdateStopNormalSound(int reelNumber);
  void ReelStopSound(int reelnum, REEL_STOP_TYPE stopType);
  void FreespinBnsCountVoice(int reelNum);
  void MarkStopped(int reelNum);

  // ---- start and move motions (start_motions.cpp) ----
  void StartNormalRotate(ReelActState& state, float dt);
  void StartNoneReelProduct();
  void StartNormalSoundPlay();
  void SmoothWaveStartRotate(ReelActState& state, float dt);
  void SmoothWaveExec(ReelActState& state, float dt);
  void ReverseLockMotion(ReelActState& state, float dt);
  void ReverseLockExec(ReelActState& state, float dt);
  void HanabiWaitingMotion(ReelActState& state, float dt);
  void ShakeMotion(ReelActState& state, float dt);
  void ShakeMove(ReelActState& state, float dt);
  void HoseiMotion(ReelActState& state, float dt);
  void HoseiStartUpdate(int reelNum);
  void HoseiExecUpdate(int reelNum, float deltaTime);
  bool InLineUp(int reelNum) const;

  // ---- lamp event firing (lamp_firing.cpp) ----
  void PhaseStartLampUpdate(int reelNumber);
  void PhaseExecWaitLampUpdate(int reelNumber, float dt);
  void PhaseBlockFinishedLampUpdate(int reelNumber);
  void AnimTriggerReset(int reelNum);
  bool TriggerSet(int reelNum, float code) const;
  void Fire(int reelNum, ANIMATION_EVENT_TYPE event);

  ReelSound& sound_;
  ReelNotices notices_;
  ReelLampSink* lamps_ = nullptr;
  ReelDrum zgr_;
  std::array<ReelMotion, REEL_NUM> reels_{};
  SpinPlan plan_;

  std::vector<PLAY_REEL_BLOCK> REEL_ACT_TABLE_;
  int blockIndex_ = 0;
  REEL_ACT_BLOCK overallExecBlockType_ = REEL_ACT_BLOCK::NONE;
  float RestInterval = 900.0f;
  REEL_STOP_TYPE reelStopType = REEL_STOP_TYPE::NORMAL;
  ZENZENHAN_REEL_ACT_TABLE_KIND zenzenhanBlockTableType = ZENZENHAN_REEL_ACT_TABLE_KIND::NONE;
  ZENHAN_REEL_ACT_TABLE_KIND zenhanBlockTableType = ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT;
  KOUHAN_REEL_ACT_TABLE_KIND kouhanBlockTableType = KOUHAN_REEL_ACT_TABLE_KIND::NORMAL_STOP;
  ZENHANKOUHAN_REEL_ACT_TABLE_KIND zenhankouhanBlockTableType = ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NONE;
  bool reelActSkipped_ = false;
  // A script runs (its block may itself be NONE).
  bool scriptRunning_ = false;
  bool guardRunning_ = false;
  LandingReport landing_;
  double accumulator_ = 0.0;
  double scriptSeconds_ = 0.0;
  std::vector<REEL_ACT_BLOCK> playedBlocks_;
  std::function<void(const ReelMachine&)> tickObserver_;
};

}  // namespace tomira::reels
