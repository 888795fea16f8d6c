// Rotations as unit quaternions: from and to the Euler angles a Transform
// holds (degrees, Z first, then X, then Y), from an axis and angle, facing
// a direction, and blended along the shortest arc.
#pragma once

#include "platform/core/math.hpp"

namespace tomira::platform {

struct Quat {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  static Quat AxisAngle(Vec3 axis, float degrees);
  // The rotation Mat4::RotationEuler(degrees) makes.
  static Quat FromEuler(Vec3 degrees);
  // Turns local +Z to `forward` and local +Y as near `up` as it can go
  // (a camera, which looks along -Z, takes the reverse of where it looks).
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3{0.0f, 1.0f, 0.0f});
  // Shortest-arc blend, t from 0 (a) to 1 (b).
  static Quat Slerp(Quat a, Quat b, float t);

  // Euler degrees (x in -90..90, y and z in -180..180) that FromEuler turns
  // back into this rotation.
  Vec3 ToEuler() const;
  Vec3 Rotate(Vec3 v) const;
  Mat4 ToMatrix() const;

  friend Quat operator*(Quat a, Quat b);  // b first, then a
  friend bool operator==(const Quat&, const Quat&) = default;
};

float Dot(Quat a, Quat b);
Quat Normalized(Quat q);

}  // namespace tomira::platform
