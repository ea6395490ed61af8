#include "tools/autopilot/ScenePerception.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TerrainCollider.h"
#include "game/level/GameManager.h"
#include "game/objectives/MissileFireScirpt.h"
#include "game/vehicle/VehicleController.h"

namespace tools {
namespace {

using engine::SceneObject;
using engine::vec3;

constexpr float kFootstepsAhead[] = {1.f, 2.f, 3.f};  // seconds ahead a walking obstacle is seen
constexpr float kMostStrideAhead = 6.f;               // metres, however fast it goes
// A body's clearance grows with the truck's speed, as a share of its rule's: less time to react.
constexpr float kBodyClearanceAtRest = 0.9f;
constexpr float kBodyClearancePerSpeed = 0.05f;  // more share per m/s
constexpr float kBodyClearanceMost = 1.25f;

// The heading of v on the ground, at unit length. A vector pointing straight up or down has none,
// so +Z stands in and callers need not handle a zero vector.
vec3 flat(vec3 v) {
  v.y = 0;
  const float n = glm::length(v);
  return n > 1e-6f ? v / n : vec3(0, 0, 1);
}

// The root is visited without checking that it is active; an inactive child is skipped together
// with everything below it.
void visit(const SceneObject& o, const std::function<void(const SceneObject&)>& f) {
  f(o);
  for (const SceneObject* c : o.children())
    if (c->activeInHierarchy()) visit(*c, f);
}

// The box round the colliders of an object and its children, in the frame of `frame` (or the
// world when null); false when it has none.
bool colliderBounds(const SceneObject& root, const SceneObject* frame, bool triggers, vec3& lo, vec3& hi,
                    bool withChildren = true) {
  // Triangles are gathered in world space first and moved into the frame point by point, so
  // colliders on differently turned children still share one box. Concave colliders are left out.
  // On false, lo and hi are not written.
  engine::Mesh mesh;
  const auto add = [&](const SceneObject& o) {
    for (engine::Collider* c : o.getComponents<engine::Collider>())
      if (c->enabled() && c->isTrigger == triggers && !c->concave()) c->appendWorldTriangles(mesh);
  };
  if (withChildren) visit(root, add);
  else add(root);
  if (mesh.positions.empty()) return false;
  lo = vec3(1e30f);
  hi = vec3(-1e30f);
  for (vec3 p : mesh.positions) {
    if (frame) p = frame->inverseTransformPoint(p);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return true;
}

bool hasTag(const SceneObject& o, const std::vector<std::string>& tags) {
  return std::find(tags.begin(), tags.end(), o.tag()) != tags.end();
}

template <class F> void forEachActive(F&& f) {
  engine::context().runtime().forEachObject([&](SceneObject& o) {
    if (o.activeInHierarchy()) f(o);
  });
}

}  // namespace

game::GameManager* ScenePerception::gameManager() const {
  return engine::context().runtime().findObjectOfType<game::GameManager>();
}

game::VehicleController* ScenePerception::truck() const {
  for (SceneObject* o : engine::context().runtime().findAllWithTag("PlayerCar"))
    if (auto* v = o->getComponent<game::VehicleController>(); v && v->enabled()) return v;
  return nullptr;
}

TruckShape ScenePerception::shape(const game::VehicleController& truck) const {
  TruckShape s;
  const SceneObject& o = truck.gameObject();
  vec3 lo, hi;
  if (colliderBounds(o, &o, false, lo, hi)) {
    // Distances from the truck's origin: colliders from z = -3 to 2.5 give a front of 2.5 and a
    // tail of 3. The wider side sets halfWidth, so an off-centre body is still covered. Without
    // solid colliders the defaults of TruckShape stay.
    s.front = hi.z;
    s.tail = -lo.z;
    s.halfWidth = std::max(-lo.x, hi.x);
  }
  s.rearAxle = truck.rearAxle;
  // The floor keeps the wheel base positive even if the axle settings coincide or are swapped.
  s.wheelBase = std::max(0.5f, truck.frontAxle - truck.rearAxle);
  return s;
}

TruckState ScenePerception::state(const game::VehicleController& truck) const {
  TruckState t;
  const SceneObject& o = truck.gameObject();
  t.position = o.position();
  t.forward = flat(o.forward());
  // The sine of the slope the truck points along, positive uphill; the clamp removes rounding just
  // outside -1 to 1.
  t.climb = std::clamp(glm::normalize(o.forward()).y, -1.f, 1.f);
  t.right = vec3(t.forward.z, 0, -t.forward.x);  // left-handed, Y up: right of +Z is +X
  t.speed = truck.speedKmh() / 3.6f;
  t.reverseGear = truck.reverse();
  const float top = std::max(1.f, truck.maxSpeed / 3.6f);
  // The lock moves linearly from its standstill value to its top-speed value: 35 and 15 give 25 at
  // half of top speed. Beyond top speed it stays at the second value, and reversing counts by its
  // absolute speed.
  t.steerLock = truck.steerLock + (truck.steerLockAtSpeed - truck.steerLock) * std::clamp(std::abs(t.speed) / top, 0.f, 1.f);
  return t;
}

std::optional<ParkingPlace> ScenePerception::parking(const TruckShape& shape) const {
  std::vector<const SceneObject*> pieces;
  forEachActive([&](SceneObject& o) {
    if (o.getComponent("Parking_Manager") || o.getComponent("Car_Parking")) pieces.push_back(&o);
  });
  if (pieces.empty()) return std::nullopt;
  // The place's own frame: the object holding its pieces, entered along its +Z.
  const SceneObject& frame = pieces.front()->parent() ? *pieces.front()->parent() : *pieces.front();
  // The minima and maxima start at huge values so that the first measured piece replaces them. The
  // narrowest piece sets the width, and the centre is a mean over the pieces that have a trigger.
  float entrance = 1e30f, nearestFarEnd = 1e30f, farthestNearEnd = -1e30f, centre = 0, halfWidth = 1e30f;
  int counted = 0;
  for (const SceneObject* piece : pieces) {
    vec3 lo, hi;
    if (!colliderBounds(*piece, &frame, true, lo, hi)) continue;
    entrance = std::min(entrance, lo.z);
    farthestNearEnd = std::max(farthestNearEnd, lo.z);
    nearestFarEnd = std::min(nearestFarEnd, hi.z);
    centre += (lo.x + hi.x) / 2;
    halfWidth = std::min(halfWidth, (hi.x - lo.x) / 2);
    ++counted;
  }
  if (counted == 0) return std::nullopt;
  centre /= float(counted);
  ParkingPlace p;
  p.entrance = frame.transformPoint(vec3(centre, 0, entrance));
  p.axis = flat(frame.forward());
  p.side = vec3(p.axis.z, 0, -p.axis.x);
  // The truck covers every piece while its front is past the farthest near end and its tail
  // short of the nearest far end.
  p.stopNear = farthestNearEnd - entrance - shape.front + 0.15f;
  p.stopFar = nearestFarEnd - entrance + shape.tail - 0.15f;
  // Aims up to 0.8 m into the window but never past its middle: 2.65 to 3.85 gives 3.25. If the
  // window is empty, stopNear is used.
  p.stopAt = p.stopFar > p.stopNear ? p.stopNear + std::min(0.8f, (p.stopFar - p.stopNear) / 2) : p.stopNear;
  p.lateralSlack = std::max(0.2f, halfWidth - shape.halfWidth);
  return p;
}

std::optional<engine::Handle<SceneObject>> ScenePerception::shownCheckpoint() const {
  engine::Runtime& rt = engine::context().runtime();
  std::optional<engine::Handle<SceneObject>> shown;
  forEachActive([&](SceneObject& o) {
    engine::Component* route = shown ? nullptr : o.getComponent("CylinderScript");
    const engine::FieldInfo* points = route ? route->type().field("points") : nullptr;
    if (!points) return;
    const nlohmann::json list = points->get(route->type().self(route), rt.refs());
    for (const nlohmann::json& path : list)
      if (path.is_string())
        if (SceneObject* marker = rt.findPath(path.get<std::string>()); marker && marker->activeInHierarchy()) {
          shown = engine::Handle<SceneObject>(marker);
          return;
        }
  });
  return shown;
}

float Footprint::distance(vec3 p) const {
  vec3 d = p - middle;
  d.y = 0;
  const float t = std::clamp(glm::dot(d, along), -halfLength, halfLength);
  const vec3 off = d - along * t;
  return std::hypot(off.x, off.z) - halfWidth;
}

Footprint ScenePerception::footprint(const SceneObject& o, float fallbackRadius) {
  Footprint f;
  f.middle = o.position();
  f.halfWidth = fallbackRadius;
  vec3 lo, hi;
  if (!colliderBounds(o, &o, false, lo, hi)) return f;
  const vec3 c = (lo + hi) * 0.5f;
  const vec3 middle = o.transformPoint(c);
  const vec3 x = o.transformPoint(c + vec3(0.5f * (hi.x - lo.x), 0, 0)) - middle;
  const vec3 z = o.transformPoint(c + vec3(0, 0, 0.5f * (hi.z - lo.z))) - middle;
  const float lx = std::hypot(x.x, x.z), lz = std::hypot(z.x, z.z);
  const bool lengthwise = lz >= lx;
  f.middle = middle;
  f.along = flat(lengthwise ? z : x);
  f.halfWidth = std::min(lx, lz);
  f.halfLength = std::max(0.f, std::max(lx, lz) - f.halfWidth);
  return f;
}

std::vector<Obstacle> ScenePerception::obstacles(const game::VehicleController& truck, float speed) const {
  std::vector<Obstacle> out;
  const SceneObject* truckRoot = &truck.gameObject();
  forEachActive([&](SceneObject& o) {
    for (const AvoidRule& rule : rules_.avoid) {
      const bool match = rule.component.empty() ? o.tag() == rule.tag : o.getComponent(rule.component) != nullptr;
      if (!match || hasTag(o, rule.exceptTags)) continue;
      bool onTruck = false;
      for (const SceneObject* p = &o; p; p = p->parent()) onTruck = onTruck || p == truckRoot;
      if (onTruck) break;
      // Circles along the body, each as wide as the body plus the clearance; one for a round hazard.
      std::vector<Obstacle> body;
      if (rule.body) {
        const Footprint f = footprint(o, rule.radius);
        const float share = std::min(kBodyClearanceAtRest + kBodyClearancePerSpeed * speed, kBodyClearanceMost);
        const float radius = f.halfWidth + rule.clearance * share;
        const int n = 1 + int(std::ceil(2 * f.halfLength / std::max(0.3f, f.halfWidth)));
        for (int i = 0; i < n; ++i) {
          const float t = n == 1 ? 0.f : -f.halfLength + 2 * f.halfLength * float(i) / float(n - 1);
          body.push_back({f.middle + f.along * t, radius, true});
        }
      } else {
        Obstacle ob{o.position(), rule.radius + rule.clearance};
        vec3 lo, hi;
        // A trigger hazard is as big as its own trigger, not the warning zone round it.
        if (colliderBounds(o, nullptr, false, lo, hi) || colliderBounds(o, nullptr, true, lo, hi, false)) {
          ob.position = (lo + hi) * 0.5f;
          ob.radius = 0.5f * std::hypot(hi.x - lo.x, hi.z - lo.z) + rule.clearance;
        }
        body.push_back(ob);
      }
      out.insert(out.end(), body.begin(), body.end());
      // Where a walking one will be in the next seconds, as a player reads its stride.
      if (const auto* agent = o.getComponent<engine::NavAgent>()) {
        vec3 v = agent->velocity();
        v.y = 0;
        const float pace = glm::length(v);
        if (pace > 0.2f)
          for (const float seconds : kFootstepsAhead)
            for (Obstacle ob : body) {
              ob.position += v * (std::min(seconds * pace, kMostStrideAhead) / pace);
              out.push_back(ob);
            }
      }
      break;
    }
  });
  return out;
}

// Tests the point in the launcher's frame, comparing x and z only. The margin widens the box on
// all four sides, so x from -2 to 2 with a margin of 1 accepts points between -3 and 3. Without a
// trigger the answer is false.
bool LineOfFire::wakes(vec3 p, float margin) const {
  if (!hasTrigger) return false;
  const vec3 q = vec3(toLauncher * glm::vec4(p.x, 0.5f * (triggerLo.y + triggerHi.y), p.z, 1.f));
  return q.x > triggerLo.x - margin && q.x < triggerHi.x + margin && q.z > triggerLo.z - margin && q.z < triggerHi.z + margin;
}

std::vector<Walker> ScenePerception::walkers() const {
  std::vector<Walker> out;
  for (SceneObject* o : engine::context().runtime().findAllWithTag("Animals")) {
    if (!o->activeInHierarchy() || !o->getComponent<engine::NavAgent>()) continue;
    out.push_back({engine::Handle<SceneObject>(o)});
  }
  return out;
}

// Launchers whose component is disabled are listed too; lineOfFire is what turns them away.
std::vector<engine::Handle<game::MissileFireScirpt>> ScenePerception::launchers() const {
  std::vector<engine::Handle<game::MissileFireScirpt>> out;
  forEachActive([&](SceneObject& o) {
    if (auto* launcher = o.getComponent<game::MissileFireScirpt>()) out.emplace_back(launcher);
  });
  return out;
}

std::optional<LineOfFire> ScenePerception::lineOfFire(const game::MissileFireScirpt& launcher) const {
  const SceneObject* missile = launcher.missile.get();
  if (!launcher.enabled() || !launcher.gameObject().activeInHierarchy() || !missile || !missile->activeInHierarchy())
    return std::nullopt;
  LineOfFire line;
  line.from = missile->position();
  line.along = flat(missile->forward());
  vec3 lo, hi;
  if (colliderBounds(*missile, missile, false, lo, hi)) {
    // The middle of the colliders, since the missile's origin need not lie there.
    line.from = missile->transformPoint((lo + hi) * 0.5f);
    line.halfLength = 0.5f * (hi.z - lo.z);
    line.halfWidth = 0.5f * std::max(hi.x - lo.x, hi.y - lo.y);
  }
  // The length of fire serves as the flight time. Without it the reach shrinks to half the
  // missile's own length.
  const float flight = launcher.fire ? launcher.fire->length() : 0.f;
  line.reach = game::MissileFireScirpt::kMissileSpeed * flight + line.halfLength;
  line.sounding = launcher.fireMissile || (launcher.audiosorce && launcher.audiosorce->enabled());
  const SceneObject& body = launcher.gameObject();
  // The matrix and the trigger box must describe the same frame, because wakes compares a point
  // moved by one with the other. Children's triggers are left out of the box.
  line.toLauncher = glm::inverse(body.localToWorld());
  line.hasTrigger = colliderBounds(body, &body, true, line.triggerLo, line.triggerHi, false);
  return line;
}

std::vector<vec3> ScenePerception::road() const {
  std::vector<vec3> best;
  forEachActive([&](SceneObject& o) {
    const auto* ground = o.getComponent<engine::TerrainCollider>();
    if (!ground || !ground->enabled() || !ground->heightField || ground->heightField->path.empty()) return;
    nlohmann::json doc;
    // A missing file fails in the parser as well, so it ends in the same warning; that ground is
    // skipped and the others are still read.
    try {
      std::ifstream in(engine::Assets::resolve(ground->heightField->path));
      doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
      engine::log::warn("autopilot: the ground ", ground->heightField->path, " shows no road: ", e.what());
      return;
    }
    for (const nlohmann::json& path : doc.value("paths", nlohmann::json::array())) {
      std::vector<vec3> line;
      for (const nlohmann::json& q : path.value("points", nlohmann::json::array()))
        if (q.is_array() && q.size() >= 3 && q[0].is_number() && q[1].is_number() && q[2].is_number())
          line.push_back(o.transformPoint(vec3(q[0].get<float>(), q[1].get<float>(), q[2].get<float>()) + ground->center));
      // The path with the most points wins, not the longest in metres; on a tie the one found
      // first stays.
      if (line.size() > best.size()) best = std::move(line);
    }
  });
  return best;
}

std::vector<std::string> ScenePerception::loadItems() const {
  std::vector<std::string> names;
  for (SceneObject* o : engine::context().runtime().findAllWithTag("Assests")) names.push_back(o->name());
  return names;
}

int ScenePerception::itemsDropped() const {
  engine::Runtime& rt = engine::context().runtime();
  std::set<std::string> counted;
  forEachActive([&](SceneObject& o) {
    engine::Component* watch = o.getComponent("AssestsScript");
    const engine::FieldInfo* names = watch ? watch->type().field("name") : nullptr;
    if (!names) return;
    for (const nlohmann::json& n : names->get(watch->type().self(watch), rt.refs()))
      if (n.is_string()) counted.insert(n.get<std::string>());
  });
  return int(counted.size());
}

// The success flag is checked first and outranks a failure panel that is showing. An empty result
// means that no ending shows.
std::optional<EndReason> ScenePerception::outcome(const game::GameManager* gm) const {
  if (!gm) return std::nullopt;
  if (gm->oneTime) return EndReason::Completed;
  const auto shown = [](const engine::Handle<SceneObject>& o) { return o && o->activeInHierarchy(); };
  if (!shown(gm->levelFailedPanel)) return std::nullopt;
  const engine::Handle<SceneObject>* messages[] = {&gm->txt1, &gm->txt2, &gm->txt3, &gm->txt4};
  // The position of the visible text gives the reason, so txt3 becomes 3, Countdown. The array
  // must keep the order of EndReason, and the first visible text decides.
  for (int i = 0; i < 4; ++i)
    if (shown(*messages[i])) return EndReason(i + 1);
  // The failure panel is up but none of its four messages is.
  return EndReason::NoPlay;
}

void ScenePerception::readEnd(PlayReport& report) const {
  if (const game::GameManager* gm = gameManager()) report.timeLeft = gm->time;
  report.itemsDropped = itemsDropped();
  for (SceneObject* o : engine::context().runtime().findAllWithTag("PlayerCar")) {
    const vec3 p = o->position();
    const engine::quat q = o->rotation();
    report.position[0] = p.x, report.position[1] = p.y, report.position[2] = p.z;
    report.rotation[0] = q.x, report.rotation[1] = q.y, report.rotation[2] = q.z, report.rotation[3] = q.w;
    return;
  }
}

}  // namespace tools
