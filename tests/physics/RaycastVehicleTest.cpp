// The raycast vehicle the truck drives on: wheels on the ground, and safe when its body goes.
#include <gtest/gtest.h>

#include <array>

#include "PhysicsScene.h"
#include "engine/physics/RaycastVehicle.h"

using engine::Rigidbody;
using engine::vec3;

namespace {

class Vehicle : public test::PhysicsScene {
 protected:
  void SetUp() override {
    test::PhysicsScene::SetUp();
    box("Ground", vec3(0, -0.5f, 0), vec3(40, 1, 40));
    body_ = &box("Chassis", vec3(0, 1.2f, 0), vec3(1.8f, 0.5f, 4.f)).addComponent<Rigidbody>();
    body_->setMass(1500.f);
    // The step gives the Rigidbody its live body, without which attach() returns false.
    steps(1);
  }
  bool attach() {
    std::array<engine::WheelMount, 4> wheels;
    // Even i is at x = -0.95, odd at 0.95; the first two are in front and get the true flag. So i
    // = 2 gives {-0.95, -0.1, -1.5} and false.
    for (int i = 0; i < 4; ++i) wheels[std::size_t(i)] = {{i % 2 ? 0.95f : -0.95f, -0.1f, i < 2 ? 1.6f : -1.5f}, i < 2};
    return vehicle_.attach(*body_, {}, wheels);
  }
  Rigidbody* body_ = nullptr;
  // A member of the derived class, so it is destroyed before the world and runtime in the base.
  engine::RaycastVehicle vehicle_;
};

TEST_F(Vehicle, StandsOnItsWheelsAndDrivesForward) {
  ASSERT_TRUE(attach());
  EXPECT_TRUE(vehicle_.attachedTo(*body_));
  steps(100);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(vehicle_.wheel(i).touching) << "wheel " << i;
  // The ground's top is at 0 and the chassis is 0.5 high: lying flat, its centre would be at 0.25.
  EXPECT_GT(body_->gameObject().position().y, 0.6f) << "on its springs, not its belly";
  // Set once, the force has to last through the 100 steps that follow.
  for (int i = 0; i < 4; ++i) vehicle_.setEngineForce(i, 1500.f);
  steps(100);
  EXPECT_GT(body_->gameObject().position().z, 1.f);
  EXPECT_NEAR(vehicle_.forward().z, 1.f, 1e-3f);
  EXPECT_FALSE(vehicle_.wheel(4).touching) << "a wheel it does not have";
}

TEST_F(Vehicle, ABodyThatGoesStopsItAndANewBodyNeedsANewVehicle) {
  ASSERT_TRUE(attach());
  const std::uint64_t first = body_->bodySerial();
  body_->setEnabled(false);  // its live body is freed: a step must not touch it
  steps(5);
  EXPECT_FALSE(vehicle_.attachedTo(*body_));
  EXPECT_FALSE(attach()) << "no live body to stand on";
  body_->setEnabled(true);
  steps(1);
  EXPECT_NE(body_->bodySerial(), first) << "a new body is told apart from the old one";
  // The Rigidbody is the same component, but attachment follows the live body behind it, which is
  // new.
  EXPECT_FALSE(vehicle_.attachedTo(*body_));
  ASSERT_TRUE(attach());
  steps(60);
  EXPECT_TRUE(vehicle_.wheel(0).touching);
}

}  // namespace
