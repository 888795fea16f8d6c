/*
 * Computes eased progress from closed formulas, with ApplyEase clamping the input and then
 * choosing the curve. Most shapes are written once and the others derived from them: 1 - f(1 - t)
 * swaps in and out, and InOut joins two halves.
 */
#include "platform/anim/easing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tomira::platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal curvature that meet at height 1; the last gives 0.015625 + 0.984375 = 1
// at t = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // The formula would end at about 1.0005, so the ends are returned exactly.
  if (t <= 0.0f || t >= 1.0f) return t;
  return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}

// Dips below 0 early on: t = 0.5 gives about -0.088.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }

// In-out from an in curve: the first half eased in, the second mirrored.
template <class F>
float InOut(F in, float t) {
  // With a quadratic in curve, t = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const auto inQuad = [](float x) { return x * x; };
  const auto inCubic = [](float x) { return x * x * x; };
  const auto inSine = [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); };
  const auto inElastic = [](float x) { return 1.0f - OutElastic(1.0f - x); };
  const auto inBounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
  switch (ease) {
    case Ease::Linear: return t;
    // InQuad and its siblings share these enumerator values, so separate cases would not compile.
    case Ease::EaseInQuad: return inQuad(t);
    case Ease::EaseOutQuad: return t * (2.0f - t);
    case Ease::EaseInOutQuad: return InOut(inQuad, t);
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InCubic: return inCubic(t);
    case Ease::OutCubic: return 1.0f - inCubic(1.0f - t);
    case Ease::InOutCubic: return InOut(inCubic, t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return 1.0f - InBack(1.0f - t);
    case Ease::InOutBack: return InOut(InBack, t);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOut(inElastic, t);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(inBounce, t);
    case Ease::MAX: break;
  }
  // MAX and values outside the enum end up linear.
  return t;
}

}  // namespace tomira::platform
