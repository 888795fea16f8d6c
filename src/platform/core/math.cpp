/*
 * Builds, multiplies and inverts the 4x4 matrices used for placing and projecting things. The
 * builders start from the identity, which is what a new Mat4 holds, and set only the cells that
 * differ, with translation in column 3. In a product the right-hand matrix acts first, so TRS
 * scales, then rotates, then moves.
 */
#include "platform/core/math.hpp"

#include <numbers>

namespace tomira::platform {
namespace {

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

}  // namespace

Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.At(0, 0) = s.x;
  r.At(1, 1) = s.y;
  r.At(2, 2) = s.z;
  return r;
}

Mat4 Mat4::RotationEuler(Vec3 degrees) {
  const float cx = std::cos(Radians(degrees.x)), sx = std::sin(Radians(degrees.x));
  const float cy = std::cos(Radians(degrees.y)), sy = std::sin(Radians(degrees.y));
  const float cz = std::cos(Radians(degrees.z)), sz = std::sin(Radians(degrees.z));
  Mat4 rx, ry, rz;
  rx.At(1, 1) = cx; rx.At(1, 2) = -sx; rx.At(2, 1) = sx; rx.At(2, 2) = cx;
  ry.At(0, 0) = cy; ry.At(0, 2) = sy; ry.At(2, 0) = -sy; ry.At(2, 2) = cy;
  rz.At(0, 0) = cz; rz.At(0, 1) = -sz; rz.At(1, 0) = sz; rz.At(1, 1) = cz;
  return ry * rx * rz;
}

Mat4 Mat4::TRS(Vec3 t, Vec3 eulerDegrees, Vec3 s) {
  // Without rotation the sines and matrix products can be skipped. The comparison is exact, so 360
  // degrees takes the long way.
  if (eulerDegrees == Vec3{}) {
    Mat4 r = Scale(s);
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
  }
  return Translation(t) * RotationEuler(eulerDegrees) * Scale(s);
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r;
  // Maps the box to -1..1: with left 0 and right 800, x = 800 gives 2 / 800 * 800 - 1 = 1.
  // Opposite sides must differ, as their distance is a divisor.
  r.At(0, 0) = 2.0f / (right - left);
  r.At(1, 1) = 2.0f / (top - bottom);
  r.At(2, 2) = -2.0f / (zFar - zNear);
  r.At(0, 3) = -(right + left) / (right - left);
  r.At(1, 3) = -(top + bottom) / (top - bottom);
  r.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  const float f = 1.0f / std::tan(Radians(fovYDegrees) / 2.0f);
  Mat4 r;
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  r.At(2, 2) = (zFar + zNear) / (zNear - zFar);
  r.At(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  // Puts -z into w, so dividing by w makes distant things smaller; z = -zNear ends at -1 and z =
  // -zFar at 1.
  r.At(3, 2) = -1.0f;
  r.At(3, 3) = 0.0f;
  return r;
}

Mat4 Mat4::AffineInverse() const {
  // Invert the upper 3x3 by cofactors, then the translation.
  const float a = At(0, 0), b = At(0, 1), c = At(0, 2);
  const float d = At(1, 0), e = At(1, 1), f = At(1, 2);
  const float g = At(2, 0), h = At(2, 1), i = At(2, 2);
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Mat4 r;
  // A scale of 0 on one axis, for example, cannot be undone; the result is then the identity.
  if (det == 0.0f) return r;
  const float k = 1.0f / det;
  r.At(0, 0) = (e * i - f * h) * k;
  r.At(0, 1) = (c * h - b * i) * k;
  r.At(0, 2) = (b * f - c * e) * k;
  r.At(1, 0) = (f * g - d * i) * k;
  r.At(1, 1) = (a * i - c * g) * k;
  r.At(1, 2) = (c * d - a * f) * k;
  r.At(2, 0) = (d * h - e * g) * k;
  r.At(2, 1) = (b * g - a * h) * k;
  r.At(2, 2) = (a * e - b * d) * k;
  const Vec3 t{At(0, 3), At(1, 3), At(2, 3)};
  // Needs the finished 3x3 inverse: scale 2 with translation 6 inverts to scale 0.5 with
  // translation -3.
  const Vec3 it = r.TransformVector(t);
  r.At(0, 3) = -it.x;
  r.At(1, 3) = -it.y;
  r.At(2, 3) = -it.z;
  return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.At(row, k) * b.At(k, col);
      r.At(row, col) = s;
    }
  }
  return r;
}

}  // namespace tomira::platform
