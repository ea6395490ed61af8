#include <gtest/gtest.h>

#include "PhysicsScene.h"

using engine::Time;
using engine::vec3;

namespace {

// A level's countdown: game time, frame by frame.
class Countdown : public engine::Component {
  SR_COMPONENT(Countdown)
 public:
  double left = 60;
  void Update() override { left -= Time::deltaTime(); }
  static void reflect(engine::TypeBuilder<Countdown>&) {}
};

class Hitch : public test::PhysicsScene {};

// A frame that took 2 s (a hitch) gives the physics at most 8 steps: the countdown loses no
// more than the truck drives, so a level is never lost to time the truck never had.
TEST_F(Hitch, MovesTheCountdownAndTheTruckByTheSameClampedTime) {
  Countdown& countdown = object("Level", vec3(0)).addComponent<Countdown>();
  engine::SceneObject& truck = coastingSphere("Truck", vec3(0), vec3(5, 0, 0));
  rt.frame(0.f);  // Start
  rt.frame(0.03f);  // a step and half a step over
  const double leftBefore = countdown.left, timeBefore = Time::time();
  const float xBefore = truck.position().x, alphaBefore = world.interpolationAlpha();

  rt.frame(2.f);
  EXPECT_EQ(rt.stepsLastFrame(), Time::maxStepsPerFrame);
  const double clamped = Time::maxStepsPerFrame * double(Time::fixedDeltaTime);  // 0.16 s
  EXPECT_NEAR(leftBefore - countdown.left, clamped, 1e-5);
  EXPECT_NEAR(Time::time() - timeBefore, clamped, 1e-5);
  EXPECT_NEAR(truck.position().x - xBefore, 5 * clamped, 1e-4) << "the truck drove those 0.16 s";
  EXPECT_NEAR(world.interpolationAlpha(), alphaBefore, 1e-3f) << "the half step over is kept";
  EXPECT_EQ(Time::droppedSteps(), 92);  // 2 s and the half step over: 100 whole steps, 8 taken
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.f) << "real time is not clamped";

  rt.frame(0.01f);  // the half step over and this one make a whole step
  EXPECT_EQ(rt.stepsLastFrame(), 1);
}

}  // namespace
