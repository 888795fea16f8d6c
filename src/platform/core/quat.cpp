/*
 * Converts axis-angle, Euler and look-direction input into unit quaternions, and quaternions back
 * into rotated vectors, matrices and Euler degrees. The conversions build on each other: FromEuler
 * multiplies three AxisAngle turns, LookRotation works out three axes and hands them to FromBasis,
 * and ToMatrix and ToEuler both read the basis vectors that Rotate turns. Rotate expects a unit
 * quaternion and does not normalize it.
 */
#include "platform/core/quat.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tomira::platform {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// A vector too short to have a direction comes back as exactly zero, which LookRotation tests for.
Vec3 Unit(Vec3 v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return l > 1e-12f ? Vec3{v.x / l, v.y / l, v.z / l} : Vec3{};
}

Vec3 CrossOf(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// From the columns of a rotation matrix (right, up, forward).
Quat FromBasis(Vec3 r, Vec3 u, Vec3 f) {
  const float m00 = r.x, m11 = u.y, m22 = f.z;
  Quat q;
  const float trace = m00 + m11 + m22;
  // Each branch takes s as four times one component, picked so that the division stays well away
  // from zero. No rotation has trace 3, so s = 4 and w = 1; a half turn about Y has trace -1 and
  // takes the m11 branch, where s = 4 and y = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return Normalized(q);
}

}  // namespace

float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat Normalized(Quat q) {
  const float l = std::sqrt(Dot(q, q));
  // Without a usable length the result is the default quaternion, which is no rotation.
  return l > 1e-12f ? Quat{q.x / l, q.y / l, q.z / l, q.w / l} : Quat{};
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::AxisAngle(Vec3 axis, float degrees) {
  const Vec3 n = Unit(axis);
  // The quaternion stores the half angle: 90 degrees about Y gives y = w = 0.7071.
  const float h = degrees * kRadians * 0.5f, s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::FromEuler(Vec3 d) {
  // Mat4::RotationEuler is Ry * Rx * Rz: Z turns first.
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = Unit(forward);
  if (f == Vec3{}) return {};
  Vec3 r = Unit(CrossOf(up, f));
  // The substitute axis must not be parallel to f as well: for f = (0, 1, 0) X is taken, and r
  // becomes (0, 0, 1).
  if (r == Vec3{}) r = Unit(CrossOf(std::abs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, f));  // up along forward
  return FromBasis(r, CrossOf(f, r), f);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {  // the other way round is shorter
    // A quaternion and its negative are the same rotation, so flipping b changes the path but not
    // the end point.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Here sin(theta) nears zero and the division below would lose its precision; over so small an
  // arc a normalized straight blend is close enough.
  if (d > 0.9995f) {
    return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  const float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  const float sa = std::sin((1.0f - t) * theta) / std::sin(theta), sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Vec3 Quat::Rotate(Vec3 v) const {
  const Vec3 u{x, y, z};
  // This is q * v * conjugate(q) written as v + 2w(u x v) + 2u x (u x v), which holds for unit
  // length.
  const Vec3 t = CrossOf(u, v);
  const Vec3 t2{t.x * 2, t.y * 2, t.z * 2};
  const Vec3 c = CrossOf(u, t2);
  return {v.x + w * t2.x + c.x, v.y + w * t2.y + c.y, v.z + w * t2.z + c.z};
}

Mat4 Quat::ToMatrix() const {
  Mat4 m;
  const Vec3 r = Rotate({1, 0, 0}), u = Rotate({0, 1, 0}), f = Rotate({0, 0, 1});
  m.At(0, 0) = r.x, m.At(1, 0) = r.y, m.At(2, 0) = r.z;
  m.At(0, 1) = u.x, m.At(1, 1) = u.y, m.At(2, 1) = u.z;
  m.At(0, 2) = f.x, m.At(1, 2) = f.y, m.At(2, 2) = f.z;
  return m;
}

Vec3 Quat::ToEuler() const {
  // For Ry * Rx * Rz: m12 = -sin x, m02 / m22 give y, m10 / m11 give z.
  const Vec3 r = Rotate({1, 0, 0}), u = Rotate({0, 1, 0}), f = Rotate({0, 0, 1});
  const float m12 = f.y, m02 = f.x, m22 = f.z, m10 = r.y, m11 = u.y, m00 = r.x, m20 = r.z;
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  const float ex = std::asin(sx);
  if (std::abs(sx) > 0.9999f) {  // looking straight up or down: Y and Z turn about the same line
    // Y takes the whole shared turn and Z stays zero: (90, 40, 20) comes back as (90, 20, 0).
    return {ex * kDegrees, std::atan2(-m20, m00) * kDegrees, 0.0f};
  }
  return {ex * kDegrees, std::atan2(m02, m22) * kDegrees, std::atan2(m10, m11) * kDegrees};
}

}  // namespace tomira::platform
