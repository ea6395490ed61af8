// The cameras and the spinning pieces in a small scene made in code, stepped at a fixed rate.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/cameras/CameraMove.h"
#include "game/cameras/RotationCamera.h"
#include "game/cameras/TyreRotation.h"
#include "game/menu/MenuTypes.h"

namespace {

using engine::vec3;

class Cameras : public ::testing::Test {
 protected:
  void SetUp() override { game::registerMenuTypes(); }
  engine::Context ctx;
  engine::Runtime& runtime = ctx.runtime();
};

// Brings readings just under a full turn close to zero, so that 359.9 becomes -0.1 and can be
// compared with 0. Angles up to 180 pass unchanged.
float signedDegrees(float a) { return a > 180.f ? a - 360.f : a; }

TEST_F(Cameras, OrbitFirstStepTurnsToYawZeroWhateverTheSceneOrientation) {
  engine::SceneObject& target = runtime.createObject("Target");
  target.setPosition({1, 0, 2});
  engine::SceneObject& cam = runtime.createObject("Camera");
  // A start well away from pitch 0 and yaw 0, to show that neither is carried into the orbit.
  cam.setEulerAngles({30, 135, 0});
  auto& orbit = cam.addComponent<game::CameraMove>();
  orbit.target = &target;
  runtime.frame(0.02f);
  EXPECT_NEAR(signedDegrees(cam.eulerAngles().y), 0.f, 1e-3f);
  EXPECT_NEAR(signedDegrees(cam.eulerAngles().x), 0.f, 1e-3f) << "pitch 0 lies within -20..80";
  const vec3 p = cam.position();
  EXPECT_NEAR(p.x, 1.f, 1e-3f);
  // At yaw 0 the camera looks along +Z, so it sits the full distance of 10 behind the target: 2 -
  // 10 = -8.
  EXPECT_NEAR(p.z, 2.f - 10.f, 1e-3f);
}

TEST_F(Cameras, OrbitWithSmallDampingsClosesThatShareOfTheGapEachStep) {
  engine::SceneObject& target = runtime.createObject("Target");
  engine::SceneObject& cam = runtime.createObject("Camera");
  auto& orbit = cam.addComponent<game::CameraMove>();
  orbit.target = &target;
  // Both objects start at the origin, so the gap to the wanted distance is the whole 10.
  orbit.orbitSettings.distanceDamping = 0.25f;
  runtime.frame(0.02f);
  EXPECT_NEAR(glm::length(cam.position() - target.position()), 2.5f, 1e-3f);  // a quarter of 10
  runtime.frame(0.02f);
  // The second step closes a quarter of the remaining 7.5, which gives 4.375.
  EXPECT_NEAR(glm::length(cam.position() - target.position()), 2.5f + 0.25f * 7.5f, 1e-3f);
}

TEST_F(Cameras, OrbitWithoutItsTargetStaysWhereItIs) {
  engine::SceneObject& target = runtime.createObject("Target");
  engine::SceneObject& cam = runtime.createObject("Camera");
  cam.setPosition({3, 4, 5});
  cam.addComponent<game::CameraMove>().target = &target;
  runtime.frame(0.02f);
  runtime.destroy(target);
  runtime.frame(0.02f);  // the destroy comes at the end of this frame
  // Read after the frame that removes the target, since the camera may still follow it during that
  // frame.
  const vec3 frozen = cam.position();
  const engine::quat facing = cam.rotation();
  for (int i = 0; i < 3; ++i) runtime.frame(0.02f);
  EXPECT_EQ(cam.position(), frozen);
  EXPECT_EQ(cam.rotation(), facing);
}

TEST_F(Cameras, TurningAndSpinningStandStillAtTimeScaleZeroAndSlowInProportion) {
  engine::SceneObject& turner = runtime.createObject("Turner");
  turner.addComponent<game::RotationCamera>().speed = 30.f;
  engine::SceneObject& tyre = runtime.createObject("Tyre");
  tyre.addComponent<game::TyreRotation>();
  runtime.frame(0.02f);  // Start
  // Taken after the first frame, so nothing done at the start is counted as turning.
  const float yaw0 = turner.eulerAngles().y, pitch0 = tyre.eulerAngles().x;

  engine::Time::setTimeScale(0.f);
  for (int i = 0; i < 10; ++i) runtime.frame(0.02f);
  EXPECT_NEAR(turner.eulerAngles().y, yaw0, 1e-4f);
  EXPECT_NEAR(tyre.eulerAngles().x, pitch0, 1e-4f);

  engine::Time::setTimeScale(1.f);
  runtime.frame(0.02f);  // one physics step, 0.02 s
  // The turner goes by time: 30 degrees a second over 0.02 s is 0.6 degrees.
  EXPECT_NEAR(signedDegrees(turner.eulerAngles().y - yaw0), 30.f * 0.02f, 1e-3f);
  EXPECT_NEAR(signedDegrees(tyre.eulerAngles().x - pitch0), 7.f, 1e-3f) << "7 degrees a step, not a second";
}

TEST_F(Cameras, SwitchedOffObjectsDoNotTurnAndResumeFromWhereTheyAre) {
  engine::SceneObject& turner = runtime.createObject("Turner");
  turner.addComponent<game::RotationCamera>().speed = 90.f;
  runtime.frame(0.1f);
  turner.setActive(false);
  const float yaw = turner.eulerAngles().y;
  runtime.frame(0.1f);
  EXPECT_FLOAT_EQ(turner.eulerAngles().y, yaw);
  turner.setActive(true);
  runtime.frame(0.1f);
  // 90 degrees a second for one 0.1 s frame. Catching up on the frame spent switched off would
  // give 18.
  EXPECT_NEAR(signedDegrees(turner.eulerAngles().y - yaw), 9.f, 1e-3f);
}

}  // namespace
