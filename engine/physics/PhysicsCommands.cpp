// The driver's "teleport" and "raycast" requests.
#include <cmath>
#include <string>

#include "engine/core/Commands.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
using nlohmann::json;

// Reads three numbers into floats or throws a CommandError that names the field. The finite test
// comes after the narrowing to float on purpose: 1e300 is a finite double but turns into infinity
// here, so it is refused.
vec3 vectorField(const json& request, const char* name) {
  const auto it = request.find(name);
  if (it == request.end()) throw CommandError(std::string("missing \"") + name + "\": [x, y, z]");
  if (!it->is_array() || it->size() != 3 || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
    throw CommandError(std::string("\"") + name + "\" must be a list of three numbers");
  const vec3 v((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    throw CommandError(std::string("\"") + name + "\" must be finite, in float's range");
  return v;
}

json asJson(vec3 v) { return json::array({v.x, v.y, v.z}); }

PhysicsWorld& world() {
  PhysicsWorld* world = context().physics();
  if (!world) throw CommandError("no physics world is running");
  return *world;
}

json teleport(const json& request) {
  if (!request.contains("path") || !request["path"].is_string()) throw CommandError("teleport needs \"path\": a string");
  const std::string path = request["path"].get<std::string>();
  SceneObject* o = context().runtime().findPath(path);
  if (!o) throw CommandError("no object at path '" + path + "'");
  const vec3 position = vectorField(request, "position");
  quat rotation = o->rotation();
  if (request.contains("yaw")) {
    const json& yaw = request["yaw"];
    // Past a million degrees a float has no fraction left to turn by; infinity gives NaN.
    if (!yaw.is_number() || !(std::abs(yaw.get<double>()) <= 1e6))
      throw CommandError("\"yaw\" is out of range: a number of degrees, at most 1000000 either way");
    rotation = eulerToQuat(vec3(0.f, yaw.get<float>(), 0.f));
  }
  if (Rigidbody* rb = o->getComponent<Rigidbody>()) {
    rb->teleport(position, rotation);
  } else {
    o->setPositionAndRotation(position, rotation);
  }
  if (PhysicsWorld* world = context().physics()) world->syncTransforms();
  return {{"position", asJson(o->position())}, {"euler", asJson(o->eulerAngles())}};
}

json raycast(const json& request) {
  const vec3 from = vectorField(request, "from");
  const vec3 dir = vectorField(request, "dir");
  if (glm::length(dir) <= 0) throw CommandError("\"dir\" must not be zero");
  float length = 1000.f;
  if (request.contains("length")) {
    if (!request["length"].is_number() || !(request["length"].get<float>() > 0) ||
        !std::isfinite(request["length"].get<float>()))
      throw CommandError("\"length\" must be a positive number, in float's range");
    length = request["length"].get<float>();
  }
  PhysicsWorld& w = world();
  w.syncTransforms();
  const std::optional<RaycastHit> hit = w.raycast(from, dir, length);
  if (!hit || !hit->gameObject) return {{"hit", false}};
  return {{"hit", true},
          {"path", context().runtime().pathOf(*hit->gameObject)},
          {"distance", hit->distance},
          {"point", asJson(hit->point)},
          {"normal", asJson(hit->normal)}};
}
}  // namespace

void registerPhysicsCommands() {
  Commands::add("teleport", teleport);
  Commands::add("raycast", raycast);
}

}  // namespace engine
