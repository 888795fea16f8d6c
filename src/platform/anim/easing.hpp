// Easing curves: progress 0..1 in, eased progress out (back and elastic
// overshoot outside 0..1 on purpose).
#pragma once

namespace tomira::platform {

enum class Ease : int {
  Linear = 0,
  EaseInQuad = 1,
  EaseOutQuad = 2,
  EaseInOutQuad = 3,
  InQuad = EaseInQuad,  // the same curves under the names of the others
  OutQuad = EaseOutQuad,
  InOutQuad = EaseInOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  MAX
};

// Clamps t to 0..1 first; every curve gives 0 at 0 and 1 at 1.
float ApplyEase(Ease ease, float t);

}  // namespace tomira::platform
