// ReelLamps: what the script's lamp events do. Each event's pattern is a few
// calls on the symbol animation manager; the window routines light the cells
// a stopped reel shows; the emphasis dims the background and the reel frame.
#pragma once

#include <array>

#include "reels/animation_pattern.hpp"
#include "reels/reel_machine.hpp"
#include "reels/symbol_animation.hpp"

namespace tomira::reels {

enum class REEL_EMPHASISE_TYPE : int { NONE, BACK, BACK_WAKU, MAX };

// A grey level fading linearly to a target.
struct GreyFade {
  float value = 1.0f;
  float from = 1.0f;
  float to = 1.0f;
  float seconds = 0.0f;
  float elapsed = 0.0f;
  bool running = false;
  void Start(float target, float time);
  void Step(float dt);
};

class ReelLamps final : public ReelLampSink {
 public:
  ReelLamps(const ReelMachine& machine, ReelZgrAnimationManager& zgr) : machine_(machine), zgr_(zgr) {}

  // Per tick: the emphasis fades.
  void Tick(float dt);

  // ---- ReelLampSink ----
  void ExecLightingAnimation(int reel, ANIMATION_EVENT_TYPE event) override;
  void AfterLampUpdate(int reel) override;
  void ForceChangeDefaultAnimation() override;
  void ForceChangeHighlightLine() override;
  void Skip() override;
  void ReelBlur(int reel, bool blurred) override { zgr_.reelBlurJudge(reel, blurred); }

  void execLightingAnimation(int reelNum, ANIMATION_PATTERN pattern);

  // ---- the cells in the window ----
  void ChangeLightZgrInFrame(int ReelNum, int upper, int center, int bottom);
  void BonusOnlyHighLight(int ReelNum, int upper, int center, int bottom);
  void ToHighLightZgrInFrame(int ReelNum, ANIMATION_KIND AnimationType, float lifespan, float waitFrameTime);
  void ZgrOffOutOfFrame(int ReelNum);
  void BonusCheck(int ReelNum, bool& upper, bool& bottom) const;
  void OverDrawZgrOutOfFrame(int reelNum);
  void OverDrawStoppedReelZgrLamp(int ReelNum);
  void OverDrawReelZgrLamp();
  void InitOverDrawReelZgrLamp() { OverDrawReelZgrLamp(); }
  void OverDrawFreespinBnsLamp(int ReelNum);
  bool StopReelBonusOverFive() const;
  void InLineZgrHighlight();
  void ReelMoveFinishedZgrShow();

  // ---- emphasis ----
  void SwithEmphasise(REEL_EMPHASISE_TYPE ret);
  float BackgroundGrey() const { return backGroundColorChange_.value; }
  float WakuGrey() const { return wakuColorChange_.value; }

 private:
  int Centre(int r) const { return machine_.CenterIdx(r); }
  void Apply(int r, int idx, int kind);

  const ReelMachine& machine_;
  ReelZgrAnimationManager& zgr_;
  GreyFade backGroundColorChange_;
  GreyFade wakuColorChange_;
};

}  // namespace tomira::reels
