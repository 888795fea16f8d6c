// The lamp event vocabulary: every event's firing rule and lamp pattern.
#pragma once

#include <array>

#include "reels/animation_event_type.hpp"
#include "reels/animation_pattern.hpp"

namespace tomira::reels {

inline constexpr int kAnimationEventCount = static_cast<int>(ANIMATION_EVENT_TYPE::MAX);
inline constexpr int kAnimationPatternCount = static_cast<int>(ANIMATION_PATTERN::MAX);

// A non-negative wait is seconds after the reel's block start; negative
// values say which moment of the motion fires the event.
struct LampWait {
  static constexpr float BlockAwake = -1;
  static constexpr float BlockFinish = -2;
  static constexpr float StopNormalRotate = -3;
  static constexpr float InitStopHighSpeedKomaOkuri = -4;
  static constexpr float FinalStopHighSpeedKomaOkuri = -5;
  static constexpr float KomaOkuriHoseiFinish = -6;  // never fires
  static constexpr float StartKomaOkuri = -7;
  static constexpr float FinalStopKomaOkuri = -8;
  static constexpr float SlowMoveStop = -9;
  static constexpr float FukkatsuMoveStop = -10;
  static constexpr float WaveAnimation = -11;  // never fires
  static constexpr float NormalReverseStop2nd = -12;
  static constexpr float NormalReverseStop4th = -13;
  static constexpr float ZenkaitenStop_Reel1 = -14;
  static constexpr float ZenkaitenStop_Reel2 = -15;
  static constexpr float ZenkaitenStop_Reel3 = -16;
  static constexpr float ZenkaitenStop_Reel4 = -17;
  static constexpr float ZenkaitenStop_Reel5 = -18;
  static constexpr float Reel3RotStop_Reel1 = -19;
  static constexpr float Reel3RotStop_Reel2 = -20;
  static constexpr float Reel3RotStop_Reel3 = -21;
  static constexpr float Reel3RotStop_Reel4 = -22;
  static constexpr float Reel3RotStop_Reel5 = -23;
};

struct LIGHTS_EVENT_PROPERTY {
  float execWait;
  ANIMATION_PATTERN animPat;
};

extern const std::array<LIGHTS_EVENT_PROPERTY, kAnimationEventCount> LightsEventProp;

}  // namespace tomira::reels
