// Scenery scattered over a terrain: where it stands, how it batches, how it thins out far away.
#include <algorithm>

#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/world/Scatter.h"
#include "engine/world/WorldTypes.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::vec2;
using engine::vec3;

class ScatterTest : public test::RenderTest {
 protected:
  static void SetUpTestSuite() {
    RenderTest::SetUpTestSuite();
    engine::registerWorldTypes();
  }
};

// Scenery stands on the wild ground of its terrain, the same for the same seed; its batch then
// draws it in one merged mesh a region, holding every triangle, with the scattered ones off.
TEST_F(ScatterTest, ScenerySpreadsOverWildGroundAndMergesIntoBatches) {
  engine::SceneObject& ground = rt.createObject("Ground");
  ground.setPosition(vec3(-50.f, 2.f, 0.f));
  auto& terrain = ground.addComponent<engine::Terrain>();
  terrain.heightField = engine::HeightField::fromDescription(
      R"({"resolution": 33, "size": [100, 100], "amplitude": 4, "frequency": 0.03,
          "paths": [{"points": [[50, 0, 0], [50, 0, 100]], "width": 10, "falloff": 6}]})", "ground");
  const vec3 pasture(20.f, 60.f, 15.f);  // a herd's clearing: x, z, radius
  const auto scenery = [&](int seed) -> engine::SceneObject& {
    engine::SceneObject& o = rt.createObject("Scenery", nullptr, true);
    auto& scatter = o.addComponent<engine::Scatter>();
    scatter.terrain = engine::Handle<engine::SceneObject>(&ground);
    scatter.meshes = {"models/tree", "models/rock"};
    scatter.count = 40;
    scatter.seed = seed;
    scatter.maxSlope = 90.f;
    scatter.clearings = {pasture};
    o.addComponent<engine::MeshBatch>().regionSize = 50.f;
    rt.spawn(o);
    return o;
  };
  const auto spots = [](const engine::SceneObject& o) {
    std::vector<vec3> out;
    for (const engine::SceneObject* c : o.children())
      if (c->name() != "Batch") out.push_back(c->position());
    return out;
  };
  engine::SceneObject& first = scenery(7);
  const std::vector<vec3> placed = spots(first);
  ASSERT_EQ(placed.size(), 40u);
  for (const vec3 p : placed) {
    const vec3 local = ground.inverseTransformPoint(p);
    EXPECT_GT(std::abs(local.x - 50.f), 5.f) << "off the road, at x " << local.x;
    EXPECT_GT(glm::distance(engine::vec2(local.x, local.z), engine::vec2(pasture.x, pasture.y)), pasture.z) << "out of the clearing";
    EXPECT_NEAR(local.y, terrain.heightField->heightAt(local.x, local.z), 1e-3f) << "on the ground";
  }
  EXPECT_EQ(spots(scenery(7)), placed) << "the same seed, the same wood";
  EXPECT_NE(spots(scenery(8)), placed);

  std::size_t scattered = 0;
  for (const engine::SceneObject* c : first.children())
    if (const auto* r = c->getComponent<engine::MeshRenderer>(); r && c->name() != "Batch") scattered += r->mesh->triangleCount();
  rt.frame(1.f / 60);  // Start merges
  const auto* batch = first.getComponent<engine::MeshBatch>();
  EXPECT_GE(batch->batches(), 2);
  EXPECT_LE(batch->batches(), 6) << "one mesh a 50 m region: trees and rocks share the default material";
  std::size_t merged = 0;
  int drawn = 0;
  for (const engine::SceneObject* c : first.children()) {
    const auto* r = c->getComponent<engine::MeshRenderer>();
    if (c->name() == "Batch") {
      merged += r->mesh->triangleCount();
      ++drawn;
    } else {
      EXPECT_FALSE(r->enabled()) << c->name() << " is drawn by its batch";
    }
  }
  EXPECT_EQ(drawn, batch->batches());
  EXPECT_EQ(merged, scattered);
}

// Seen from afar a region is drawn with its members' far models, a fraction of the triangles in
// the same bounds; small things go altogether past their draw distance, unless a larger thing of
// their region is still seen. Denser scenery is the same wood with more in between.
TEST_F(ScatterTest, FarSceneryIsCheapAndDenserSceneryKeepsItsTrees) {
  engine::SceneObject& ground = rt.createObject("Ground");
  auto& terrain = ground.addComponent<engine::Terrain>();
  terrain.heightField = engine::HeightField::fromDescription(
      R"({"resolution": 33, "size": [100, 100], "amplitude": 2, "frequency": 0.03})", "ground");
  const auto scenery = [&](std::vector<std::string> meshes, float density) -> engine::SceneObject& {
    engine::SceneObject& o = rt.createObject("Scenery", nullptr, true);
    auto& scatter = o.addComponent<engine::Scatter>();
    scatter.terrain = engine::Handle<engine::SceneObject>(&ground);
    scatter.meshes = std::move(meshes);
    scatter.count = 30;
    scatter.maxSlope = 90.f;
    o.addComponent<engine::MeshBatch>().regionSize = 50.f;
    engine::Scatter::density = density;
    rt.spawn(o);
    engine::Scatter::density = 1.f;
    return o;
  };
  const auto placed = [](const engine::SceneObject& o) {
    std::vector<vec3> out;
    for (const engine::SceneObject* c : o.children()) out.push_back(c->position());
    return out;
  };
  const struct {
    std::vector<std::string> meshes;
    bool vanishes;
  } cases[] = {{{"models/tree", "models/rock"}, false}, {{"models/pine"}, false}, {{"models/bush"}, true}};
  for (const auto& c : cases) {
    engine::SceneObject& wood = scenery(c.meshes, 1.f);
    const std::vector<vec3> sparse = placed(wood);
    const std::vector<vec3> dense = placed(scenery(c.meshes, 4.f));
    ASSERT_EQ(dense.size(), 4 * sparse.size()) << c.meshes.front();
    EXPECT_TRUE(std::equal(sparse.begin(), sparse.end(), dense.begin())) << "the same spots first";
    rt.frame(1.f / 60);  // Start merges
    int batches = 0;
    for (const engine::SceneObject* o : wood.children()) {
      if (o->name() != "Batch") continue;
      ++batches;
      const auto* r = o->getComponent<engine::MeshRenderer>();
      ASSERT_TRUE(r->farMesh) << c.meshes.front();
      EXPECT_LT(r->farMesh->triangleCount() * 2, r->mesh->triangleCount()) << c.meshes.front();
      EXPECT_GT(r->farFrom, 0.f);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(r->farMesh->boundsMin()[axis], r->mesh->boundsMin()[axis], 0.6f) << c.meshes.front();
        EXPECT_NEAR(r->farMesh->boundsMax()[axis], r->mesh->boundsMax()[axis], 0.6f) << c.meshes.front();
      }
      EXPECT_EQ(r->drawDistance > 0.f, c.vanishes) << c.meshes.front();
      if (c.vanishes) {
        EXPECT_GT(r->drawDistance, r->farFrom);
      }
    }
    EXPECT_GT(batches, 0);
  }
}

}  // namespace
