// The ground's colours, vertex by vertex: a road's wheel tracks darker than its crown, its worn
// edges lighter, and the wild ground in patches of dry grass among the green.
#include <gtest/gtest.h>

#include "engine/core/Mesh.h"
#include "engine/render/Terrain.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::vec3;

float brightness(vec3 c) { return c.r + c.g + c.b; }

class TerrainSurface : public test::RenderTest {
 protected:
  TerrainSurface() {
    // 1 m between samples; a straight road 8 m wide along Z at x = 50.
    terrain.heightField = engine::HeightField::fromDescription(
        R"({"resolution": 101, "size": [100, 100], "paths": [{"points": [[50, 0, -10], [50, 0, 110]], "width": 8}]})",
        "road");
    terrain.grassColor = {0.2f, 0.6f, 0.2f};
    terrain.dryGrassColor = {0.8f, 0.7f, 0.3f};
    terrain.dirtColor = {0.5f, 0.4f, 0.3f};
    terrain.rutColor = {0.25f, 0.2f, 0.15f};
    terrain.edgeColor = {0.75f, 0.65f, 0.5f};
    terrain.dirtShare = 0;
    terrain.speckle = 0;
    terrain.patchSize = 15;
  }
  vec3 colourAt(float x, float z) {
    const engine::Mesh& m = *terrain.mesh();
    std::size_t best = 0;
    for (std::size_t i = 1; i < m.positions.size(); ++i)
      if (glm::distance(m.positions[i], vec3(x, 0, z)) < glm::distance(m.positions[best], vec3(x, 0, z))) best = i;
    return vec3(m.colors[best]);
  }

  engine::Terrain& terrain = rt.createObject("Ground").addComponent<engine::Terrain>();
};

TEST_F(TerrainSurface, TheRoadsTracksAreDarkerThanItsCrownAndItsEdgesLighter) {
  for (const float z : {20.f, 50.f, 80.f}) {
    const float crown = brightness(colourAt(50, z));
    EXPECT_LT(brightness(colourAt(49, z)), crown - 0.2f) << "left track at z " << z;
    EXPECT_LT(brightness(colourAt(51, z)), crown - 0.2f) << "right track at z " << z;
    EXPECT_GT(brightness(colourAt(55, z)), crown + 0.1f) << "worn edge at z " << z;
    EXPECT_GT(brightness(colourAt(45, z)), crown + 0.1f) << "worn edge at z " << z;
  }
}

TEST_F(TerrainSurface, TheWildGroundIsPatchedWithDryGrassAsMuchAsItsShareAsks) {
  const auto dryPart = [&](float share) {
    terrain.dryShare = share;
    terrain.heightField = engine::HeightField::fromDescription(R"({"resolution": 101, "size": [100, 100]})", "wild");
    const engine::Mesh& m = *terrain.mesh();
    int dry = 0;
    for (const auto& c : m.colors)
      dry += glm::distance(vec3(c), terrain.dryGrassColor * 0.92f) < glm::distance(vec3(c), terrain.grassColor * 0.92f);
    return float(dry) / float(m.colors.size());
  };
  EXPECT_EQ(dryPart(0.f), 0.f) << "all green";
  const float some = dryPart(0.35f), most = dryPart(0.8f);
  EXPECT_GT(some, 0.1f);
  EXPECT_LT(some, 0.6f);
  EXPECT_GT(most, some + 0.2f);
}

}  // namespace
