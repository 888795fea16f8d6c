/*
 * Works out the gun's rotations and the place of the hit flash from the arguments alone, with no
 * state kept between calls: directions become Euler degrees, while blends and comparisons go
 * through quaternions.
 */
#include "screen/shateki/shateki_aim.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/quat.hpp"

namespace tomira::shateki {
namespace {

constexpr float kDegrees = 57.29577951308232f;

using platform::Quat;

}  // namespace

Vec3 LookEuler(Vec3 forward) {
  const float len = platform::Length(forward);
  if (len <= 1e-6f) return {};
  const Vec3 f = forward * (1.0f / len);
  // +Z pitched by x then turned by y: (cos x sin y, -sin x, cos x cos y).
  return {std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * kDegrees, std::atan2(f.x, f.z) * kDegrees, 0.0f};
}

Vec3 TurnBetween(Vec3 from, Vec3 to, float t) {
  if (t >= 1.0f) return to;
  if (t <= 0.0f) return from;
  return Quat::Slerp(Quat::FromEuler(from), Quat::FromEuler(to), t).ToEuler();
}

Vec3 ForwardOf(Vec3 euler) { return Quat::FromEuler(euler).Rotate(Vec3{0.0f, 0.0f, 1.0f}); }

float AngleBetween(Vec3 a, Vec3 b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot is dropped.
  // Rounding can push it past 1, where acos would give NaN.
  const float d = std::min(1.0f, std::fabs(platform::Dot(Quat::FromEuler(a), Quat::FromEuler(b))));
  return 2.0f * std::acos(d) * kDegrees;
}

Vec3 AimRotation(Vec3 start, Vec3 gun, Vec3 target, float elapsed, float duration) {
  const Vec3 goal = LookEuler(gun - target);
  // A duration of zero or less counts as finished, so the gun gets the goal at once.
  const float t = duration > 0.0f ? elapsed / duration : 1.0f;
  return TurnBetween(start, goal, std::clamp(t, 0.0f, 1.0f));
}

Vec3 HitEffectPoint(Vec3 camera, Vec3 target, float lift) {
  const Vec3 through = target + Vec3{0.0f, lift, 0.0f};
  return camera + (through - camera) * 0.75f;
}

}  // namespace tomira::shateki
