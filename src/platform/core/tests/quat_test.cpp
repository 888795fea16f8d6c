/*
 * Checks quaternions by what they do to vectors, with Mat4::RotationEuler as the reference for
 * Euler input. Comparing rotated vectors instead of components matters because a quaternion and
 * its negative, or two sets of Euler angles, can describe one rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/quat.hpp"

namespace tomira::platform {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Quat, EulerRoundTripsAndAgreesWithTheTransformMatrix) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-75, 170, -120}, {89, -30, 15}};
  const Vec3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0.3f, -0.5f, 2.0f}};
  for (const Vec3& e : cases) {
    const Quat q = Quat::FromEuler(e);
    const Mat4 m = Mat4::RotationEuler(e);
    for (const Vec3& p : probes) ExpectNear(q.Rotate(p), m.TransformVector(p));
    const Vec3 back = q.ToEuler();
    // The angles in back may differ from e, so the rebuilt rotation is compared and not the
    // numbers.
    for (const Vec3& p : probes) ExpectNear(Quat::FromEuler(back).Rotate(p), m.TransformVector(p));
  }
  // Straight down: Y and Z share an axis, and the angles still rebuild the rotation.
  const Quat down = Quat::FromEuler({90, 40, 20});
  // ToEuler gives (90, 20, 0) here, not the angles put in. The tolerance is wider than in the
  // cases above.
  ExpectNear(Quat::FromEuler(down.ToEuler()).Rotate({0.2f, 0.7f, -0.4f}), down.Rotate({0.2f, 0.7f, -0.4f}), 1e-3f);
}

TEST(Quat, LookRotationFacesTheDirectionWithUpKept) {
  // The last direction runs along the default up and so reaches LookRotation's substitute axis.
  // Its up comes out level, with y = 0, which is why the check below allows zero.
  const Vec3 forwards[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}};
  for (const Vec3& f : forwards) {
    const Quat q = Quat::LookRotation(f);
    const float l = Length(f);
    ExpectNear(q.Rotate({0, 0, 1}), f * (1.0f / l));
    const Vec3 up = q.Rotate({0, 1, 0});
    EXPECT_GE(up.y, -1e-4f) << "up stays up where it can";
    EXPECT_NEAR(Length(up), 1.0f, 1e-4f);
  }
}

TEST(Quat, SlerpTakesTheShortArcAtAnEvenPace) {
  const Quat a = Quat::AxisAngle({0, 1, 0}, 10), b = Quat::AxisAngle({0, 1, 0}, 100);
  // Halfway between 10 and 100 degrees is 55, which a straight blend would also hit.
  ExpectNear(Quat::Slerp(a, b, 0.5f).Rotate({1, 0, 0}), Quat::AxisAngle({0, 1, 0}, 55).Rotate({1, 0, 0}));
  ExpectNear(Quat::Slerp(a, b, 0.0f).Rotate({1, 0, 0}), a.Rotate({1, 0, 0}));
  ExpectNear(Quat::Slerp(a, b, 1.0f).Rotate({1, 0, 0}), b.Rotate({1, 0, 0}));
  // 170 to -170 degrees is 20 degrees through 180, not 340 the long way.
  const Quat c = Quat::AxisAngle({0, 0, 1}, 170), d = Quat::AxisAngle({0, 0, 1}, -170);
  // Half of the 20 degree arc from 170 lands on 180, which turns +X into -X.
  ExpectNear(Quat::Slerp(c, d, 0.5f).Rotate({1, 0, 0}), Vec3{-1, 0, 0});
  // Nearly equal rotations blend without dividing by zero.
  const Quat e = Quat::Slerp(a, a, 0.3f);
  // Dot(a, a) is about 1, so this goes through the straight blend and its Normalized.
  EXPECT_NEAR(Dot(e, e), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace tomira::platform
