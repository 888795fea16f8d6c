// Small value types the reel machine and its collaborators share.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "outcome/machine.hpp"
#include "outcome/reel_act_kinds.hpp"
#include "reels/animation_event_type.hpp"
#include "reels/reel_act_parms.hpp"

namespace tomira::reels {

enum class BLOCK_EXEC_PHASE_TYPE : int { NONE = 0, START = 1, EXEC = 2, WAITING = 3, END = 4, MAX };

enum class REEL_ROT_STATE : int { STOP, SLOW, ROTATE, BOUND, KOMA, SHAKE, MAX };

enum class SHAKE_MOVE_PHASE : int { NORMAL = 0, RIVERS = 1 };

const char* ToString(BLOCK_EXEC_PHASE_TYPE v);

// One reel's step: made fresh for every step.
struct ReelActState {
  int reelNumber = 0;
  int moveType = 0;
  bool isMoving = false;
  STOP_SCENARIO stopScenario = STOP_SCENARIO::LAST_STOP;
};

// Everything the reel machine needs to know about one spin; the lotteries
// decide all of it before the reels move.
struct SpinPlan {
  std::array<int, REEL_NUM> reelStopPos{};  // the pay lottery's stop cells
  std::array<int, REEL_NUM> kariStopIdx{};  // provisional stop cells of the staging
  ZENZENHAN_REEL_ACT_TABLE_KIND zenzenhan = ZENZENHAN_REEL_ACT_TABLE_KIND::NONE;
  ZENHAN_REEL_ACT_TABLE_KIND zenhan = ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT;
  KOUHAN_REEL_ACT_TABLE_KIND kouhan = KOUHAN_REEL_ACT_TABLE_KIND::NORMAL_STOP;
  ZENHANKOUHAN_REEL_ACT_TABLE_KIND zenhankouhan = ZENHANKOUHAN_REEL_ACT_TABLE_KIND::NONE;
  // The first-half notice the start motion plays (derived from the staging).
  ZENHAN_REEL_ACT_TABLE_KIND zenhanNotice = ZENHAN_REEL_ACT_TABLE_KIND::NONE_ACT;
  std::array<int, REEL_NUM> wildCountInReel{};
  std::array<int, REEL_NUM> bnsCountInReel{};
  bool freeSpin = false;
  bool quickSpin = false;
  bool paid = false;  // the spin pays anything
  // Per paying line, the symbol it pays for on each reel (-1 none).
  std::vector<std::array<int, REEL_NUM>> lineSymbols;
};

// The notice animations the motions start and a skip cuts. Each is looked
// up when the scene starts; an empty one is skipped.
struct ReelNotices {
  std::function<void(int type, float waitSeconds)> HanabiPlay;
  std::function<void()> SkipHanabi;
  std::function<void(int n)> CutInPlay;
  std::function<void()> InvisibleCutIn;
  std::function<void(int pattern)> PlayTomiraAnim;  // 1..5
  std::function<void()> PlayPatternSensu;
  std::function<void()> PlayPatternTaiko;
  std::function<void()> PlayPatternFreeSpin;
  std::function<void()> StopMikoshi;
  std::function<void()> SisimaiMove;
  std::function<void()> DeactivateShishimai;
  std::function<void()> ShoutouAnimationPlay;
  std::function<void()> ShoutouStop;
  std::function<void(int pattern)> SisimaiHendouPlay;  // 1..3
  std::function<void()> SisimaiHendouStop;
};

// Where the lamp events of a script land (the symbol lamps), and the
// symbol-side work the block machine asks for.
class ReelLampSink {
 public:
  virtual ~ReelLampSink() = default;
  virtual void ExecLightingAnimation(int reel, ANIMATION_EVENT_TYPE event) = 0;
  // After every exec/wait lamp update of a reel: redraw a stopped reel's
  // window and bonus lights.
  virtual void AfterLampUpdate(int /*reel*/) {}
  virtual void ForceChangeDefaultAnimation() {}
  virtual void ForceChangeHighlightLine() {}
  // A skip: fades and one-shots end, lamps to their default; stopped reels
  // keep their window lights.
  virtual void Skip() {}
  virtual void ReelBlur(int /*reel*/, bool /*blurred*/) {}
};

}  // namespace tomira::reels
