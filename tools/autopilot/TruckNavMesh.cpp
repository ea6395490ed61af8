#include "tools/autopilot/TruckNavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/SceneGeometry.h"

namespace tools {

using engine::vec3;

namespace {
constexpr int kMaxPolys = 1024, kMaxCorners = 256;
const vec3 kReach{5.f, 10.f, 5.f};  // how far off the mesh an end may lie
}  // namespace

void TruckNavMesh::QueryFree::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

TruckNavMesh::TruckNavMesh() = default;
TruckNavMesh::~TruckNavMesh() = default;
TruckNavMesh::TruckNavMesh(TruckNavMesh&&) noexcept = default;
TruckNavMesh& TruckNavMesh::operator=(TruckNavMesh&&) noexcept = default;

bool TruckNavMesh::build(float clearance, std::string& error) {
  query_.reset();
  mesh_.reset();
  clearance_ = clearance;
  engine::NavBakeSettings settings;
  if (const engine::Navigation* nav = engine::context().navigation()) settings = nav->settings();
  settings.agentRadius = clearance;
  settings.agentHeight = 2.5f;
  settings.cellSize = 0.5f;  // a truck needs no finer grid than this, and the bake is half the work
  const engine::NavGeometry geometry = engine::gatherSceneGeometry(engine::context().runtime());
  if (geometry.empty()) {
    error = "the level has no ground to drive on";
    return false;
  }
  const std::uint64_t key = geometry.hash(settings);
  mesh_ = engine::navcache::find(key);
  if (!mesh_) {
    engine::NavBakeResult baked = engine::bakeNavMesh(geometry, settings);
    if (!baked.mesh) {
      error = "the truck's navmesh did not bake: " + baked.error;
      return false;
    }
    mesh_ = baked.mesh;
    engine::navcache::store(key, mesh_);
  }
  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(mesh_->detour(), 2048))) {
    query_.reset();
    error = "Detour could not query the truck's navmesh";
    return false;
  }
  return true;
}

bool TruckNavMesh::nearest(vec3 p, vec3 reach, vec3& point, unsigned& ref) const {
  if (!query_) return false;
  dtQueryFilter filter;
  dtPolyRef found = 0;
  // Detour reports success even when the search box holds no polygon and leaves the reference 0,
  // hence the second test.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &reach.x, &filter, &found, &point.x)) || !found) return false;
  ref = found;
  return true;
}

bool TruckNavMesh::onMesh(vec3 p, float within) const {
  vec3 point;
  unsigned ref = 0;
  // The search box is square, so the distance is measured again as a circle: with `within` 0.3, a
  // point 0.25 off on both axes is 0.35 away and fails. Height is not measured.
  return nearest(p, vec3(within, 3.f, within), point, ref) && std::hypot(point.x - p.x, point.z - p.z) <= within;
}

bool TruckNavMesh::findPath(vec3 from, vec3 to, std::vector<vec3>& corners) const {
  vec3 start, end;
  unsigned startRef = 0, endRef = 0;
  if (!nearest(from, kReach, start, startRef) || !nearest(to, kReach, end, endRef)) return false;
  dtQueryFilter filter;
  std::vector<dtPolyRef> path(kMaxPolys);
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path.data(), &count, kMaxPolys)) ||
      count == 0)
    return false;
  // A corridor ending in another polygon did not reach the target. The end moves to the closest
  // point of that last polygon, so the corners stop there.
  if (path[std::size_t(count - 1)] != endRef) query_->closestPointOnPoly(path[std::size_t(count - 1)], &end.x, &end.x, nullptr);
  std::vector<float> straight(kMaxCorners * 3);
  int n = 0;
  query_->findStraightPath(&start.x, &end.x, path.data(), count, straight.data(), nullptr, nullptr, &n, kMaxCorners);
  std::vector<vec3> found;
  for (int i = 0; i < n; ++i) found.push_back(vec3(straight[std::size_t(i) * 3], straight[std::size_t(i) * 3 + 1], straight[std::size_t(i) * 3 + 2]));
  // Detour's search can settle on a corridor of long thin polygons beside the straight way and
  // bend round nothing: go straight on to the farthest corner in plain view.
  corners.clear();
  // From each corner the farthest is tried first. With corners 0 to 4, if 4 is blocked from 0 but
  // 3 is open, 1 and 2 are dropped and the result is 0, 3, 4. The next neighbour needs no test, as
  // Detour already joined the two.
  for (std::size_t i = 0; i < found.size();) {
    corners.push_back(found[i]);
    std::size_t next = i + 1;
    for (std::size_t j = found.size() - 1; j > i + 1; --j)
      if (openBetween(found[i], found[j])) {
        next = j;
        break;
      }
    i = next;
  }
  return !corners.empty();
}

bool TruckNavMesh::openBetween(vec3 from, vec3 to) const {
  vec3 start;
  unsigned ref = 0;
  // Only the start is snapped, by up to about a metre. The ray aims at `to` as given, so that
  // point must itself lie within 0.3 m of the mesh.
  if (!nearest(from, vec3(1.f, 3.f, 1.f), start, ref) || !onMesh(to, 0.3f)) return false;
  dtQueryFilter filter;
  float t = 0, normal[3];
  dtPolyRef visited[64];
  int count = 0;
  if (dtStatusFailed(query_->raycast(ref, &start.x, &to.x, &filter, &t, normal, visited, &count, 64))) return false;
  return t >= 1.f;  // FLT_MAX: the ray reached `to` without crossing an edge
}

}  // namespace tools
