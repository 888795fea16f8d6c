// The stall's 3D sums: where the toy gun points, how it turns and kicks,
// and where a hit's flash sits. Rotations are Euler degrees as a Transform
// holds them; the gun's barrel runs along its local -Z, so "looking along
// the line from the target to the gun" points the barrel at the target.
#pragma once

#include "platform/core/math.hpp"

namespace tomira::shateki {

using platform::Vec3;

// The rotation that turns local +Z to `forward` with no roll.
Vec3 LookEuler(Vec3 forward);
// `t` (0..1) of the way from one rotation to another along the shortest
// arc; exactly `to` at 1.
Vec3 TurnBetween(Vec3 from, Vec3 to, float t);
// The gun's own forward axis (local +Z) under a rotation.
Vec3 ForwardOf(Vec3 euler);
// Angle in degrees between two rotations (0 when they are the same).
float AngleBetween(Vec3 a, Vec3 b);

// The aim: the rotation after `elapsed` seconds of a turn of `duration`
// seconds from `start` towards the rotation that looks from `target` to
// `gun`. It depends only on elapsed time, never on how many frames passed.
Vec3 AimRotation(Vec3 start, Vec3 gun, Vec3 target, float elapsed, float duration);

// On the line from the camera through the point `lift` above the target,
// three quarters of the way from the camera.
Vec3 HitEffectPoint(Vec3 camera, Vec3 target, float lift = 0.1f);

}  // namespace tomira::shateki
