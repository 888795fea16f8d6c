// A scene object's local transform: position, rotation as Euler angles in
// degrees, scale, and for user-interface objects the size of their
// rectangle. UI positions are design pixels relative to the parent's
// centre with y up, the same convention as 3D space.
#pragma once

#include "platform/core/math.hpp"

namespace tomira::platform {

struct Transform {
  Vec3 position;
  Vec3 rotation;  // Euler degrees: Z, then X, then Y
  Vec3 scale{1.0f, 1.0f, 1.0f};
  Vec2 size;      // UI rectangle in design pixels, centred on position

  Mat4 Matrix() const { return Mat4::TRS(position, rotation, scale); }
};

}  // namespace tomira::platform
