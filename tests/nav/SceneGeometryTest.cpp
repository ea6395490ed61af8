/*
 * Checks which objects of a scene end up in the navmesh and in what role. One level is built from
 * colliders that count and colliders that must be left out. The geometry gathered from it is first
 * counted, then baked and sampled at the places in question. The remaining tests turn the walkable
 * platform into an obstacle, and leave out the ground altogether.
 */
#include "NavFixture.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/SceneGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

using engine::vec3;

namespace {

class SceneGeometry : public test::NavTest {
 protected:
  // Hides the base class's function of the same name, and GoogleTest calls only this one, so the
  // navigation types have to be registered through the explicit call.
  static void SetUpTestSuite() {
    test::NavTest::SetUpTestSuite();
    engine::registerPhysicsTypes();
  }

  // The collider is returned so that callers can set its flags or reach its object in the same
  // statement.
  engine::BoxCollider& box(const char* name, vec3 at, vec3 size, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = rt.createObject(name, parent);
    o.setPosition(at);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    return c;
  }

  // A level as a scene would hold it: 60 m of flat terrain, a wall across it, a platform marked
  // walkable, and pieces that must stay out of the navmesh.
  void buildLevel() {
    engine::SceneObject& ground = rt.createObject("Terrain");
    // The terrain extends from its object's position, so -30 with a size of 60 centres it on the
    // origin.
    ground.setPosition(vec3(-30, 0, -30));
    ground.addComponent<engine::TerrainCollider>().heightField = engine::HeightField::fromDescription(
        R"({"resolution": 9, "size": [60, 60], "amplitude": 0})", "test/flat");
    box("Wall", vec3(0, 1.5f, 0), vec3(24, 3, 1));
    engine::SceneObject& platform = rt.createObject("Platform");
    platform.addComponent<engine::NavSurface>();
    // The deck's top is at 0.25 + 0.25 = 0.5 m. The surface mark sits on the parent while the
    // collider is on this child, so the mark must reach down to children.
    box("Deck", vec3(-15, 0.25f, -15), vec3(8, 0.5f, 8), &platform);
    box("Crate", vec3(12, 1, 12), vec3(2, 2, 2)).gameObject().addComponent<engine::Rigidbody>();
    box("Zone", vec3(-12, 1, 12), vec3(4, 2, 4)).isTrigger = true;
    box("Hidden", vec3(12, 1, -12), vec3(4, 2, 4)).gameObject().setActive(false);
  }
};

TEST_F(SceneGeometry, StaticCollidersAreGroundOrObstaclesAndTheRestStaysOut) {
  buildLevel();
  const engine::NavGeometry g = engine::gatherSceneGeometry(rt);
  EXPECT_EQ(g.obstacles.size(), 1u) << "the wall only: not the body's crate, the trigger or the inactive box";
  // Nine samples a side make 8 × 8 cells of two triangles, 128 in all, and the box adds 12, which
  // makes 140.
  EXPECT_EQ(g.walkable.triangleCount(), 8u * 8u * 2u + 12u) << "the terrain and the deck";

  // No geometry source is set here, so the bake has to gather the scene by itself.
  nav.setAutoBake(true);
  run(1);
  ASSERT_TRUE(nav.waitUntilReady()) << nav.lastError();
  EXPECT_FALSE(nav.samplePosition(vec3(0, 0, 0), 0.4f, nullptr)) << "carved round the wall";
  for (vec3 p : {vec3(12, 0, 12), vec3(-12, 0, 12), vec3(12, 0, -12)})
    EXPECT_TRUE(nav.samplePosition(p, 0.4f, nullptr)) << "ground under a body, a trigger or an inactive box";
  vec3 deck;
  ASSERT_TRUE(nav.samplePosition(vec3(-15, 0.6f, -15), 0.5f, &deck));
  EXPECT_NEAR(deck.y, 0.5f, 0.2f) << "the deck's top is walkable";
  EXPECT_GT(nav.pathLength(vec3(0, 0, -8), vec3(0, 0, 8)), 24.f) << "the way round the wall";
}

TEST_F(SceneGeometry, ANavSurfaceTurnsGroundIntoAnObstacle) {
  buildLevel();
  engine::SceneObject* deck = rt.findPath("Platform");
  deck->getComponent<engine::NavSurface>()->walkable = false;
  const engine::NavGeometry g = engine::gatherSceneGeometry(rt);
  // The deck now joins the wall as an obstacle.
  EXPECT_EQ(g.obstacles.size(), 2u);
  nav.bakeAsync(g);
  ASSERT_TRUE(nav.waitUntilReady());
  EXPECT_FALSE(nav.samplePosition(vec3(-15, 0.5f, -15), 0.5f, nullptr)) << "not on the deck, nor under it";
}

TEST_F(SceneGeometry, ASceneWithNoGroundBakesNothingAndSaysSo) {
  box("Wall", vec3(0, 1.5f, 0), vec3(24, 3, 1));
  auto& agent = agentAt(vec3(0, 0, -5));
  agent.SetDestination(vec3(0, 0, 5));
  engine::log::setQuietBelow(engine::log::Level::Error);
  nav.setAutoBake(true);
  run(10);
  // The log level is set through a free function, not on an object of this test, so it is put back
  // for whatever runs next.
  engine::log::setQuietBelow(engine::log::Level::Debug);
  EXPECT_FALSE(nav.isReady());
  EXPECT_NE(nav.lastError().find("no walkable geometry"), std::string::npos);
  // Exact equality: an agent that has a destination but no mesh must not move at all.
  EXPECT_EQ(agent.gameObject().position(), vec3(0, 0, -5));
}

}  // namespace
