#include <nlohmann/json.hpp>

#include "engine/core/Commands.h"
#include "engine/core/Runtime.h"
#include "game/vehicle/Dashboard.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/FollowCamera.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/VehicleModule.h"

namespace game {
namespace {

using nlohmann::json;

// An absent key keeps the current value, so a request may name only the controls it changes. A
// value of the wrong type or out of range throws instead of being clamped.
float number(const json& request, const char* key, float current, float low, float high) {
  if (!request.contains(key)) return current;
  const json& v = request[key];
  if (!v.is_number()) throw engine::CommandError(std::string("'") + key + "' must be a number");
  const float x = v.get<float>();
  // Written as a negated in-range test so that NaN, which fails both comparisons, is refused too.
  if (!(x >= low && x <= high))
    throw engine::CommandError(std::string("'") + key + "' must be within " + std::to_string(low) + ".." + std::to_string(high));
  return x;
}

// The player's truck: the controller on the object tagged "PlayerCar", else the first one found.
VehicleController* playerTruck() {
  engine::Runtime& rt = engine::context().runtime();
  for (engine::SceneObject* o : rt.findAllWithTag("PlayerCar"))
    if (auto* v = o->getComponent<VehicleController>()) return v;
  VehicleController* first = nullptr;
  rt.forEachObject([&](engine::SceneObject& o) {
    if (!first && o.activeInHierarchy()) first = o.getComponent<VehicleController>();
  });
  return first;
}

json drive(const json& request) {
  DriveInput& in = engine::context().get<game::PlayerInput>().held;
  DriveInput next = in;
  next.throttle = number(request, "throttle", in.throttle, 0, 1);
  next.brake = number(request, "brake", in.brake, 0, 1);
  next.steer = number(request, "steer", in.steer, -1, 1);
  if (request.contains("handbrake")) {
    const json& h = request["handbrake"];
    if (h.is_boolean()) next.handbrake = h.get<bool>();
    else if (h.is_number()) next.handbrake = h.get<float>() > 0.5f;
    else throw engine::CommandError("'handbrake' must be a bool or 0..1");
  }
  in = next;  // all or nothing: a bad field changes none
  return {{"throttle", in.throttle}, {"brake", in.brake}, {"steer", in.steer}, {"handbrake", in.handbrake}};
}

json dashboard(const json& request) {
  if (!request.contains("button") || !request["button"].is_string())
    throw engine::CommandError("'button' must be one of start, aid, lights, left, right, hazard, gear");
  auto* d = engine::context().runtime().findObjectOfType<Dashboard>();
  if (!d) throw engine::CommandError("no dashboard in the scene");
  if (!d->Press(request["button"].get<std::string>()))
    throw engine::CommandError("no dashboard button '" + request["button"].get<std::string>() + "'");
  return json::object();
}

json camera(const json& request) {
  if (request.contains("change")) {
    if (!request["change"].is_boolean()) throw engine::CommandError("'change' must be a bool");
    if (request["change"].get<bool>()) changeCamera();
  }
  auto* cam = engine::context().runtime().findObjectOfType<FollowCamera>();
  return {{"mode", cam ? json(cam->viewName()) : json(nullptr)}};
}

json vehicle(const json&) {
  VehicleController* v = playerTruck();
  if (!v) throw engine::CommandError("no vehicle in the scene");
  const engine::SceneObject& o = v->gameObject();
  const engine::vec3 p = o.position();
  return {{"speed", v->speedKmh()},
          {"gear", v->gear()},
          {"motor", v->motorOn ? "on" : "off"},
          {"position", {p.x, p.y, p.z}},
          {"yaw", o.eulerAngles().y},
          {"wheelsOnGround", v->wheelsOnGround()},
          {"enabled", v->enabled()},
          {"path", engine::context().runtime().pathOf(o)}};
}

}  // namespace

void registerVehicleCommands() {
  engine::Commands::add("drive", drive);
  engine::Commands::add("dashboard", dashboard);
  engine::Commands::add("camera", camera);
  engine::Commands::add("vehicle", vehicle);
}

}  // namespace game
