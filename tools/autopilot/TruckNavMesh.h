#pragma once
// The level's walkable ground for a truck: the game's navmesh is baked for animals and men, a
// gap between two trees that lets them through does not let a truck through. This one is
// baked from the same colliders for the truck's half width (once a level: the bake cache keeps
// it), and answers the planner's questions: a path, the nearest point, open ground between two
// points.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class dtNavMeshQuery;

namespace engine {
class NavMesh;
}

namespace tools {

class TruckNavMesh {
 public:
  TruckNavMesh();
  ~TruckNavMesh();
  TruckNavMesh(TruckNavMesh&&) noexcept;
  TruckNavMesh& operator=(TruckNavMesh&&) noexcept;

  // From the live scene's static colliders, keeping `clearance` metres between the truck's
  // centre line and anything solid. False with `error` set when there is nothing to drive on.
  bool build(float clearance, std::string& error);
  bool ready() const { return query_ != nullptr; }
  float clearance() const { return clearance_; }

  // The corners of the shortest way; false when either end is off the mesh. A way that does
  // not get there ends where it gets nearest.
  bool findPath(engine::vec3 from, engine::vec3 to, std::vector<engine::vec3>& corners) const;
  bool onMesh(engine::vec3 p, float within) const;
  // Straight over the mesh from `from` to `to`, nothing in between.
  bool openBetween(engine::vec3 from, engine::vec3 to) const;

 private:
  bool nearest(engine::vec3 p, engine::vec3 reach, engine::vec3& point, unsigned& ref) const;
  struct QueryFree {
    void operator()(dtNavMeshQuery* q) const;
  };
  std::shared_ptr<engine::NavMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
  float clearance_ = 0;
};

}  // namespace tools
