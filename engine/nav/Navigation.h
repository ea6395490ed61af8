#pragma once
// The level's navmesh and the crowd of agents on it: a subsystem of the context
// (Context::make), reached by context().navigation().
//
// Baking never runs on the live frame: bakeAsync gathers the geometry on the main thread and
// bakes it on a worker; a finished bake is taken in at the start of a frame, and agents stand
// still until then. Bakes are cached by their geometry and settings (see NavMeshCache.h).
// Unless told otherwise the navigation bakes the scene's colliders by itself at the end of the
// first frame of every scene, after its Start and Update have switched on what it plays in.
//
// The crowd moves once per frame in lateFrame, by the frame's scaled game time: it stands still
// while the game is paused, and agents' moves follow LateUpdate's changes of their settings.
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBaker.h"

class dtCrowd;
struct dtCrowdAgentParams;
class dtNavMeshQuery;

namespace engine {

class SceneObject;

// Registers NavAgent and NavSurface for scene files and the driver.
void registerNavTypes();

class Navigation : public System {
 public:
  explicit Navigation(NavBakeSettings settings = {});
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  const NavBakeSettings& settings() const { return settings_; }
  // Baked navmeshes are also kept here, one file per key (empty: in memory only).
  void setCacheDirectory(std::filesystem::path directory) { cacheDirectory_ = std::move(directory); }
  // The file the content ships the scene's navmesh in, asked as a bake starts (empty: none).
  // Loaded instead of a bake when it was baked from the same geometry and settings.
  void setShippedFile(std::function<std::filesystem::path()> find) { shippedFile_ = std::move(find); }
  // Where bakeAsync() takes its geometry from; the default reads the scene's static colliders.
  void setGeometrySource(std::function<NavGeometry()> source) { source_ = std::move(source); }
  // Off: nothing is baked unless asked (tests that bake their own geometry).
  void setAutoBake(bool on) { autoBake_ = on; }
  // Tests: runs on the worker before it bakes, to hold a bake back.
  void setBakeHook(std::function<void()> hook) { bakeHook_ = std::move(hook); }

  void bakeAsync();
  void bakeAsync(NavGeometry geometry);
  bool isReady() const { return mesh_ != nullptr; }
  bool isBaking() const { return pending_.valid(); }
  // Blocks until a bake under way ends and takes it in; true when a navmesh is ready.
  bool waitUntilReady();
  const std::string& lastError() const { return lastError_; }
  double lastBakeMilliseconds() const { return lastBakeMs_; }  // 0 when it came from a cache
  bool lastCameFromShippedFile() const { return lastShipped_; }  // read from it, not baked nor from memory
  // The key (NavGeometry::hash) of the bake under way, else of the navmesh in use; 0: none.
  std::uint64_t geometryKey() const { return pending_.valid() ? bakingKey_ : meshKey_; }

  // The nearest navmesh point within maxDistance of a position.
  bool samplePosition(vec3 position, float maxDistance, vec3* out) const;
  // The corners of the shortest path between the navmesh points nearest `from` and `to`;
  // false when either is off the navmesh. A partial path ends nearest the goal.
  bool findPath(vec3 from, vec3 to, std::vector<vec3>* corners) const;
  float pathLength(vec3 from, vec3 to) const;  // < 0 when there is no path

  // The walkable polygons as world-space triangles; empty until ready.
  const Mesh& debugTriangles() const;
  std::shared_ptr<const NavMesh> navMesh() const { return mesh_; }
  std::size_t agentCount() const { return agents_.size(); }
  const dtCrowd* crowd() const { return crowd_.get(); }  // null until ready; benchmarks copy its settings

  void beginFrame() override;
  void lateFrame() override;

  // Called by NavAgent.
  void join(NavAgent& agent);
  void leave(NavAgent& agent);
  bool requestMove(NavAgent& agent);
  void stop(NavAgent& agent);
  int targetState(const NavAgent& agent) const;
  float remainingDistance(const NavAgent& agent) const;  // along its path, measured now

 private:
  bool sceneChanged() const;  // a scene swapped in since the last bake (auto-baking only)
  void takeFinishedBake();
  void install(std::shared_ptr<NavMesh> mesh);
  void place(NavAgent& agent);
  void removeFromCrowd(NavAgent& agent);
  void follow(NavAgent& agent, float dt);
  float measureRemaining(const NavAgent& agent) const;
  dtCrowdAgentParams paramsThisFrame(const NavAgent& agent) const;  // its settings, the path's raycast in turns
  bool nearestPoint(vec3 position, vec3 halfExtents, vec3* point, unsigned* ref) const;

  NavBakeSettings settings_;
  std::filesystem::path cacheDirectory_;
  std::function<NavGeometry()> source_;
  std::function<std::filesystem::path()> shippedFile_;
  std::function<void()> bakeHook_;
  bool autoBake_ = true;
  Handle<SceneObject> bakedScene_;  // the first root of the scene baked last: gone means a new scene
  bool bakedOnce_ = false;

  std::future<NavBakeResult> pending_;
  std::uint64_t bakingKey_ = 0, meshKey_ = 0;  // of the bake under way, of the mesh in use
  std::shared_ptr<NavMesh> mesh_;
  std::string lastError_;
  double lastBakeMs_ = 0;
  bool lastShipped_ = false;
  struct CrowdFree {
    void operator()(dtCrowd* crowd) const;
    void operator()(dtNavMeshQuery* query) const;
  };
  std::unique_ptr<dtCrowd, CrowdFree> crowd_;
  std::unique_ptr<dtNavMeshQuery, CrowdFree> query_;
  std::vector<Handle<NavAgent>> agents_;  // in the order they joined: the crowd's update order
  std::uint64_t crowdFrames_ = 0;         // frames seen with a crowd: whose turn it is to straighten
  std::vector<NavAgent*> moving_;         // this frame's agents in the crowd, kept for its allocation
};

}  // namespace engine
