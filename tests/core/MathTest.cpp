/*
 * Pins down the engine's Euler angle convention, in degrees, by turning basis vectors and
 * comparing where they land, then checks that angles read back from a quaternion describe the same
 * rotation. The random tests check the bounds of the picks and that reseeding replays the same
 * draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

void expectNear(vec3 a, vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Euler, AxesFollowTheLeftHandedConvention) {
  expectNear(eulerToQuat({0, 90, 0}) * kForward, kRight);   // yaw turns forward to the right
  expectNear(eulerToQuat({90, 0, 0}) * kForward, -kUp);     // pitch lowers the nose
  expectNear(eulerToQuat({0, 0, 90}) * kRight, kUp);        // roll lifts the right side
  // Roll first, then pitch, then yaw: the roll axis is the object's own forward.
  expectNear(eulerToQuat({30, 90, 0}) * kForward, glm::normalize(vec3{1, -std::tan(glm::radians(30.f)), 0}));
}

TEST(Euler, RoundTripsIntoZeroTo360) {
  for (vec3 e : {vec3{10, 20, 30}, vec3{350, 200, 5}, vec3{45, 0, 270}, vec3{0, 359, 0}}) {
    const vec3 back = quatToEuler(eulerToQuat(e));
    const quat a = eulerToQuat(e), b = eulerToQuat(back);
    // Compares rotations, not angles, since several Euler triples can give one rotation. A
    // quaternion and its negative are also the same rotation, so a dot product of 1 or -1 passes.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(back[i] >= 0.f && back[i] < 360.f);
  }
  EXPECT_FLOAT_EQ(wrapAngle(-90), 270);
  EXPECT_FLOAT_EQ(wrapAngle(720), 0);
}

TEST(Random, PicksStayInRangeAndRepeatForASeed) {
  for (int n : {-3, 0}) EXPECT_EQ(Random::range(n), 0);
  EXPECT_EQ(Random::range(1), 0);
  EXPECT_EQ(Random::range(5, 5), 5);
  Random::seed(7);
  std::vector<int> first;
  bool seen[6] = {};
  // With 600 draws over six values, an even source practically never misses one.
  for (int i = 0; i < 600; ++i) {
    const int v = Random::range(6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    seen[v] = true;
    first.push_back(v);
  }
  for (bool s : seen) EXPECT_TRUE(s);
  Random::seed(7);
  for (int v : first) ASSERT_EQ(Random::range(6), v);
  for (int i = 0; i < 100; ++i) {
    const float f = Random::value();
    ASSERT_GE(f, 0.f);
    ASSERT_LT(f, 1.f);
  }
}

}  // namespace
