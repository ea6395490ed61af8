#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsScene.h"
#include "engine/core/Random.h"
#include "engine/physics/TerrainCollider.h"

using engine::ForceMode;
using engine::Rigidbody;
using engine::SceneObject;
using engine::vec3;
using test::Listener;

namespace {

class Bodies : public test::PhysicsScene {
 protected:
  // The box is a cube of 1 m edges, and the tests' numbers rest on that: its centre lies 0.5 above
  // whatever it stands on, and its inertia is mass / 6.
  Rigidbody& dynamicBox(const std::string& name, vec3 position, float mass = 1.f) {
    SceneObject& o = box(name, position, vec3(1.f));
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    return rb;
  }
};

TEST_F(Bodies, ABoxLandingOnTheGroundBeginsOneCollisionForEachSide) {
  Listener& ground = box("Ground", vec3(0, -0.5f, 0), vec3(20, 1, 20)).addComponent<Listener>();
  Rigidbody& rb = dynamicBox("Crate", vec3(0, 2, 0));
  Listener& crate = rb.gameObject().addComponent<Listener>();
  // Three seconds: the fall takes about 0.55 s, and the rest shows that lying on the ground begins
  // no further collision.
  steps(150);

  EXPECT_EQ(crate.count("hit"), 1) << ::testing::PrintToString(crate.heard);
  EXPECT_EQ(ground.count("hit"), 1);
  ASSERT_EQ(crate.collisions.size(), 1u);
  const engine::Collision& c = crate.collisions.front();
  // Each side is told of the other one: the crate's report names the ground.
  EXPECT_EQ(c.gameObject.get(), &ground.gameObject());
  EXPECT_FALSE(c.rigidbody) << "the ground has no body";
  EXPECT_NEAR(c.normal.y, 1.f, 1e-3f) << "from the ground towards the crate";
  EXPECT_NEAR(c.point.y, 0.f, 0.05f);
  // Dropped 1.5 m: it lands at about 5.4 m/s; the ground, still, comes up at it relative to the crate.
  EXPECT_NEAR(c.relativeVelocity.y, 5.4f, 0.3f);
  EXPECT_NEAR(ground.collisions.front().relativeVelocity.y, -5.4f, 0.3f);
  EXPECT_NEAR(rb.gameObject().position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, FreezingEveryAxisHoldsABodyStillUnderForceAndGravity) {
  Rigidbody& rb = dynamicBox("Truck", vec3(1, 5, 2), 3000.f);
  // The pushes below would move it plainly if an axis were free: 2e5 N on 3000 kg is about 67 m/s²
  // upwards, far more than gravity, and VelocityChange adds 3 m/s a step whatever the mass.
  rb.setFrozen({"posX", "posY", "posZ", "rotX", "rotY", "rotZ"});
  const engine::quat start = rb.gameObject().rotation();
  for (int i = 0; i < 50; ++i) {
    rb.AddForce(vec3(1e5f, 2e5f, -1e5f));
    rb.AddTorque(vec3(1e4f, 1e4f, 1e4f));
    rb.AddForce(vec3(3, 3, 3), ForceMode::VelocityChange);
    steps(1);
  }
  // Compared exactly, since a frozen body must not drift even by rounding.
  EXPECT_EQ(rb.gameObject().position(), vec3(1, 5, 2));
  EXPECT_EQ(rb.gameObject().rotation(), start);
  EXPECT_EQ(rb.velocity(), vec3(0.f));
  // An axis name that is not known is refused with an exception, not skipped.
  EXPECT_THROW(rb.setFrozen({"posW"}), engine::FieldError);
}

// One step after one push on a 2 kg body (a 1 m cube: I = m / 6 about each axis).
TEST_F(Bodies, TheFourForceModesGiveTheTextbookVelocityChange) {
  // With m = 2 and a step of 0.02 s, Force gives 4 * 0.02 / 2 = 0.04 m/s and 0.24 rad/s, Impulse 2
  // m/s and 12 rad/s. The other two modes leave mass and inertia out: 0.08 and 4 for both.
  const float dt = engine::Time::fixedDeltaTime, m = 2.f, inertia = m / 6.f;
  struct Case {
    ForceMode mode;
    float dv, dw;  // for a push of 4 along X, a twist of 4 about Y
  } cases[] = {
      {ForceMode::Force, 4 * dt / m, 4 * dt / inertia},
      {ForceMode::Impulse, 4 / m, 4 / inertia},
      {ForceMode::Acceleration, 4 * dt, 4 * dt},
      {ForceMode::VelocityChange, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Rigidbody& rb = dynamicBox("Body", vec3(0, 100, 0), m);
    // Gravity and angular drag would change the velocities as well and blur the comparison.
    rb.setUseGravity(false);
    rb.setAngularDrag(0);
    steps(1);
    rb.AddForce(vec3(4, 0, 0), c.mode);
    rb.AddTorque(vec3(0, 4, 0), c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.dv, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().y, c.dw, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.f, 1e-6f);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.dv, 1e-4f) << "a force acts for one step only";
    // The next case puts its body at the same spot, so this one has to be gone by then.
    rt.destroy(rb.gameObject());
    steps(1);
  }
}

TEST_F(Bodies, ABoxDroppedOnTerrainComesToRestAndSleeps) {
  auto field = std::make_shared<engine::HeightField>();
  // 33 samples a side over 64 m make 32 cells of 2 m. The heights are stored row by row, X running
  // fastest, and form a plane rising 0.02 per cell along X and 0.01 along Z.
  field->resolution = 33;
  field->size = {64, 64};
  for (int z = 0; z < 33; ++z)
    for (int x = 0; x < 33; ++x) field->heights.push_back(3.f + 0.02f * float(x) + 0.01f * float(z));
  SceneObject& ground = object("Ground", vec3(-32, 0, -32));  // the terrain's middle at the origin
  ground.addComponent<engine::TerrainCollider>().heightField = field;
  Rigidbody& rb = dynamicBox("Crate", vec3(0.3f, 8, -0.4f));
  steps(300);

  // heightAt counts from the terrain's corner at -32, so the crate's 0.3 and -0.4 become 32.3 and
  // 31.6; the surface there is about 3.48.
  const float surface = field->heightAt(32.3f, 31.6f);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_NEAR(rb.gameObject().position().y, surface + 0.5f, 0.05f);
  EXPECT_NEAR(rb.gameObject().position().x, 0.3f, 0.5f) << "it rests about where it fell";
  // Away from the crate, so the ray meets bare terrain; world 10 is 42 from the corner.
  const auto down = world.raycast(vec3(10, 50, 10), vec3(0, -1, 0), 100);
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->point.y, field->heightAt(42, 42), 1e-3f) << "the terrain lies where its height field says";
}

TEST_F(Bodies, AColliderAddedToABodyMidPlayJoinsItAndOneRemovedLeavesIt) {
  box("Ground", vec3(0, -0.5f, 0), vec3(20, 1, 20));
  SceneObject& cart = object("Cart", vec3(0, 0.5f, 0));
  cart.addComponent<engine::BoxCollider>();
  Rigidbody& rb = cart.addComponent<Rigidbody>();
  steps(20);
  // A roof on top of the cart: part of it, so it rests with the cart rather than falling through.
  SceneObject& roof = object("Roof", vec3(0, 1.5f, 0), &cart);
  // The roof has no body of its own, so its collider joins the one on its parent, the cart,
  // although that body is already being simulated.
  auto& roofBox = roof.addComponent<engine::BoxCollider>();
  steps(50);
  EXPECT_EQ(roofBox.attachedRigidbody(), &rb);
  EXPECT_NEAR(roof.position().y, 1.5f, 0.02f);
  // The roof's top is at y = 2, which is 3 m below the ray's start.
  auto hit = world.raycast(vec3(0, 5, 0), vec3(0, -1, 0), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject.get(), &roof);
  EXPECT_NEAR(hit->distance, 3.f, 1e-3f);
  // Disabling is enough to take the collider out of the body, and it counts at once: the next ray,
  // with no step between, goes through to the cart.
  roofBox.setEnabled(false);
  hit = world.raycast(vec3(0, 5, 0), vec3(0, -1, 0), 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject.get(), &cart);
}

TEST_F(Bodies, MovingABodysObjectByHandTeleportsIt) {
  Rigidbody& rb = dynamicBox("Crate", vec3(0, 10, 0));
  steps(20);
  const vec3 falling = rb.velocity();
  // A position set on the object is carried to the body by the next step and leaves the velocity
  // alone, so the crate goes on falling faster. Rigidbody::teleport, further down, stops the body
  // as well.
  rb.gameObject().setPosition(vec3(50, 10, 0));
  steps(1);
  EXPECT_NEAR(rb.gameObject().position().x, 50.f, 1e-4f);
  EXPECT_LT(rb.velocity().y, falling.y) << "a hand move keeps the velocity";
  rb.teleport(vec3(-5, 3, 0), engine::eulerToQuat(vec3(0, 90, 0)));
  EXPECT_EQ(rb.velocity(), vec3(0.f));
  steps(1);
  EXPECT_NEAR(rb.gameObject().position().x, -5.f, 1e-4f);
  EXPECT_NEAR(rb.gameObject().eulerAngles().y, 90.f, 1e-2f);
}

// A kinematic body goes only where its object is put, and shoves what is in the way.
TEST_F(Bodies, AKinematicBodyFollowsItsObjectAndPushesOthers) {
  box("Ground", vec3(0, -0.5f, 0), vec3(40, 1, 40));
  Rigidbody& crate = dynamicBox("Crate", vec3(2, 0.5f, 0));
  // Its underside is 0.1 above the ground, so it touches the crate alone. It is 3 m from the
  // crate, face to face, and reaches it after about 75 of the 100 steps.
  Rigidbody& pusher = dynamicBox("Pusher", vec3(-2, 0.6f, 0), 500.f);
  pusher.setIsKinematic(true);
  test::Listener& heard = crate.gameObject().addComponent<test::Listener>();
  steps(20);
  for (int i = 0; i < 100; ++i) {  // 2 m/s along +X for 2 s
    pusher.gameObject().setPosition(pusher.gameObject().position() + vec3(0.04f, 0, 0));
    steps(1);
  }
  EXPECT_NEAR(pusher.gameObject().position().x, 2.f, 1e-4f) << "nothing moves a kinematic body";
  EXPECT_NEAR(pusher.gameObject().position().y, 0.6f, 1e-4f) << "nor does gravity";
  // The pusher ends at x = 2 with its front at 2.5, so a crate pushed ahead of it has its centre
  // near 3 or beyond.
  EXPECT_GT(crate.gameObject().position().x, 2.8f) << "the crate was shoved ahead";
  // The push lasts many steps but is one collision, so it is reported once.
  EXPECT_EQ(std::count_if(heard.heard.begin(), heard.heard.end(),
                          [](const std::string& l) { return l.ends_with("hit Pusher"); }), 1);
}

TEST_F(Bodies, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  Rigidbody& rb = dynamicBox("Crate", vec3(0, 10, 0));
  rb.setUseGravity(false);
  rb.setVelocity(vec3(1, 0, 0));
  // A step takes 0.02 of the 0.03 s and 0.01 remains, half a step, so alpha is 0.5. Pose 0 is the
  // one before the step, pose 1 the one after it, and at 1 m/s they lie 0.02 apart.
  rt.frame(0.03f);  // one step and half a step left over
  EXPECT_NEAR(world.interpolationAlpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(rb.interpolatedPose(0).position.x, 0.f, 1e-5f);
  EXPECT_NEAR(rb.interpolatedPose(1).position.x, 0.02f, 1e-5f);
  EXPECT_NEAR(rb.interpolatedPose(world.interpolationAlpha()).position.x, 0.01f, 1e-5f);
}

TEST_F(Bodies, SleepWakeAndTheFieldsReadAndWriteTheLiveBody) {
  Rigidbody& rb = dynamicBox("Crate", vec3(0, 10, 0));
  steps(5);
  rb.Sleep();
  steps(10);
  EXPECT_TRUE(rb.IsSleeping());
  // Fifteen steps of free fall would take it down by nearly 0.5 m; the five before Sleep account
  // for about 0.03.
  EXPECT_NEAR(rb.gameObject().position().y, 10.f, 0.1f);
  rb.WakeUp();
  steps(10);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_LT(rb.velocity().y, -1.f);

  const engine::TypeInfo& type = rb.type();
  const auto& refs = rt.refs();
  // Written through the type's field table, as a name and a JSON value, then read from the Bullet
  // body without a step: a write has to take effect right away.
  type.field("velocity")->set(&rb, nlohmann::json::array({0, 0, 7}), refs);
  EXPECT_EQ(rb.bulletBody()->getLinearVelocity().z(), 7.f);
  type.field("mass")->set(&rb, 3000, refs);
  // Bullet keeps the inverse of the mass, so it is turned back, with some tolerance for rounding.
  EXPECT_NEAR(1.f / rb.bulletBody()->getInvMass(), 3000.f, 1e-2f);
  type.field("frozen")->set(&rb, nlohmann::json::array({"posY"}), refs);
  // Bullet multiplies motion along an axis by this factor, so 0 holds Y still.
  EXPECT_EQ(rb.bulletBody()->getLinearFactor().y(), 0.f);
  EXPECT_EQ(type.field("frozen")->get(&rb, refs), nlohmann::json::array({"posY"}));
  type.field("isKinematic")->set(&rb, true, refs);
  EXPECT_TRUE(rb.bulletBody()->isKinematicObject());
}

// The end state of a pile of boxes dropped from seeded random places. `leftovers` objects come
// and go first, so the pile's objects get other ids (reused in another order) than in a fresh run.
std::vector<vec3> dropPile(std::uint64_t seed, int leftovers = 0) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  ctx.make<engine::PhysicsWorld>();
  for (int i = 0; i < leftovers; ++i) rt.destroy(rt.createObject("Leftover"));
  rt.frame(0);
  engine::Random::seed(seed);
  auto& ground = rt.createObject("Ground");
  ground.setPosition(vec3(0, -0.5f, 0));
  ground.addComponent<engine::BoxCollider>().size = vec3(30, 1, 30);
  std::vector<engine::Handle<SceneObject>> boxes;
  for (int i = 0; i < 20; ++i) {
    auto& o = rt.createObject("Box" + std::to_string(i));
    o.setPosition(vec3(engine::Random::range(-2.f, 2.f), 1.f + float(i) * 1.2f, engine::Random::range(-2.f, 2.f)));
    o.setEulerAngles(vec3(0, engine::Random::range(0.f, 90.f), 0));
    o.addComponent<engine::BoxCollider>();
    o.addComponent<Rigidbody>().setMass(engine::Random::range(1.f, 5.f));
    boxes.emplace_back(&o);
  }
  for (int i = 0; i < 200; ++i) rt.frame(1.f / 60);
  std::vector<vec3> out;
  for (const auto& h : boxes) out.push_back(h->position());
  return out;
}

TEST(PhysicsDeterminism, TheSameSeedAndInputsGiveTheSameEndStateBitForBit) {
  // Needed here because this test has no physics fixture.
  engine::registerPhysicsTypes();
  // The second run has 50 leftovers, so equal results also show that the outcome does not depend
  // on object ids.
  const std::vector<vec3> first = dropPile(7), second = dropPile(7, 50);
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, so a difference in the last bit of one coordinate fails; the sizes were
  // asserted equal above, which keeps the read within both arrays.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(vec3)), 0);
  EXPECT_NE(std::memcmp(first.data(), dropPile(8).data(), first.size() * sizeof(vec3)), 0) << "the seed matters";
}

}  // namespace

namespace {

class Freeze : public test::PhysicsScene {};

TEST_F(Freeze, AFrozenAxisStopsTheMotionAlongIt) {
  // The local variable hides the fixture's method of the same name, even in its own initializer,
  // hence this->.
  engine::SceneObject& box = this->box("Crate", {0, 5, 0}, {1, 1, 1});
  auto& body = box.addComponent<engine::Rigidbody>();
  steps(1);
  body.setVelocity({0, 3, 2});
  // Frozen after the velocity is set, as the order is the point: 60 steps at 2 m/s along Z would
  // carry the crate 2.4 m if the speed it already had lived on.
  body.setFrozen({"posX", "posY", "posZ", "rotX", "rotY", "rotZ"});
  const engine::vec3 held = box.position();
  steps(60);
  EXPECT_LT(glm::length(box.position() - held), 1e-4f) << "no drift from the speed it had";
}

}  // namespace
