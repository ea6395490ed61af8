// Bodies are drawn between their last two physics steps, and what rides on them with them.
#include "engine/core/Context.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/DrawnTransforms.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::vec3;

class DrawnTransformsTest : public ::testing::Test {
 protected:
  DrawnTransformsTest() { engine::registerPhysicsTypes(); }
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::PhysicsWorld& world = ctx.make<engine::PhysicsWorld>();  // outlives the runtime's teardown of the scene
};

vec3 drawnPosition(engine::DrawnTransforms& drawn, const engine::SceneObject& o) {
  // Begins a new drawn frame for every reading, so each call reflects the scene as it is now.
  // Column 3 of the matrix is the translation.
  drawn.beginFrame();
  return vec3(drawn.of(o)[3]);
}

TEST_F(DrawnTransformsTest, ABodyIsDrawnBetweenItsLastTwoStepsAndItsLoadWithIt) {
  engine::SceneObject& truck = rt.createObject("Truck");
  truck.addComponent<engine::SphereCollider>();
  auto& body = truck.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  body.setVelocity(vec3(0.f, 0.f, 10.f));  // 0.2 m a step
  engine::SceneObject& crate = rt.createObject("Crate", &truck);
  crate.setLocalPosition(vec3(0.f, 1.5f, -1.f));
  engine::SceneObject& sign = rt.createObject("Sign");
  sign.setPosition(vec3(5.f, 0.f, 0.f));
  engine::DrawnTransforms drawn;

  for (int i = 0; i < 4; ++i) rt.frame(engine::Time::fixedDeltaTime);
  const float z = truck.position().z;
  rt.frame(engine::Time::fixedDeltaTime * 0.5f);  // half way to the next step: no step yet
  ASSERT_NEAR(world.interpolationAlpha(), 0.5f, 1e-3f);
  const vec3 at = drawnPosition(drawn, truck);
  EXPECT_GT(at.z, z - 0.2f + 1e-3f) << "ahead of the step before";
  EXPECT_LT(at.z, z + 1e-3f) << "not past the latest step";
  EXPECT_NEAR(at.z, z - 0.1f, 0.02f) << "half way between them";
  const vec3 riding = drawnPosition(drawn, crate);
  EXPECT_NEAR(glm::distance(riding, at + vec3(0.f, 1.5f, -1.f)), 0.f, 1e-4f) << "the load rides with the truck";
  EXPECT_EQ(drawnPosition(drawn, sign), vec3(5.f, 0.f, 0.f)) << "no body: its own transform";
}

TEST(RenderDrawnTransforms, WithoutAPhysicsWorldEverythingIsDrawnWhereItIs) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  ASSERT_FALSE(engine::context().physics());
  engine::SceneObject& o = rt.createObject("Rock");
  o.setPosition(vec3(1.f, 2.f, 3.f));
  engine::DrawnTransforms drawn;
  EXPECT_EQ(drawnPosition(drawn, o), vec3(1.f, 2.f, 3.f));
}

}  // namespace
