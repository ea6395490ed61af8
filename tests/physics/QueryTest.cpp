#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Commands.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"

using engine::SceneObject;
using engine::vec3;
using nlohmann::json;

namespace {

class Queries : public test::PhysicsScene {
 protected:
  // A target box 10 m down +Z on layer 3, with a trigger volume and a layer-0 post before it.
  void SetUp() override {
    // Its near face is at z = 9.5 and its top at y = 1.5; the distances expected below come from
    // these.
    SceneObject& target = box("Target", vec3(0, 1, 10), vec3(1.f));
    target.getComponent<engine::BoxCollider>()->layer = 3;
    box("Gate", vec3(0, 1, 5), vec3(2.f), true);
    box("Post", vec3(3, 1, 5), vec3(0.5f));
  }
  json command(const json& request) {
    // The handler is called directly, so a CommandError it throws reaches the test that made the
    // request.
    const engine::CommandHandler* handler = engine::Commands::find(request.at("cmd").get<std::string>());
    EXPECT_NE(handler, nullptr);
    return (*handler)(request);
  }
};

TEST_F(Queries, ARayFindsTheNearestColliderItMayHit) {
  struct Case {
    const char* name;
    vec3 from, dir;
    // Bit n lets the ray hit layer n: 1u << 3 admits the target's layer alone, ~(1u << 3) all the
    // others.
    std::uint32_t mask;
    bool triggers;
    const char* hit;  // null: nothing
    // Measured along the normalized direction, so {0, 0, 20} still gives 9.5. The slanted ray {3,
    // 0, -5} meets the post's far face z = 5.25 after 0.95 of its vector, at x = 2.85, within the
    // post's 2.75 to 3.25; 0.95 * sqrt(34) = 5.5394.
    float distance;
    vec3 normal;
  } cases[] = {
      {"through the trigger to the target", {0, 1, 0}, {0, 0, 1}, ~0u, false, "Target", 9.5f, {0, 0, -1}},
      {"the trigger when asked", {0, 1, 0}, {0, 0, 1}, ~0u, true, "Gate", 4.f, {0, 0, -1}},
      {"a direction of any length", {0, 1, 0}, {0, 0, 20}, ~0u, false, "Target", 9.5f, {0, 0, -1}},
      {"its layer masked out", {0, 1, 0}, {0, 0, 1}, ~(1u << 3), false, nullptr, 0, {}},
      {"only its layer", {3, 1, 0}, {0, 0, 1}, 1u << 3, false, nullptr, 0, {}},
      {"the post on layer 0", {3, 1, 0}, {0, 0, 1}, 1u, false, "Post", 4.75f, {0, 0, -1}},
      {"from above", {0, 20, 10}, {0, -1, 0}, ~0u, false, "Target", 18.5f, {0, 1, 0}},
      {"too short", {0, 1, 0}, {0, 0, 1}, ~0u, false, nullptr, 0, {}},
      {"from inside the post: not the post", {3, 1, 5}, {0, 0, 1}, ~0u, false, nullptr, 0, {}},
      {"from inside the target: through to the post", {0, 1, 10}, {3, 0, -5}, ~0u, false, "Post", 5.5394f, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A length of 9 ends half a metre before the target's face at 9.5; 100 is long enough not to
    // decide any other case.
    const float length = std::string(c.name) == "too short" ? 9.f : 100.f;
    const auto hit = world.raycast(c.from, c.dir, length, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    // ASSERT, because the checks below dereference the hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), c.hit);
    // Compared by address, since a name alone would not prove that collider and object belong
    // together.
    EXPECT_EQ(&hit->collider->gameObject(), hit->gameObject.get());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.f, 5e-3f);  // Bullet finds box normals by GJK
    EXPECT_NEAR(glm::length(hit->point - (c.from + glm::normalize(c.dir) * c.distance)), 0.f, 1e-3f);
  }
  // With triggers let in, hits come nearest first: the gate at 4, the target at 9.5. The post at x
  // = 3 is off this line.
  const auto all = world.raycastAll(vec3(0, 1, 0), vec3(0, 0, 1), 100, ~0u, true);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject->name(), "Gate");
  EXPECT_EQ(all[1].gameObject->name(), "Target");
}

TEST_F(Queries, TheDriverCastsRaysAndTeleports) {
  // The request says nothing of triggers, and the answer is the target behind the gate: the
  // command passes through triggers by default.
  json reply = command({{"cmd", "raycast"}, {"from", {0, 1, 0}}, {"dir", {0, 0, 1}}, {"length", 50}});
  EXPECT_EQ(reply["hit"], true);
  EXPECT_EQ(reply["path"], "Target");
  EXPECT_NEAR(reply["distance"].get<float>(), 9.5f, 1e-3f);
  EXPECT_NEAR(reply["normal"][2].get<float>(), -1.f, 1e-3f);
  EXPECT_EQ(command({{"cmd", "raycast"}, {"from", {0, 1, 0}}, {"dir", {0, 0, -1}}, {"length", 50}})["hit"], false);

  // Moved by the driver, the target is where the next ray looks at once.
  command({{"cmd", "teleport"}, {"path", "Target"}, {"position", {0, 1, 20}}, {"yaw", 45}});
  reply = command({{"cmd", "raycast"}, {"from", {0, 1, 0}}, {"dir", {0, 0, 1}}, {"length", 50}});
  EXPECT_EQ(reply["path"], "Target");
  // Half the diagonal of the 1 x 1 box is sqrt(0.5), about 0.707, so the corner is met at about
  // 19.293.
  EXPECT_NEAR(reply["distance"].get<float>(), 20.f - std::sqrt(0.5f), 1e-3f) << "turned 45°: a corner faces the ray";

  SceneObject& crate = coastingSphere("Crate", vec3(0, 30, 0), vec3(0, -3, 0));
  // The crate is moving in the world before it is teleported, so the zero velocity checked below
  // is the teleport's doing.
  steps(2);
  reply = command({{"cmd", "teleport"}, {"path", "Crate"}, {"position", {7, 8, 9}}});
  EXPECT_EQ(reply["position"], json::array({7.f, 8.f, 9.f}));
  EXPECT_EQ(crate.getComponent<engine::Rigidbody>()->velocity(), vec3(0.f));
  steps(1);
  EXPECT_EQ(crate.position(), vec3(7, 8, 9)) << "velocity cleared, no gravity: it stays";
}

TEST_F(Queries, BadDriverRequestsAreClearErrors) {
  // 1e308 and 1e39 are finite as doubles but beyond a float's largest value, about 3.4e38, so they
  // must be refused before they are narrowed. A zero direction has no length to normalize by.
  const json bad[] = {
      {{"cmd", "teleport"}, {"path", "Nowhere"}, {"position", {0, 0, 0}}},
      {{"cmd", "teleport"}, {"path", "Target"}},
      {{"cmd", "teleport"}, {"path", "Target"}, {"position", {0, 0}}},
      {{"cmd", "teleport"}, {"path", "Target"}, {"position", {0, 0, 0}}, {"yaw", "north"}},
      {{"cmd", "teleport"}, {"path", "Target"}, {"position", {0, 0, 0}}, {"yaw", 1e308}},
      {{"cmd", "teleport"}, {"path", "Target"}, {"position", {1e39, 0, 0}}},
      {{"cmd", "teleport"}, {"position", {0, 0, 0}}},
      {{"cmd", "raycast"}, {"from", {0, 0, 0}}, {"dir", {0, 0, 0}}},
      {{"cmd", "raycast"}, {"from", {0, 0, 0}}, {"dir", {0, "up", 0}}},
      {{"cmd", "raycast"}, {"dir", {0, 1, 0}}},
      {{"cmd", "raycast"}, {"from", {0, 0, 0}}, {"dir", {0, 1, 0}}, {"length", -1}},
      {{"cmd", "raycast"}, {"from", {0, 0, 0}}, {"dir", {0, 1, 0}}, {"length", 1e308}},
  };
  for (const json& request : bad) {
    SCOPED_TRACE(request.dump());
    EXPECT_THROW(command(request), engine::CommandError);
  }
}

// Each kind's shape as triangles lands where its rays hit: one test of both faces of the shape.
TEST_F(Queries, EveryColliderKindGivesWorldTrianglesWhereRaysHitIt) {
  auto field = std::make_shared<engine::HeightField>();
  field->resolution = 5;
  field->size = {8, 8};
  field->heights.assign(25, 0.f);
  // Row 2, column 2 of a 5 x 5 grid (2 * 5 + 2 = 12). Its height of 2 becomes 4 under the y scale
  // of 2.
  field->heights[12] = 2.f;  // a bump in the middle
  struct Case {
    const char* name;
    // A plain function pointer cannot carry captures, so the height field is handed to every
    // maker, though only the terrain uses it.
    void (*make)(SceneObject&, std::shared_ptr<engine::HeightField>);
    float top;  // the shape's highest point above its object, scale (1, 2, 1) applied
  } cases[] = {
      {"box", [](SceneObject& o, auto) { o.addComponent<engine::BoxCollider>().size = vec3(1, 1, 1); }, 1.f},
      {"sphere", [](SceneObject& o, auto) { o.addComponent<engine::SphereCollider>().radius = 0.5f; }, 1.f},
      {"capsule", [](SceneObject& o, auto) { o.addComponent<engine::CapsuleCollider>().height = 1.f; }, 1.f},
      {"cylinder", [](SceneObject& o, auto) { o.addComponent<engine::CylinderCollider>().height = 1.f; }, 1.f},
      {"convex", [](SceneObject& o, auto) {
         // The peak at y = 0.5 is right above the object's origin, where the ray comes down;
         // scaled by 2 it is at 1.
         o.addComponent<engine::ConvexCollider>().points = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 0.5f, 0}};
       }, 1.f},
      {"mesh", [](SceneObject& o, auto) { o.addComponent<engine::MeshCollider>().mesh = engine::Mesh::box(vec3(1.f)); }, 1.f},
      {"terrain", [](SceneObject& o, auto f) {
         // The field is 8 wide, so a shift of -4 brings its middle sample onto the object's axis,
         // under the ray.
         auto& t = o.addComponent<engine::TerrainCollider>();
         t.heightField = f;
         t.center = vec3(-4, 0, -4);  // centred on its object
       }, 4.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Far from the fixture's boxes, which all lie below x = 4, so the x range tested on the debug
    // lines picks out this shape alone.
    SceneObject& o = object(c.name, vec3(100, 0, 100));
    o.setLocalScale(vec3(1, 2, 1));
    c.make(o, field);
    const auto hit = world.raycast(vec3(100, 50, 100), vec3(0, -1, 0), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.get(), &o);
    EXPECT_NEAR(hit->point.y, c.top, 0.05f);
    engine::Mesh triangles;
    // The triangles are appended to an empty mesh, so its bounds are those of this collider only.
    o.getComponent<engine::Collider>()->appendWorldTriangles(triangles);
    ASSERT_GT(triangles.triangleCount(), 0u);
    EXPECT_NEAR(triangles.boundsMax().y, c.top, 0.05f);
    const auto lines = world.debugView().lines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::DebugLine& l) {
      return l.kind == engine::ColliderKind::Static && l.from.x > 95 && l.from.x < 105;
    }));
    // Destruction waits for the end of a frame. Without the step after it, the next case's ray
    // could still hit this shape, as all of them stand in the same place.
    rt.destroy(o);
    steps(1);
  }
}

TEST_F(Queries, TheDebugViewTellsTriggersStaticAndDynamicApart) {
  // The fixture has only static boxes and a trigger; this is the one dynamic body.
  coastingSphere("Ball", vec3(0, 5, 0), vec3(1, 0, 0));
  steps(1);
  const auto lines = world.debugView().lines;
  const auto has = [&](engine::ColliderKind k) {
    return std::any_of(lines.begin(), lines.end(), [&](const engine::DebugLine& l) { return l.kind == k; });
  };
  EXPECT_TRUE(has(engine::ColliderKind::Static));
  EXPECT_TRUE(has(engine::ColliderKind::Trigger));
  EXPECT_TRUE(has(engine::ColliderKind::Dynamic));
  EXPECT_NE(engine::PhysicsDebugView::colorOf(engine::ColliderKind::Trigger),
            engine::PhysicsDebugView::colorOf(engine::ColliderKind::Static));
}

}  // namespace

namespace {

// The host may make the world after the scene, and tear it down before the scene goes.
// Triangles without area (a mesh collapsed to a point or a line) are dropped as the collider
// is built; what has area still collides.
TEST_F(Queries, AMeshColliderDropsTrianglesWithoutArea) {
  auto mesh = engine::Mesh::box(vec3(1.f));
  const auto corner = std::uint32_t(mesh->positions.size());
  mesh->positions.insert(mesh->positions.end(), {vec3(0.5f), vec3(0.5f), vec3(0.5f, 0.5f, 0.7f)});
  // The first two corners are the same point, so odd i gives a line and even i a single point. The
  // box's own triangles stay in front of these in the index list.
  for (int i = 0; i < 100000; ++i) mesh->indices.insert(mesh->indices.end(), {corner, corner + 1, corner + (i % 2 ? 2u : 0u)});
  SceneObject& o = object("Collapsed", vec3(100, 0, 100));
  o.addComponent<engine::MeshCollider>().mesh = mesh;
  const auto hit = world.raycast(vec3(100, 50, 100), vec3(0, -1, 0), 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject.get(), &o);
  EXPECT_NEAR(hit->point.y, 0.5f, 0.05f);
}

TEST(PhysicsWorldLifetime, AWorldMadeAfterItsSceneTakesItIn) {
  engine::registerPhysicsTypes();
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  SceneObject& ground = rt.createObject("Ground");
  ground.addComponent<engine::BoxCollider>().size = vec3(10, 1, 10);
  SceneObject& crate = rt.createObject("Crate");
  crate.setPosition(vec3(0, 3, 0));
  crate.addComponent<engine::BoxCollider>();
  crate.addComponent<engine::Rigidbody>();
  engine::PhysicsWorld& world = ctx.make<engine::PhysicsWorld>();
  for (int i = 0; i < 100; ++i) rt.frame(0.02f);
  EXPECT_NEAR(crate.position().y, 1.f, 0.02f) << "it fell onto the ground";
  const auto hit = world.raycast(vec3(0, 10, 0), vec3(0, -1, 0), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject.get(), &crate);
  crate.setActive(false);  // it leaves the world
  const auto below = world.raycast(vec3(0, 10, 0), vec3(0, -1, 0), 20);
  ASSERT_TRUE(below);
  EXPECT_EQ(below->gameObject.get(), &ground);
  rt.destroy(crate);
  rt.frame(0.02f);
}

}  // namespace
