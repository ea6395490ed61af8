#include "engine/nav/Navigation.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/SceneGeometry.h"

namespace engine {

namespace {

constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 4.f;   // the crowd's placement and neighbour searches scale with it
constexpr float kArrivalDistance = 0.05f;  // with no stopping distance, this close counts as there
constexpr float kWarpDistance = 0.01f;     // moved further than this by someone else: a warp
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
const vec3 kDestinationReach{5.f, 10.f, 5.f};    // how far from the navmesh a destination may lie
constexpr float kMaxNeighbourRange = 8.f;          // metres round an agent the crowd avoids others in
constexpr float kMaxPathOptimizationRange = 24.f;  // metres of path straightened ahead
constexpr float kFacingTolerance = 0.01f;        // degrees off its velocity an agent counts as facing it
// Each agent straightens its path by a raycast ahead one frame in this many, in turns: a shortcut
// found three frames late is not seen, and the raycasts were a tenth of the crowd's cost (bench/physics).
constexpr int kVisibilityEvery = 4;
constexpr int kAvoidanceLevels = 3;  // the crowd's avoidance settings: 0 the default (lightened), 1 medium, 2 low

// Fewer adaptive samples for the lower avoidance qualities, as Recast's demo sets them.
void addAvoidanceLevels(dtCrowd& crowd) {
  // Starts from slot 0, so install must adjust that slot before it calls this.
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 2;
  // The crowd copies the values, so the same struct can be changed for the next slot.
  crowd.setObstacleAvoidanceParams(1, &params);
  params.adaptiveDepth = 1;
  crowd.setObstacleAvoidanceParams(2, &params);
}

// Depends on nothing but the agent's settings, so lateFrame can call it every frame and compare
// the outcome with what the crowd holds.
dtCrowdAgentParams paramsOf(const NavAgent& agent) {
  dtCrowdAgentParams p{};
  p.radius = agent.radius;
  p.height = agent.height;
  p.maxAcceleration = agent.acceleration;
  p.maxSpeed = agent.speed < 0.f ? 0.f : agent.speed;
  // Capped, so that large agents (route vehicles) do not gather every neighbour across a camp.
  p.collisionQueryRange = std::min(agent.radius * 12.f, kMaxNeighbourRange);
  // A radius of 0.5 gives 15 metres here; a radius of 1 would give 30 and is capped at 24. The
  // range above gives 6 for the first, and 8 instead of 12 for the second.
  p.pathOptimizationRange = std::min(agent.radius * 30.f, kMaxPathOptimizationRange);
  p.separationWeight = 2.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  const int quality = std::clamp(agent.avoidanceQuality, 0, kAvoidanceLevels);
  if (quality == 0) p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  // Higher quality means a lower slot: 3 uses slot 0, 2 uses slot 1 and 1 uses slot 2. Quality 0
  // also names slot 2, but its avoidance flag is off.
  p.obstacleAvoidanceType = static_cast<unsigned char>(kAvoidanceLevels - std::max(quality, 1));
  return p;
}

vec3 toVec(const float* v) { return vec3(v[0], v[1], v[2]); }

// Exact comparison is enough, since both sides come from paramsOf. A parameter newly set there
// must be added here too, or changing it on a live agent would go unnoticed.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
         a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
         a.queryFilterType == b.queryFilterType;
}

}  // namespace

void Navigation::CrowdFree::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
void Navigation::CrowdFree::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

Navigation::Navigation(NavBakeSettings settings) : settings_(settings) {
  source_ = [] { return gatherSceneGeometry(context().runtime()); };
}

Navigation::~Navigation() {
  if (pending_.valid()) pending_.wait();  // the worker holds only its own copies, but must end first
  install(nullptr);
}

// ---- Baking ------------------------------------------------------------------------------

void Navigation::bakeAsync() { bakeAsync(source_ ? source_() : NavGeometry{}); }

void Navigation::bakeAsync(NavGeometry geometry) {
  bakedOnce_ = true;
  bakedScene_ = hasContext() && !context().runtime().roots().empty()
                    ? Handle<SceneObject>(context().runtime().roots().front())
                    : Handle<SceneObject>();
  if (geometry.empty()) {
    lastError_ = "no walkable geometry to bake";
    log::warn("navigation: ", lastError_, "; agents stand still");
    if (pending_.valid()) pending_.wait();
    pending_ = {};
    install(nullptr);
    return;
  }
  const std::uint64_t key = geometry.hash(settings_);
  if (pending_.valid() && key == bakingKey_) return;  // already under way
  if (mesh_ && key == meshKey_) return;               // the same level again: keep the crowd as it is
  if (pending_.valid()) pending_.wait();              // a newer bake replaces one under way
  pending_ = {};
  if (auto cached = navcache::find(key)) {
    lastBakeMs_ = 0;
    lastShipped_ = false;
    install(std::move(cached));
    meshKey_ = key;
    return;
  }
  bakingKey_ = key;
  install(nullptr);  // agents wait for the new mesh
  pending_ = std::async(std::launch::async, [geometry = std::move(geometry), settings = settings_,
                                             directory = cacheDirectory_, hook = bakeHook_, key,
                                             shipped = shippedFile_ ? shippedFile_() : std::filesystem::path()] {
    if (hook) hook();
    NavBakeResult result;
    if ((result.mesh = navcache::loadShipped(shipped, key, result.warning))) {
      result.loadedFrom = shipped.string();
      navcache::store(key, result.mesh);
      return result;
    }
    const std::filesystem::path file = directory.empty() ? std::filesystem::path() : navcache::fileFor(directory, key);
    if (!file.empty() && std::filesystem::exists(file)) {
      result.mesh = NavMesh::load(file, key, &result.error);
      if (!result.mesh) result.warning = result.error + "; baked again";
    }
    if (!result.mesh) {
      const std::string refused = result.warning;  // the bake's result must not drop it
      result = bakeNavMesh(geometry, settings);
      if (!refused.empty()) result.warning = refused + (result.warning.empty() ? "" : "; " + result.warning);
      if (result.mesh && !file.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        if (!result.mesh->save(file, key)) result.warning = "cannot write " + file.string();
      }
    }
    if (result.mesh) navcache::store(key, result.mesh);
    return result;
  });
}

void Navigation::takeFinishedBake() {
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  NavBakeResult result = pending_.get();
  if (!result.warning.empty()) log::warn("navigation: ", result.warning);  // the worker does not log
  if (!result.mesh) {
    lastError_ = result.error;
    log::error("navigation: the navmesh bake failed: ", result.error);
    return;
  }
  lastError_.clear();
  lastBakeMs_ = result.milliseconds;
  lastShipped_ = !result.loadedFrom.empty();
  if (lastShipped_)
    log::info("navigation: navmesh of ", result.mesh->polygonCount(), " polygons loaded from ", result.loadedFrom);
  else
    log::info("navigation: navmesh of ", result.mesh->polygonCount(), " polygons baked in ", result.milliseconds, " ms");
  install(std::move(result.mesh));
  meshKey_ = bakingKey_;
}

// Blocks until the bake under way is done, then installs it in the same call. Without one it just
// reports the present state.
bool Navigation::waitUntilReady() {
  if (pending_.valid()) pending_.wait();
  takeFinishedBake();
  return isReady();
}

// Replaces the mesh and all that points into it. Agents leave first, while their indices still
// mean something; crowd and query go before the mesh because they hold plain pointers to it. A
// null mesh just clears everything.
void Navigation::install(std::shared_ptr<NavMesh> mesh) {
  for (const Handle<NavAgent>& h : agents_)
    if (NavAgent* a = h.get()) removeFromCrowd(*a);
  crowd_.reset();
  query_.reset();
  mesh_ = std::move(mesh);
  // Zero until the caller, who knows the key, sets it after this returns.
  meshKey_ = 0;
  if (!mesh_) return;
  crowd_.reset(dtAllocCrowd());
  query_.reset(dtAllocNavMeshQuery());
  // The query gets a pool of 2048 search nodes. If any part fails all three are dropped, so other
  // methods may take a non-null crowd_ to mean that query_ and mesh_ exist.
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_->detour()) || !query_ ||
      dtStatusFailed(query_->init(mesh_->detour(), 2048))) {
    log::error("navigation: Detour could not set up a crowd on the navmesh");
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    return;
  }
  // Detour's default avoidance samples five levels deep round every agent; two levels steer our
  // vehicles and animals round each other as well at a fraction of the cost (bench/nav).
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  addAvoidanceLevels(*crowd_);
  // A copy, so that agents joining or leaving during the loop cannot invalidate it.
  const auto snapshot = agents_;
  for (const Handle<NavAgent>& h : snapshot)
    if (NavAgent* a = h.get()) place(*a);
}

const Mesh& Navigation::debugTriangles() const {
  static const Mesh none;
  return mesh_ ? mesh_->debugTriangles() : none;
}

// ---- Queries -----------------------------------------------------------------------------

bool Navigation::nearestPoint(vec3 position, vec3 halfExtents, vec3* point, unsigned* ref) const {
  if (!query_) return false;
  dtQueryFilter filter;
  // Detour reports success even when the box holds no polygon; found then stays 0.
  dtPolyRef found = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter, &found, nearest)) || !found)
    return false;
  *point = toVec(nearest);
  if (ref) *ref = found;
  return true;
}

bool Navigation::samplePosition(vec3 position, float maxDistance, vec3* out) const {
  vec3 point;
  if (maxDistance < 0.f || !nearestPoint(position, vec3(maxDistance), &point, nullptr)) return false;
  // The search box reaches further at its corners than the distance asked for: with 1 metre, a
  // point 0.9 away on both x and z is 1.27 away and is refused.
  if (glm::distance(point, position) > maxDistance) return false;
  if (out) *out = point;
  return true;
}

// Also true for a partial path, so a caller who must reach the goal has to compare the last corner
// with it. Start and goal are first moved onto the navmesh, and the corners run from the one to
// the other, both included.
bool Navigation::findPath(vec3 from, vec3 to, std::vector<vec3>* corners) const {
  vec3 start, end;
  dtPolyRef startRef = 0, endRef = 0;
  if (!nearestPoint(from, kDestinationReach, &start, &startRef) || !nearestPoint(to, kDestinationReach, &end, &endRef))
    return false;
  dtQueryFilter filter;
  std::vector<dtPolyRef> path(kMaxPathPolys);
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path.data(), &count, kMaxPathPolys)) ||
      count == 0)
    return false;
  if (path[std::size_t(count - 1)] != endRef)  // partial: end as near the goal as the path gets
    query_->closestPointOnPoly(path[std::size_t(count - 1)], &end.x, &end.x, nullptr);
  std::vector<float> straight(kMaxCorners * 3);
  int n = 0;
  query_->findStraightPath(&start.x, &end.x, path.data(), count, straight.data(), nullptr, nullptr, &n, kMaxCorners);
  if (corners) {
    corners->clear();
    for (int i = 0; i < n; ++i) corners->push_back(toVec(&straight[std::size_t(i) * 3]));
  }
  return n > 0;
}

// Returns -1 when there is no path. For a partial path it is the length up to where that path
// ends.
float Navigation::pathLength(vec3 from, vec3 to) const {
  std::vector<vec3> corners;
  if (!findPath(from, to, &corners)) return -1.f;
  float length = 0.f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

// ---- Agents ------------------------------------------------------------------------------

void Navigation::join(NavAgent& agent) {
  const Handle<NavAgent> h(&agent);
  for (const Handle<NavAgent>& a : agents_)
    if (a == h) return;
  // Without a crowd the agent just waits in the list; install places it once a mesh is there.
  agents_.push_back(h);
  if (crowd_) place(agent);
}

void Navigation::leave(NavAgent& agent) {
  removeFromCrowd(agent);
  std::erase(agents_, Handle<NavAgent>(&agent));
}

bool Navigation::sceneChanged() const {
  if (!autoBake_ || !hasContext()) return false;
  const auto& roots = context().runtime().roots();
  if (roots.empty()) return false;  // nothing loaded yet: nothing to walk on
  const Handle<SceneObject> first = roots.empty() ? Handle<SceneObject>() : Handle<SceneObject>(roots.front());
  return !bakedOnce_ || first != bakedScene_;
}

void Navigation::place(NavAgent& agent) {
  if (!crowd_ || sceneChanged()) return;  // a new scene's agents wait for its own navmesh
  SceneObject& object = agent.gameObject();
  // A radius of 0.5 searches 2 metres sideways, one of 1.5 searches 3. The upward and downward
  // reach is at least 4.
  const float reach = std::max(2.f, agent.radius * 2.f);
  vec3 point;
  if (!nearestPoint(object.position(), vec3(reach, std::max(4.f, agent.height * 2.f), reach), &point, nullptr))
    return;  // off the navmesh: tried again next frame
  const dtCrowdAgentParams params = paramsOf(agent);
  const int index = crowd_->addAgent(&point.x, &params);
  if (index < 0) {
    log::warn("navigation: the crowd is full; agent '", object.name(), "' stands still");
    return;
  }
  agent.crowdIndex_ = index;
  object.setPosition(point);
  // Read back from the object instead of taken from point, so that the warp test in lateFrame
  // compares like with like.
  agent.placed_ = object.position();
  agent.velocity_ = vec3(0.f);
  // A destination outlives losing the slot: it is asked for again here after a new mesh or a warp.
  // Agents that have arrived or have no goal stay put.
  if (agent.goal_ == NavAgent::Goal::Requested || agent.goal_ == NavAgent::Goal::Walking) requestMove(agent);
}

void Navigation::removeFromCrowd(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  // The crowd may give the slot to another agent, so the index must not be kept. goal_ is left
  // alone, and place relies on that.
  agent.crowdIndex_ = -1;
  agent.velocity_ = vec3(0.f);
}

// False only when the agent is in the crowd and its destination is too far from the navmesh or is
// refused. An agent still without a slot stays Requested and gets true.
bool Navigation::requestMove(NavAgent& agent) {
  agent.goal_ = NavAgent::Goal::Requested;
  if (agent.crowdIndex_ < 0) return true;  // asked again once the agent is on a navmesh
  vec3 target;
  dtPolyRef ref = 0;
  if (!nearestPoint(agent.destination_, kDestinationReach, &target, &ref) ||
      !crowd_->requestMoveTarget(agent.crowdIndex_, ref, &target.x)) {
    agent.goal_ = NavAgent::Goal::None;
    agent.remaining_ = 0.f;
    return false;
  }
  agent.goal_ = NavAgent::Goal::Walking;
  return true;
}

// Does not touch goal_; that is up to the caller.
void Navigation::stop(NavAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  crowd_->resetMoveTarget(agent.crowdIndex_);
  dtCrowdAgent* a = crowd_->getEditableAgent(agent.crowdIndex_);
  for (float* v : {a->vel, a->dvel, a->nvel}) v[0] = v[1] = v[2] = 0.f;  // stop on the spot, no coasting
  agent.velocity_ = vec3(0.f);
}

float Navigation::remainingDistance(const NavAgent& agent) const {
  // Off the crowd there is no path to measure, so the straight line has to do.
  return agent.crowdIndex_ >= 0 && crowd_ ? measureRemaining(agent) : glm::distance(agent.gameObject().position(), agent.destination_);
}

int Navigation::targetState(const NavAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !crowd_) return DT_CROWDAGENT_TARGET_NONE;
  return crowd_->getAgent(agent.crowdIndex_)->targetState;
}

// Needs an agent with a crowd slot. The length is summed over the corners of the corridor the
// crowd already keeps, so no new path search is made.
float Navigation::measureRemaining(const NavAgent& agent) const {
  const dtCrowdAgent* a = crowd_->getAgent(agent.crowdIndex_);
  const vec3 position = toVec(a->npos);
  // Until the crowd has a valid target the corridor does not lead there.
  if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::distance(position, agent.destination_);
  const dtPathCorridor& corridor = a->corridor;
  float straight[kMaxCorners * 3];
  int n = 0;
  query_->findStraightPath(a->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), straight,
                           nullptr, nullptr, &n, kMaxCorners);
  float length = 0.f;
  vec3 last = position;
  for (int i = 0; i < n; ++i) {
    const vec3 corner = toVec(&straight[i * 3]);
    length += glm::distance(last, corner);
    last = corner;
  }
  // A full buffer may have cut the path short; the rest is added as a straight line, so the result
  // may be too small but never leaves that part out.
  if (n == kMaxCorners) length += glm::distance(last, toVec(corridor.getTarget()));
  return length;
}

// The crowd's move written back to the object, the remaining distance, and arrival.
void Navigation::follow(NavAgent& agent, float dt) {
  const dtCrowdAgent* a = crowd_->getAgent(agent.crowdIndex_);
  SceneObject& object = agent.gameObject();
  object.setPosition(toVec(a->npos));
  agent.placed_ = object.position();
  agent.velocity_ = toVec(a->vel);

  const vec2 flat(agent.velocity_.x, agent.velocity_.z);
  if (glm::dot(flat, flat) > 0.05f * 0.05f) {
    const vec3 f = object.forward();
    const float current = glm::degrees(std::atan2(f.x, f.z));
    const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
    const float turn = std::remainder(wanted - current, 360.f);
    const float most = agent.angularSpeed * dt;
    if (std::abs(turn) > kFacingTolerance)  // most agents walk straight on: no new rotation to build
      object.setRotation(glm::angleAxis(glm::radians(current + std::clamp(turn, -most, most)), kUp));
  }

  if (agent.goal_ != NavAgent::Goal::Walking) return;
  if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    agent.goal_ = NavAgent::Goal::None;
    agent.remaining_ = 0.f;
    return;
  }
  // The path is never shorter than the straight line: only near the goal is it worth measuring.
  const float arrival = std::max(agent.stoppingDistance, kArrivalDistance);
  const bool near = glm::distance(toVec(a->npos), toVec(a->corridor.getTarget())) <= arrival;
  agent.remaining_ = near ? measureRemaining(agent) : NavAgent::kUnmeasured;
  if (a->targetState == DT_CROWDAGENT_TARGET_VALID && near && agent.remaining_ <= arrival) {
    agent.goal_ = NavAgent::Goal::Arrived;
    stop(agent);
  }
}

dtCrowdAgentParams Navigation::paramsThisFrame(const NavAgent& agent) const {
  dtCrowdAgentParams params = paramsOf(agent);
  if ((crowdFrames_ + std::uint64_t(agent.crowdIndex_)) % kVisibilityEvery != 0) params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
  return params;
}

// Asked here and in lateFrame, so that a bake which ends during a frame is still taken up in that
// frame.
void Navigation::beginFrame() { takeFinishedBake(); }

void Navigation::lateFrame() {
  takeFinishedBake();
  // A new scene bakes after its first Start and Update, which switch on its level's ground.
  if (sceneChanged()) {
    bakeAsync();
    return;
  }
  if (!crowd_) return;
  ++crowdFrames_;
  const auto snapshot = agents_;
  moving_.clear();
  for (const Handle<NavAgent>& h : snapshot) {
    NavAgent* agent = h.get();
    if (!agent || !agent->isActiveAndEnabled()) continue;
    if (agent->crowdIndex_ < 0) {
      place(*agent);
    } else if (glm::distance(agent->gameObject().position(), agent->placed_) > kWarpDistance) {
      removeFromCrowd(*agent);  // Detour has no warp: leave and join again where the object now is
      place(*agent);
    } else if (const dtCrowdAgentParams params = paramsThisFrame(*agent);
               !sameParams(params, crowd_->getAgent(agent->crowdIndex_)->params)) {
      crowd_->updateAgentParameters(agent->crowdIndex_, &params);  // LateUpdate changed its settings, or its turn
    }
    if (agent->crowdIndex_ >= 0) moving_.push_back(agent);
  }
  const float dt = Time::deltaTime();
  if (dt <= 0.f) return;  // paused
  crowd_->update(dt, nullptr);
  for (NavAgent* agent : moving_) follow(*agent, dt);  // nothing runs between: they all still stand
}

}  // namespace engine
