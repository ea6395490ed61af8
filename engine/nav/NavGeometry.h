#pragma once
// What a navmesh is baked from, in world space: the surfaces agents walk on and the static
// obstacles carved out of them. Gathered on the main thread, baked on a worker.
#include <cstdint>
#include <vector>

#include "engine/core/Mesh.h"

namespace engine {

struct NavBakeSettings;

struct NavGeometry {
  Mesh walkable;                 // ground and anything marked walkable; steep faces stay unwalkable
  std::vector<Mesh> obstacles;   // one per static collider; its convex outline is carved out

  void addWalkable(const Mesh& mesh, const glm::mat4& transform = glm::mat4(1.f));
  void addObstacle(const Mesh& mesh, const glm::mat4& transform = glm::mat4(1.f));
  bool empty() const { return walkable.triangleCount() == 0; }

  // The same triangles with the same settings give the same key (the bake cache's key).
  std::uint64_t hash(const NavBakeSettings& settings) const;
};

}  // namespace engine
