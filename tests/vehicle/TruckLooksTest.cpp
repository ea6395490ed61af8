// The four trucks' models: closed parts facing out, the bed's floor drawn where the load lies on
// its collider, and each whole truck within the software renderer's triangle budget.
#include <functional>

#include "../support/MeshShape.h"
#include "TestTrack.h"
#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TruckModels.h"

namespace {

using engine::vec3;

class TruckLooks : public test::TestTrack {
 protected:
  engine::SceneObject& truck(int k) { return *host_->runtime().findPath(test::kTrucks[k]); }
};

TEST_F(TruckLooks, EveryPartIsClosedAndFacesOutwards) {
  for (const std::string& name : engine::truckModelNames()) {
    const auto mesh = engine::Assets::load<engine::Mesh>(name);
    ASSERT_FALSE(mesh->indices.empty()) << name;
    const test::MeshShape shape = test::shapeOf(*mesh);
    EXPECT_GT(shape.volume, 0.0) << name;
    EXPECT_EQ(shape.disagreeing, 0) << name;
  }
}

// Looking straight down on the bed collider's top, the first floor the bed's model shows there
// lies at the collider's height: the load rests on what the player sees.
TEST_F(TruckLooks, TheBedsFloorIsDrawnOnItsCollider) {
  for (int k = 0; k < 4; ++k) {
    engine::SceneObject& t = truck(k);
    const auto* collider = t.findChild("BedFloor")->getComponent<engine::BoxCollider>();
    const auto* bed = t.findChild("Bed")->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(collider && bed && bed->mesh) << test::kTrucks[k];
    const engine::Mesh& m = *bed->mesh;
    const float top = collider->center.y + collider->size.y / 2;
    // Inside the rims, where the load sits.
    const vec3 lo = collider->center - collider->size / 2.f + vec3(0.15f), hi = collider->center + collider->size / 2.f - vec3(0.15f);
    for (float x = lo.x; x <= hi.x; x += (hi.x - lo.x) / 4)
      for (float z = lo.z; z <= hi.z; z += (hi.z - lo.z) / 6) {
        float seen = -1e9f;  // the highest upward face under (x, z), below the bows
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
          const vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
          const vec3 n = glm::cross(b - a, c - a);
          if (n.y <= 1e-6f) continue;
          const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
          const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
          const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
          if (u < 0 || v < 0 || u + v > 1) continue;
          const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
          if (y < top + 0.5f) seen = std::max(seen, y);
        }
        EXPECT_NEAR(seen, top, 0.01f) << test::kTrucks[k] << " at x " << x << ", z " << z;
      }
  }
}

TEST_F(TruckLooks, EachTruckKeepsToItsTriangleBudget) {
  for (int k = 0; k < 4; ++k) {
    std::size_t triangles = 0, parts = 0;
    std::function<void(const engine::SceneObject&)> count = [&](const engine::SceneObject& o) {
      if (const auto* r = o.getComponent<engine::MeshRenderer>(); r && r->mesh) {
        triangles += r->mesh->triangleCount();
        ++parts;
      }
      for (const engine::SceneObject* child : o.children()) count(*child);
    };
    count(truck(k));
    EXPECT_GE(parts, 10u) << test::kTrucks[k] << ": body, bed, four wheels and four lamps";
    EXPECT_LE(triangles, 3000u) << test::kTrucks[k];
    std::cout << test::kTrucks[k] << ": " << triangles << " triangles with every lamp lit\n";
  }
}

}  // namespace
