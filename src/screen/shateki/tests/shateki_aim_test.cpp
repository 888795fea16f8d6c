// The stall's 3D sums: pointing, turning and where a hit flashes.
#include <gtest/gtest.h>

#include "screen/shateki/shateki_aim.hpp"

namespace tomira::shateki {
namespace {

Vec3 Unit(Vec3 v) { return v * (1.0f / platform::Length(v)); }

void ExpectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(ShatekiAim, LookRotationTurnsForwardOntoTheDirection) {
  for (Vec3 dir : {Vec3{0, 0, 1}, Vec3{0.9f, -0.3f, 1.2f}, Vec3{-0.4f, 0.8f, 1.0f}, Vec3{0.2f, 0.1f, -1.0f}}) {
    ExpectNear(ForwardOf(LookEuler(dir)), Unit(dir), 1e-4f);
  }
}

TEST(ShatekiAim, TheAimDependsOnElapsedTimeAlone) {
  const Vec3 start{2.0f, -5.0f, 1.0f};
  const Vec3 gun{0.18f, 1.26f, 2.15f}, cat{-0.9f, 1.66f, 1.0f};
  const Vec3 goal = LookEuler(gun - cat);
  // Ends exactly on the line from the target to the gun, however the time came.
  ExpectNear(AimRotation(start, gun, cat, 0.5f, 0.5f), goal, 1e-5f);
  ExpectNear(AimRotation(start, gun, cat, 0.9f, 0.5f), goal, 1e-5f);
  // Half the time, half the turn: the same whether reached in 2 or 72 frames.
  const Vec3 half = AimRotation(start, gun, cat, 0.25f, 0.5f);
  EXPECT_NEAR(AngleBetween(start, half), AngleBetween(half, goal), 0.05f);
  EXPECT_GT(AngleBetween(start, goal), 20.0f);
  ExpectNear(AimRotation(start, gun, cat, 0.0f, 0.5f), start, 1e-5f);
}

TEST(ShatekiAim, TurnsTakeTheShortWayRound) {
  const Vec3 a{0, 170, 0}, b{0, -170, 0};
  EXPECT_NEAR(AngleBetween(a, TurnBetween(a, b, 0.5f)), 10.0f, 0.01f);
}

TEST(ShatekiAim, HitFlashSitsThreeQuartersDownTheSightLine) {
  const Vec3 cam{0, 1.425f, 2.53f}, cat{0.45f, 1.25f, 1.0f};
  const Vec3 p = HitEffectPoint(cam, cat);
  const Vec3 through = cat + Vec3{0, 0.1f, 0};
  ExpectNear(p, cam + (through - cam) * 0.75f, 1e-6f);
  // On the line: the same direction from the camera as the point above the target.
  ExpectNear(Unit(p - cam), Unit(through - cam), 1e-5f);
}

}  // namespace
}  // namespace tomira::shateki
