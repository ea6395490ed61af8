#include "game/objectives/NavigationScript.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {
namespace {

// Across the ground: a point's height is the scene's guess of the ground's, which may be off.
constexpr float kOnNavMesh = 2.f;  // how far from the navmesh a route point may stand
constexpr float kReachable = 1.f;  // how near the path to a point must end

float acrossGround(engine::vec3 a, engine::vec3 b) { return glm::distance(engine::vec2(a.x, a.z), engine::vec2(b.x, b.z)); }

// Walks up the parents from the object, which itself counts, so colliders on the agent and on its
// children are both recognised.
bool isWithin(const engine::SceneObject* object, const engine::SceneObject& root) {
  for (; object; object = object->parent())
    if (object == &root) return true;
  return false;
}

}  // namespace

void NavigationScript::Start() {
  agent = gameObject().getComponent<engine::NavAgent>();
  raycastPoint = gameObject().findChild("RaycastPoint");
  if (!agent) return goIdle("no NavAgent");
  if (!raycastPoint) return goIdle("no child \"RaycastPoint\"");
  if (points.empty()) return goIdle("no route points");
  // CheckPoint and routeIsWalkable use the points without a null test, so one empty entry has to
  // stop the piece here, before the calls are set up.
  if (std::any_of(points.begin(), points.end(), [](const auto& point) { return !point; }))
    return goIdle("a route point is missing");
  // The names match the methods registered in reflect. The first arrival check waits 2.5 seconds;
  // the look-ahead begins at once.
  invokeRepeating("CheckPoint", 2.5f, 1.f);
  invokeRepeating("LookforObsticles", 0.f, 0.5f);
}

void NavigationScript::goIdle(const std::string& why) {
  // The first reason wins: later calls neither log again nor touch the agent.
  if (idle_) return;
  idle_ = true;
  cancelInvoke();
  if (agent) agent->ResetPath();
  engine::log::error("NavigationScript '", gameObject().name(), "': ", why, "; it stands idle");
}

bool NavigationScript::routeIsWalkable() {
  const engine::Navigation* nav = engine::context().navigation();
  if (routeChecked_ || !nav || !nav->isReady()) return true;  // judged once the navmesh is there
  routeChecked_ = true;
  const engine::vec3 from = gameObject().position();
  if (!nav->findPath(from, from, nullptr)) {
    goIdle("it stands off the navmesh");
    return false;
  }
  for (std::size_t k = 0; k < points.size(); ++k) {
    const engine::vec3 at = points[k]->position();
    std::vector<engine::vec3> path;
    if (!nav->findPath(at, at, &path) || acrossGround(path.back(), at) > kOnNavMesh) {
      goIdle("route point " + std::to_string(k) + " is off the navmesh");
      return false;
    }
    const engine::vec3 onMesh = path.back();
    if (!nav->findPath(from, onMesh, &path) || acrossGround(path.back(), onMesh) > kReachable) {
      goIdle("route point " + std::to_string(k) + " cannot be reached");
      return false;
    }
  }
  return true;
}

void NavigationScript::CheckPoint() {
  if (idle_ || !agent || !routeIsWalkable()) return;
  const int n = int(points.size());
  if (n >= 1) {
    // The direction changes only at the ends and holds between them: with three points the counter
    // runs 0, 1, 2, 1, 0. A single point is simply set as the destination again.
    if (cpCounter == 0) reach_0 = true;
    else if (cpCounter == n - 1) reach_0 = false;
  }
  const float remaining = agent->remainingDistance();
  if (remaining < kArrival && reach_0 && cpCounter < n - 1) {
    cpCounter = std::min(cpCounter + 1, n - 1);
    agent->setDestination(points[std::size_t(cpCounter)]->position());
  } else if (remaining < kArrival) {
    cpCounter = std::max(cpCounter - 1, 0);
    agent->setDestination(points[std::size_t(cpCounter)]->position());
  }
}

void NavigationScript::LookforObsticles() {
  engine::PhysicsWorld* world = engine::context().physics();
  if (idle_ || !agent || !raycastPoint || !world) return;
  const auto hits = world->raycastAll(raycastPoint->position(), engine::kForward, kLookAhead);
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.gameObject || isWithin(hit.gameObject.get(), gameObject())) continue;  // its own body
    agent->speed = hit.gameObject->name() == "Base_Collider" ? 0.f : kDrivingSpeed;
    return;
  }
}

void NavigationScript::validate(const NavigationScript& script, engine::Problems& problems) {
  const engine::SceneObject& o = script.gameObject();
  if (script.points.empty()) problems.add(o, "NavigationScript has no route points");
  for (std::size_t k = 0; k < script.points.size(); ++k)
    if (!script.points[k]) problems.add(o, "NavigationScript route point " + std::to_string(k) + " is missing");
  if (!o.getComponent<engine::NavAgent>()) problems.add(o, "NavigationScript has no NavAgent beside it");
  if (!o.findChild("RaycastPoint")) problems.add(o, "NavigationScript has no child \"RaycastPoint\"");
  // Where a navmesh is at hand, the points must lie on it; otherwise the piece checks at run time.
  const engine::Navigation* nav = engine::context().navigation();
  if (!nav || !nav->isReady()) return;
  for (std::size_t k = 0; k < script.points.size(); ++k)
    if (std::vector<engine::vec3> path; script.points[k] && (!nav->findPath(script.points[k]->position(), script.points[k]->position(), &path) ||
                                                               acrossGround(path.back(), script.points[k]->position()) > kOnNavMesh))
      problems.add(o, "NavigationScript route point " + std::to_string(k) + " is off the navmesh");
}

void NavigationScript::reflect(engine::TypeBuilder<NavigationScript>& t) {
  SR_FIELD(t, points);
  SR_FIELD(t, raycastPoint);
  SR_FIELD(t, cpCounter);
  SR_FIELD(t, reach_0);
  SR_FIELD(t, agent);
  t.readOnly("working", &NavigationScript::working);
  t.method("CheckPoint", &NavigationScript::CheckPoint).method("LookforObsticles", &NavigationScript::LookforObsticles);
}

}  // namespace game
