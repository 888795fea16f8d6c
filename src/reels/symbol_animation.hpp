// ReelZgrAnimationManager: every reel cell is a flip-book of its symbol in
// one of ten picture kinds, sharp or blurred, in the normal-game or the
// free-spin set; beside each reel sit four lamp objects. Engine-free: it
// keeps which frame each cell shows and each lamp's clip, and advances the
// flip-books per tick of game time. The drum view draws from it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "outcome/machine.hpp"
#include "reels/reel_drum.hpp"

namespace tomira::reels {

enum class ANIMATION_KIND : int {
  NONE = 0,
  HIGHLIGHT = 1,
  BLACK = 2,
  SOFT_FLASH = 3,
  FLASH = 4,
  RAINBOW = 5,
  HIGHLIGHT_UPPER = 6,
  HIGHLIGHT_BOTTOM = 7,
  RAINBOW_UPPER = 8,
  RAINBOW_BOTTO = 9,
  MAX = 10,
};

enum class REEL_GAWA_TYPE : int { FULL = 0, UP = 1, CENTER = 2, UNDER = 3, MAX = 4 };

inline constexpr int kModes = 2;
inline constexpr int kBlurs = 2;
inline constexpr int kSymbols = static_cast<int>(SYMBOL_TYPE::MAX);
inline constexpr int kKinds = static_cast<int>(ANIMATION_KIND::MAX);

// The picture folder of a mode (0 normal, 1 free spins), blur (1 moving),
// symbol and kind: the game's picture data, named by rule.
std::string AnimationImageDir(int mode, int blur, int symbol, int kind);
extern const std::array<const char*, kSymbols> AnimationImageDirNameHead;
// "AnimationTextures/<head>/<folder>" and its frames "<path>/<folder>_0000", ...
std::string AnimationFolderPath(int mode, int blur, int symbol, int kind);
std::string AnimationFrameName(const std::string& folderPath, const std::string& folder, int frame);

struct Rgba {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// One reel cell's flip-book.
struct ZgrCell {
  int kind = 0;                    // _CurrentAnimationIdx
  int frame = 0;                   // CurrentAnimationKomaCount
  float changeKomaSeconds = 0.1f;  // seconds per frame
  float komaDeltaTime = 0.0f;      // time since the last frame change
  bool isOneshot = false;
  float lifeSpan = -1.0f;
  int nextKind = 0;
  int shownMode = 0;  // the set the frame counter belongs to
  int shownBlur = 0;
};

struct GawaLamp {
  bool visible = false;
  int clip = 0;  // "GawaAnimationType"
  float speed = 1.0f;
};

class ReelZgrAnimationManager {
 public:
  static constexpr float CHANGE_KOMA_SECOND = 0.1f;
  static constexpr float kFadeSeconds = 0.5f;
  using FrameCounter = std::function<int(const std::string& folderPath, const std::string& folder)>;

  // countFrames says how many frames a folder has (0 when none are found).
  explicit ReelZgrAnimationManager(FrameCounter countFrames);

  // Loading: every folder's frames; the 110 cells at their normal picture.
  void AnimInitialize();
  void SetGameMode(SPIN_STATE state);
  int nowGameModeIdx() const { return mode_; }

  // Per tick of game time: flip-book frames, one-shot lives and fades.
  void Update(float dt);

  // ---- lamps ----
  void ReelGawaActivate(int reelNum, REEL_GAWA_TYPE type, int animationClip, float animationSpeed);
  void AllReelGawaActivate(REEL_GAWA_TYPE type, int animationClip, float animationSpeed);
  void ReelGawaDeactivate(int reelNum, REEL_GAWA_TYPE type);
  void AllReelGawaDeactivate(REEL_GAWA_TYPE type);
  void ReelGawaAnimInitialize();
  const GawaLamp& Lamp(int reelNum, REEL_GAWA_TYPE type) const;

  // ---- pictures ----
  void DoAnimationDesignatedIndex(int reelNum, int idx, ANIMATION_KIND animationType, float lifespan = -1.0f,
                                  ANIMATION_KIND nextAnimationIdx = ANIMATION_KIND::NONE,
                                  float waitFrameTime = CHANGE_KOMA_SECOND);
  void StopAnimationDesignatedIndex(int reelNum, int idx);
  void DoAnimationDesignatedReel(int reelNum, ANIMATION_KIND animationType, float lifespan = -1.0f,
                                 ANIMATION_KIND nextAnimationIdx = ANIMATION_KIND::NONE,
                                 float waitFrameTime = CHANGE_KOMA_SECOND);
  void StopAnimationDesignatedReel(int reelNum);
  void DoAnimationDesignatedReelSymbol(int reelNum, SYMBOL_TYPE symbol, ANIMATION_KIND animationType,
                                       float lifespan = -1.0f, ANIMATION_KIND nextAnimationIdx = ANIMATION_KIND::NONE,
                                       float waitFrameTime = CHANGE_KOMA_SECOND);
  void StopAnimationDesignatedReelZgrKind(int reelNum, SYMBOL_TYPE symbol);
  void DoAnimationDesignatedZgrKind(SYMBOL_TYPE symbol, ANIMATION_KIND animationType, float lifespan = -1.0f,
                                    ANIMATION_KIND nextAnimationIdx = ANIMATION_KIND::NONE,
                                    float waitFrameTime = CHANGE_KOMA_SECOND);
  void StopAnimationDesignatedZgrKind(SYMBOL_TYPE symbol);
  void AllZgrBlackOut();
  void AllZgrReturnNormalState();
  void FadeZgrAnimation(int reelNum);
  void ForceStopFadeAnimation();
  void FinishedOneShotAnimation(int reelNum, int zgrBaseNum);
  void ForceFinishedOneShotAnimation();
  void AnimationWaitTimeReset();
  void reelBlurJudge(int reelNum, bool rotate);
  // The cell nearest to tgtIdx (tgtIdx, +1, -1, +2, -2, ...) showing tgtZgr;
  // nothing when the strip has none.
  std::optional<int> GetZgrIdxNearTargetIdx(int reelNum, int tgtIdx, SYMBOL_TYPE tgtZgr) const;
  void StopAllAnimation();
  bool KomaIsInAnimation(int reelNum, int komaIdx) const;
  bool OneShotAnimationPlay(int reelNum, int idx) const;
  void SetAnimZgrKind(SYMBOL_TYPE zgrKind);

  // ---- what the drum view draws ----
  const ZgrCell& Cell(int reelNum, int idx) const;
  // The frame picture a cell shows now ("" when its folder has no frames).
  const std::string& CellFrameName(int reelNum, int idx) const;
  Rgba zgrMaterialColor(int reelNum) const { return color_[Reel(reelNum)]; }
  bool BluredReel(int reelNum) const { return blurred_[Reel(reelNum)]; }
  int FrameCount(int mode, int blur, int symbol, int kind) const;

 private:
  static std::size_t Reel(int r) { return static_cast<std::size_t>(r >= 0 && r < REEL_NUM ? r : 0); }
  static std::size_t CellIndex(int r, int i) { return Reel(r) * kCells + static_cast<std::size_t>(wrap22(i)); }
  static int SymbolAt(int reelNum, int idx);
  static std::size_t Folder(int mode, int blur, int symbol, int kind);
  int ValidKind(int reelNum, int idx, int kind) const;
  void AdvanceCell(int reelNum, int idx, float dt);

  FrameCounter countFrames_;
  std::vector<std::vector<std::string>> frameNames_;  // per folder
  std::array<ZgrCell, REEL_NUM * kCells> cells_{};
  std::array<std::array<GawaLamp, 4>, REEL_NUM> lamps_{};
  std::array<bool, REEL_NUM> blurred_{};
  std::array<Rgba, REEL_NUM> color_{};
  std::array<float, REEL_NUM> fadeTime_{};
  std::array<bool, REEL_NUM> fadeCalled_{};
  std::array<bool, kSymbols> AnimationSymbol_{};
  int mode_ = 0;
};

}  // namespace tomira::reels
