/*
 * Checks generated geometry: which way the triangles of the primitive meshes face, and the ground
 * that height fields build from JSON descriptions. The height field tests sample single points,
 * chosen so that one hill, rise, flat or path decides the expected height there.
 */
#include <gtest/gtest.h>

#include "engine/core/Mesh.h"

using namespace engine;

namespace {

TEST(Mesh, PrimitivesFaceOutward) {
  const std::pair<const char*, std::shared_ptr<Mesh>> meshes[] = {
      {"box", Mesh::box({2, 1, 3})}, {"cylinder", Mesh::cylinder()}, {"sphere", Mesh::sphere()}, {"plane", Mesh::plane()}};
  for (const auto& [name, m] : meshes) {
    ASSERT_GT(m->triangleCount(), 0u) << name;
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
      const vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]], c = m->positions[m->indices[i + 2]];
      // The cross product's direction follows the winding order and its length is twice the
      // triangle's area, so a collapsed triangle has no direction to test.
      const vec3 n = glm::cross(b - a, c - a);
      if (glm::length(n) < 1e-7f) continue;  // a sphere's pole
      const vec3 centroid = (a + b + c) / 3.f;
      // For a convex shape around the origin, the way from the origin to a triangle's centroid
      // points outward. A flat plane has no inside, so up stands in for it.
      const vec3 outward = std::string(name) == "plane" ? kUp : centroid;
      EXPECT_GT(glm::dot(n, outward), 0.f) << name << " triangle " << i / 3;
    }
  }
}

TEST(HeightField, RoadsWidenPointByPointAndTheGroundRisesOutsideItsRectangle) {
  // A flat ground with a hill, rising beyond x = 150, crossed by a road 4 m wide at z = 10
  // and 20 m wide at z = 90.
  const auto f = HeightField::fromDescription(R"({
      "resolution": 101, "size": [200, 100], "amplitude": 0,
      "hills": [{"center": [40, 50], "radius": 20, "height": 6}],
      "rises": [{"min": [0, 0], "max": [150, 100], "height": 10, "falloff": 40}],
      "paths": [{"points": [[100, 2, 10, 4], [100, 2, 90, 20]], "falloff": 4}]})", "roads");
  EXPECT_NEAR(f->heightAt(40, 50), 6.f, 1e-3f) << "the hill's top";
  EXPECT_NEAR(f->heightAt(70, 50), 0.f, 1e-3f) << "beyond the hill's radius";
  EXPECT_NEAR(f->heightAt(148, 50), 0.f, 1e-3f) << "inside the rectangle";
  EXPECT_NEAR(f->heightAt(190, 50), 10.f, 1e-3f) << "the full rise, falloff metres outside it";
  // Interpolated linearly, the road at z = 88 is 4 + 16 * 78 / 80 = 19.6 m wide, so x = 107 lies 7
  // m off the centre line, within the 9.8 m half width.
  EXPECT_NEAR(f->heightAt(107, 88), 2.f, 1e-3f) << "within the wide end's half width";
  // At z = 12 the half width is 2.2 m, and the falloff of 4 m ends 6.2 m from the centre line;
  // this point is 10 m away.
  EXPECT_NEAR(f->heightAt(110, 12), 0.f, 1e-3f) << "beyond the narrow end's half width and falloff";
  // Samples lie 2 m apart in x and 1 m in z, stored row by row along z, so row 88, column 53 is
  // (106, 88).
  EXPECT_GT(f->worn[88 * 101 + 53], 0.9f) << "the wide end is worn at (106, 88)";
}

TEST(HeightField, FlatsAndPathsPullTheGroundToTheirHeight) {
  const auto f = HeightField::fromDescription(R"({
      "resolution": 65, "size": [200, 100], "amplitude": 10, "seed": 4,
      "flats": [{"center": [50, 50], "radius": 10, "falloff": 5, "height": 3}],
      "paths": [{"points": [[120, 1, 10], [120, 5, 90]], "width": 6, "falloff": 5}]})", "t");
  EXPECT_NEAR(f->heightAt(50, 50), 3.f, 1e-3f);
  EXPECT_NEAR(f->heightAt(120, 50), 3.f, 0.2f) << "halfway along a road rising from 1 to 5";
  EXPECT_GT(f->maxHeight() - f->minHeight(), 2.f) << "the rest of the ground has relief";
  const auto again = HeightField::fromDescription(R"({"resolution": 65, "size": [200, 100], "amplitude": 10, "seed": 4})", "u");
  const auto same = HeightField::fromDescription(R"({"resolution": 65, "size": [200, 100], "amplitude": 10, "seed": 4})", "v");
  EXPECT_EQ(again->heights, same->heights) << "the same description builds the same ground";
  const auto mesh = f->toMesh();
  EXPECT_EQ(mesh->positions.size(), 65u * 65u);
  EXPECT_GT(glm::dot(glm::cross(mesh->positions[mesh->indices[1]] - mesh->positions[mesh->indices[0]],
                                mesh->positions[mesh->indices[2]] - mesh->positions[mesh->indices[0]]),
                     kUp),
            0.f);
  EXPECT_ANY_THROW(HeightField::fromDescription(R"({"resolution": 1})", "bad"));
  EXPECT_ANY_THROW(HeightField::fromDescription(R"({"size": [0, 5]})", "bad"));
}

}  // namespace
