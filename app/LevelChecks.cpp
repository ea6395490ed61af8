#include "app/LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <sstream>

#include "app/GameHost.h"
#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoad.h"
#include "game/level/SceneLoading.h"
#include "game/objectives/CylinderScript.h"
#include "game/objectives/MinesScript.h"
#include "game/objectives/MissileFireScirpt.h"
#include "game/objectives/NavigationScript.h"
#include "game/objectives/barierrScript.h"

namespace app {
namespace {

using engine::SceneObject;
using engine::vec2;
using engine::vec3;

constexpr int kLevels = 12;
constexpr float kTruckWidth = 2.3f;   // the widest truck's bed
constexpr float kTruckLength = 5.0f;  // its chassis
constexpr float kClearance = 1.f;     // what an attentive driver keeps from a mine
// Over 10 m of road the truck may shift at most 4.5 m to the side.
constexpr float kSwerve = 0.45f;      // metres sideways per metre ahead a loaded truck steers
constexpr float kOnNavmesh = 1.f;     // how far a point may lie from the navmesh
constexpr float kReached = 2.f;       // how near a path must end to its goal
constexpr float kOffGround = 0.6f;    // how far a piece may float above or sink below the ground
constexpr float kLookAhead = 20.f;    // a route agent's ray, from its front at its last point

std::string metres(float m) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << m << " m";
  return s.str();
}

// An inactive child drops out with everything below it. The object passed in is listed whatever
// its own state.
void collect(const SceneObject& o, std::vector<const SceneObject*>& out) {
  out.push_back(&o);
  for (const SceneObject* c : o.children())
    if (c->activeSelf()) collect(*c, out);
}

std::vector<const SceneObject*> activeBelow(const SceneObject& root) {
  std::vector<const SceneObject*> all;
  collect(root, all);
  return all;
}

// The x-z rectangle of an object's box collider, as a point in its frame and its half sizes.
struct Box {
  // The inverse transform takes in the object's rotation and scale, so the box is axis-aligned
  // here and center and half stay in the object's own units.
  glm::mat4 toLocal;
  vec3 center, half;
};

Box boxOf(const SceneObject& o, const engine::BoxCollider& c) {
  return {glm::inverse(o.localToWorld()), c.center, c.size * 0.5f};
}

// Whether the segment from `a` to `b`, in plan, crosses the box (heights ignored).
bool crossesInPlan(const Box& box, vec3 a, vec3 b) {
  // Both ends are taken relative to the box's centre, so each axis only has to be compared with
  // plus and minus half.
  vec3 p = vec3(box.toLocal * glm::vec4(a, 1.f)) - box.center, q = vec3(box.toLocal * glm::vec4(b, 1.f)) - box.center;
  float t0 = 0.f, t1 = 1.f;
  for (int axis : {0, 2}) {
    const float d = q[axis] - p[axis];
    // The segment runs parallel to these two sides: it is either outside them for its whole length
    // or not limited by them, and dividing by d would blow up.
    if (std::abs(d) < 1e-6f) {
      if (std::abs(p[axis]) > box.half[axis]) return false;
      continue;
    }
    // The fractions of the segment at which it enters and leaves this pair of sides. From -5 to 5
    // with a half size of 1 they are 0.4 and 0.6.
    float ta = (-box.half[axis] - p[axis]) / d, tb = (box.half[axis] - p[axis]) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    // The spans on x and z don't overlap, so the segment is never between both pairs of sides at
    // once. Merely touching counts as crossing.
    if (t0 > t1) return false;
  }
  return true;
}

// The road as the level's ground draws it: its middle and widths, start first.
class Road {
 public:
  // Reads the first path only. A point is x, y, z and an optional width of its own, relative to
  // the ground's position; without paths the road stays empty.
  explicit Road(const nlohmann::json& ground, vec3 origin) {
    if (!ground.contains("paths") || ground["paths"].empty()) return;
    const nlohmann::json& path = ground["paths"][0];
    const float width = path.value("width", 8.f);
    for (const nlohmann::json& p : path.at("points")) {
      points_.push_back(vec2(p[0].get<float>(), p[2].get<float>()) + vec2(origin.x, origin.z));
      widths_.push_back(p.size() > 3 ? p[3].get<float>() : width);
      // The new point is already in points_, so the one before it is at size - 2. Points (0, 0),
      // (3, 4), (3, 10) give 0, 5 and 11.
      along_.push_back(along_.empty() ? 0.f : along_.back() + glm::distance(points_[points_.size() - 2], points_.back()));
    }
  }
  // A single point has no direction, so it is no road either.
  bool empty() const { return points_.size() < 2; }

  // The distance along the road of the point nearest (x, z), and how far right (+) of the middle.
  vec2 project(vec3 at) const {
    const vec2 p(at.x, at.z);
    float best = 1e30f;
    vec2 out(0.f);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
      const vec2 a = points_[i], ab = points_[i + 1] - a;
      const float len = glm::length(ab);
      // Repeated points would divide by zero below.
      if (len < 1e-6f) continue;
      // Clamping keeps the foot on the segment, so a place beyond either end of the road gets the
      // distance of that end.
      const float t = std::clamp(glm::dot(p - a, ab) / (len * len), 0.f, 1.f);
      const vec2 foot = a + ab * t;
      const float d = glm::distance(p, foot);
      if (d < best) {
        best = d;
        // For a road towards +Z, dir is (0, 1) and right is (1, 0), which is +X.
        const vec2 dir = ab / len, right(dir.y, -dir.x);
        out = {along_[i] + len * t, glm::dot(p - foot, right)};
      }
    }
    return out;
  }
  // Interpolates between the two points round s and holds the end widths beyond the road. With
  // widths 8 at 0 m and 6 at 10 m, s = 5 gives 7. Needs a road that isn't empty, as the index is
  // clamped between 1 and the last point.
  float width(float s) const {
    const auto it = std::upper_bound(along_.begin(), along_.end(), s);
    const std::size_t i = std::clamp<std::size_t>(std::size_t(it - along_.begin()), 1, along_.size() - 1);
    const float t = std::clamp((s - along_[i - 1]) / std::max(1e-6f, along_[i] - along_[i - 1]), 0.f, 1.f);
    return widths_[i - 1] + (widths_[i] - widths_[i - 1]) * t;
  }

 private:
  std::vector<vec2> points_;
  std::vector<float> widths_, along_;
};

struct Mine {
  const SceneObject* object;
  vec2 at;      // along the road, right of its middle
  float plate;  // half the trigger's footprint
};

// Whether a truck gets past the mines of one field on the road: sideways positions of its middle
// reachable from before the field to after it, a step at a time, steering no more than kSwerve,
// its body on the road and a clearance from every plate. Returns the mine it cannot get past.
const SceneObject* blockingMine(const Road& road, const std::vector<Mine>& field) {
  // Step lengths along the road and across it, in metres.
  constexpr float ds = 0.25f, dd = 0.05f;
  float first = 1e30f, last = -1e30f, widest = 0.f;
  for (const Mine& m : field) first = std::min(first, m.at.x), last = std::max(last, m.at.x);
  // Begins a truck's length before the first mine and ends one after the last, which leaves room
  // to steer in and out.
  first -= kTruckLength, last += kTruckLength;
  for (float s = first; s <= last; s += ds) widest = std::max(widest, road.width(s));
  // The grid spans the widest part of the field, and narrower places close their outer cells.
  // reach is 0.45 * 0.25 / 0.05 = 2.25, cut to 2 cells, so the search steers at most 0.1 m per
  // 0.25 m step.
  const int cells = int(widest / dd) + 1, reach = std::max(1, int(kSwerve * ds / dd));
  // Before the field every sideways position counts as reachable; the first step then drops those
  // off the road.
  std::vector<char> can(cells, 1), next(cells);
  for (float s = first; s <= last; s += ds) {
    // How far the truck's middle may leave the road's middle with its body still on it: 2.85 m on
    // a road 8 m wide.
    const float half = road.width(s) / 2 - kTruckWidth / 2;
    const SceneObject* near = nullptr;
    for (int i = 0; i < cells; ++i) {
      const float d = -widest / 2 + i * dd;
      bool free = std::abs(d) <= half;
      // With a plate of 0.5 m a mine closes 4 m before and behind it and 2.65 m to either side. In
      // the middle of an 8 m road that leaves the strip from 2.65 to 2.85 m on each side.
      for (const Mine& m : field)
        if (free && std::abs(s - m.at.x) < m.plate + kTruckLength / 2 + kClearance &&
            std::abs(d - m.at.y) < m.plate + kTruckWidth / 2 + kClearance) {
          free = false;
          near = m.object;
        }
      bool from = false;
      // Looks at the previous step's cells, never at those just written to next; otherwise a truck
      // could cross the whole road within one step.
      for (int k = std::max(0, i - reach); k <= std::min(cells - 1, i + reach) && !from; ++k) from = can[k];
      next[i] = free && from;
    }
    can.swap(next);
    // No position is left, so the field is blocked here. If no mine closed a cell in this very
    // step, as when the road narrows or the steering falls short, the field's first mine is named.
    if (std::none_of(can.begin(), can.end(), [](char c) { return c != 0; })) return near ? near : field.front().object;
  }
  return nullptr;
}

class LevelCheck {
 public:
  // Holds references to the runtime, the navigation and the level, which have to outlive the
  // check.
  LevelCheck(const engine::Runtime& rt, const engine::Navigation& nav, const SceneObject& level)
      : rt_(rt), nav_(nav), level_(level), all_(activeBelow(level)) {
    if (const SceneObject* ground = level.findChild("Ground"))
      if (const auto* terrain = ground->getComponent<engine::TerrainCollider>(); terrain && terrain->heightField) {
        field_ = terrain->heightField;
        groundAt_ = ground->position();
        // The road is drawn in the same file as the height field. If that doesn't parse as JSON,
        // road_ stays empty and mines() reports each mine for it.
        std::ifstream in(engine::Assets::resolve(field_->path));
        const nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
        if (!description.is_discarded()) road_ = Road(description, groundAt_);
      }
  }

  // Moves the report out, so an object is good for one run. The checks don't depend on each
  // other's results; their order is the order of the report.
  LevelReport run() {
    if (!field_) problem(level_, "no Ground with a height field");
    route();
    mines();
    herds();
    routeAgents();
    grounded();
    closed();
    return std::move(report_);
  }

 private:
  void problem(const SceneObject& o, const std::string& what) { report_.problems.add(rt_.pathOf(o), what); }
  void proven(const std::string& what) { report_.checks.push_back(what); }

  // Searches the list of active objects, so components on inactive objects are left out of the
  // checks.
  template <class T> std::vector<const SceneObject*> with() const {
    std::vector<const SceneObject*> out;
    for (const SceneObject* o : all_)
      if (o->getComponent<T>()) out.push_back(o);
    return out;
  }
  bool onNavmesh(vec3 p) const { return nav_.samplePosition(p, kOnNavmesh, nullptr); }
  // The height field works in coordinates relative to the ground object, so its position is taken
  // off before the lookup and its height added after.
  float groundAt(vec3 p) const {
    return field_ ? groundAt_.y + field_->heightAt(p.x - groundAt_.x, p.z - groundAt_.z) : p.y;
  }

  // Start, then every checkpoint in order, then the parking entrance, each leg a navmesh path.
  void route() {
    const SceneObject* start = level_.findChild("Start");
    const SceneObject* parking = level_.findChild("Destination/ParkingPlace");
    const SceneObject* list = level_.findChild("Checkpoints");
    const auto* checkpoints = list ? list->getComponent<game::CylinderScript>() : nullptr;
    if (!start || !parking || !checkpoints) {
      problem(level_, "needs a Start, a Destination/ParkingPlace and Checkpoints with their CylinderScript");
      return;
    }
    std::vector<const SceneObject*> stops{start};
    // Empty checkpoint handles are skipped, and the count reported at the end leaves them out.
    for (const auto& h : checkpoints->points)
      if (h) stops.push_back(h.get());
    stops.push_back(parking);
    bool whole = true;
    const SceneObject* from = nullptr;  // the last stop on the navmesh: a stop off it is reported once
    for (std::size_t i = 0; i < stops.size(); ++i) {
      // The start is looked up a metre below its marker, the other stops exactly where they stand.
      if (!onNavmesh(stops[i]->position() - vec3(0, i == 0 ? 1.f : 0.f, 0))) {
        problem(*stops[i], "off the navmesh");
        whole = false;
        continue;
      }
      std::vector<vec3> corners;
      const vec3 to = stops[i]->position();
      // A path may be found and still end short of its goal, so its last corner has to lie within
      // 2 m of the stop in plan. The first stop on the navmesh has nothing before it and is not
      // tested.
      if (from && (!nav_.findPath(from->position(), to, &corners) || corners.empty() ||
                   glm::distance(vec2(corners.back().x, corners.back().z), vec2(to.x, to.z)) > kReached)) {
        problem(*stops[i], "no navmesh path to it from " + from->name());
        whole = false;
      }
      for (std::size_t k = 1; k < corners.size(); ++k) report_.routeMetres += glm::distance(corners[k - 1], corners[k]);
      // Moves on even when the leg failed, so one break in the route isn't reported again for the
      // stops after it.
      from = stops[i];
    }
    // The start and the parking place are stops too, hence the 2 taken off.
    if (whole) proven("a path through " + std::to_string(stops.size() - 2) + " checkpoints");
  }

  // Fields are the mines within 30 m of each other along the road.
  void mines() {
    std::vector<Mine> all;
    for (const SceneObject* o : with<game::MinesScript>()) {
      const auto* trigger = o->getComponent<engine::BoxCollider>();
      // Takes the longer side of the trigger as a square, so a mine's rotation doesn't matter.
      // Without a box collider it counts half a metre.
      const float plate = trigger ? 0.5f * std::max(trigger->size.x, trigger->size.z) : 0.5f;
      if (road_.empty()) {
        problem(*o, "a mine on a level whose ground draws no road");
        continue;
      }
      all.push_back({o, road_.project(o->position()), plate});
    }
    if (all.empty()) return;
    // Splitting into fields compares neighbours, so the mines have to be in order along the road.
    std::sort(all.begin(), all.end(), [](const Mine& a, const Mine& b) { return a.at.x < b.at.x; });
    int fields = 0;
    bool passable = true;
    for (std::size_t begin = 0, end = 0; begin < all.size(); begin = end, ++fields) {
      // The gap is measured from one mine to the next, so a field can be longer than 30 m: mines
      // at 10, 35, 60 and 100 m make one field of three and one of a single mine.
      for (end = begin + 1; end < all.size() && all[end].at.x - all[end - 1].at.x < 30.f;) ++end;
      const std::vector<Mine> field(all.begin() + long(begin), all.begin() + long(end));
      if (const SceneObject* mine = blockingMine(road_, field)) {
        problem(*mine, "no way past it on the road keeping " + metres(kClearance) + " from every mine");
        passable = false;
      }
    }
    if (passable) proven(std::to_string(all.size()) + " mines in " + std::to_string(fields) + " field(s), each passable");
  }

  void herds() {
    std::vector<std::string> sizes;
    for (const char* marker : {"AnimalPoints1", "AnimalPoints2"}) {
      const SceneObject* set = level_.findChild(marker);
      // A herd is optional: a marker that is missing or switched off is no problem.
      if (!set || !set->activeSelf()) continue;
      const std::vector<const SceneObject*> points = activeBelow(*set);
      // The list includes the marker itself, so 11 means the marker and ten active objects below
      // it.
      if (points.size() < 11) problem(*set, std::to_string(points.size()) + " points; a herd needs 11");
      for (const SceneObject* p : points)
        if (!onNavmesh(p->position())) problem(*p, "a herd's point off the navmesh");
      sizes.push_back(std::to_string(points.size()));
    }
    if (!sizes.empty()) proven("herds of " + sizes.front() + (sizes.size() > 1 ? " and " + sizes.back() : "") + " points");
  }

  void routeAgents() {
    std::vector<Box> guards;
    for (const SceneObject* o : all_)
      if (o->name() == "Base_Collider")
        if (const auto* box = o->getComponent<engine::BoxCollider>()) guards.push_back(boxOf(*o, *box));
    const std::vector<const SceneObject*> agents = with<game::NavigationScript>();
    for (const SceneObject* agent : agents) {
      const auto& points = agent->getComponent<game::NavigationScript>()->points;
      // The last point is required because the ray below starts there; empty ones before it are
      // passed over.
      if (points.empty() || !points.back()) {
        problem(*agent, "a route agent without points");
        continue;
      }
      for (const auto& p : points)
        if (p && !onNavmesh(p->position())) problem(*p, "a route agent's point off the navmesh");
      // The ray points along the world's +Z, whichever way the agent or the point faces.
      const vec3 last = points.back()->position();
      if (std::none_of(guards.begin(), guards.end(),
                       [&](const Box& b) { return crossesInPlan(b, last, last + vec3(0, 0, kLookAhead)); }))
        problem(*agent, "no Base_Collider within " + metres(kLookAhead) + " ahead (+Z) of its last point");
    }
    if (!agents.empty()) proven(std::to_string(agents.size()) + " route agents");
  }

  // What stands or lies on the ground: the pieces of the road, the herds' and agents' points.
  void grounded() {
    if (!field_) return;
    // Objects are gathered from several sources without removing repeats, so a point shared by two
    // agents is tested and counted twice.
    std::vector<const SceneObject*> pieces = with<game::MinesScript>();
    for (const SceneObject* o : with<game::MissileFireScirpt>()) pieces.push_back(o);
    for (const SceneObject* o : with<game::barierrScript>()) pieces.push_back(o);
    for (const char* path : {"Destination/ParkingPlace", "CampEntrance"})
      if (const SceneObject* o = level_.findChild(path)) pieces.push_back(o);
    if (const SceneObject* list = level_.findChild("Checkpoints"))
      for (const SceneObject* c : list->children()) pieces.push_back(c);
    for (const char* marker : {"AnimalPoints1", "AnimalPoints2"})
      if (const SceneObject* set = level_.findChild(marker))
        for (const SceneObject* p : activeBelow(*set)) pieces.push_back(p);
    for (const SceneObject* agent : with<game::NavigationScript>())
      for (const auto& p : agent->getComponent<game::NavigationScript>()->points)
        if (p) pieces.push_back(p.get());
    int off = 0;
    for (const SceneObject* o : pieces) {
      // Positive is floating, negative is sunk: a piece at 12.9 over ground at 12.0 is reported as
      // 0.9 m above the ground.
      const float above = o->position().y - groundAt(o->position());
      if (std::abs(above) <= kOffGround) continue;
      problem(*o, above > 0 ? metres(above) + " above the ground" : metres(-above) + " under the ground");
      ++off;
    }
    if (off == 0) proven(std::to_string(pieces.size()) + " pieces on the ground");
  }

  // Every way out from the start, in plan, meets a wall of the world's edge.
  void closed() {
    const SceneObject* start = level_.findChild("Start");
    const SceneObject* edge = level_.findChild("WorldEdge");
    if (!start || !edge) {
      problem(level_, "needs a Start and a WorldEdge");
      return;
    }
    std::vector<Box> walls;
    for (const SceneObject* o : activeBelow(*edge))
      if (const auto* box = o->getComponent<engine::BoxCollider>(); box && box->enabled()) walls.push_back(boxOf(*o, *box));
    // One way every 2.5 degrees; k = 36 is 90 degrees, towards +X.
    constexpr int kWays = 144;
    for (int k = 0; k < kWays; ++k) {
      const float a = 2.f * 3.14159265f * float(k) / kWays;
      const vec3 from = start->position(), to = from + vec3(std::sin(a), 0, std::cos(a)) * 5000.f;
      if (std::none_of(walls.begin(), walls.end(), [&](const Box& w) { return crossesInPlan(w, from, to); })) {
        problem(*edge, "the playable area is open " + std::to_string(int(std::lround(glm::degrees(a)))) +
                           " degrees from +Z round the start");
        // The first opening ends the check, so a missing wall gives one problem and not one for
        // each direction through it.
        return;
      }
    }
    proven("closed");
  }

  const engine::Runtime& rt_;
  const engine::Navigation& nav_;
  const SceneObject& level_;
  std::vector<const SceneObject*> all_;
  std::shared_ptr<engine::HeightField> field_;
  vec3 groundAt_{0.f};
  // Starts as an empty road, which the constructor replaces once the ground's description has been
  // read.
  Road road_{nlohmann::json::object(), vec3(0.f)};
  LevelReport report_;
};

}  // namespace

LevelReport checkLevel(const engine::Runtime& rt, const engine::Navigation& nav, const SceneObject& level) {
  return LevelCheck(rt, nav, level).run();
}

engine::Problems checkLevels(const LaunchOptions& options, std::ostream& out) {
  engine::Problems problems;
  std::error_code ec;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("supplyrun-validate-" + std::to_string(std::random_device{}()));
  {
    LaunchOptions o = options;
    o.headless = true;
    o.dataDir = data;
    o.seed = 1;
    GameHost host(o);
    host.setWaitForLoads(true);
    engine::Prefs::setInt("Level", 1);
    const auto load = host.loadScene(1);
    for (int guard = 0; !load->isDone() && guard < 600; ++guard) host.frame(0.02f);
    if (!load->isDone() || load->failed()) {
      problems.add("content/scenes/level.json", "the level scene does not load");
    } else {
      engine::Runtime& rt = host.runtime();
      engine::Navigation& nav = *engine::context().navigation();
      nav.waitUntilReady();
      for (int n = 1; n <= kLevels; ++n) {
        const std::string name = "Level" + std::to_string(n);
        for (int k = 1; k <= kLevels; ++k)
          if (SceneObject* l = rt.findPath("Level" + std::to_string(k))) l->setActive(k == n);
        SceneObject* level = rt.findPath(name);
        if (!level) {
          problems.add("content/scenes/level.json", "no " + name);
          continue;
        }
        host.frame(0.02f);  // what stands on the ground settles there as it starts
        nav.bakeAsync();
        if (!nav.waitUntilReady()) {
          problems.add(name, "its navmesh does not bake: " + nav.lastError());
          continue;
        }
        const LevelReport report = checkLevel(rt, nav, *level);
        out << name << ": route " << metres(report.routeMetres);
        for (const std::string& c : report.checks) out << "; " << c;
        out << (report.problems.empty() ? "; valid\n" : "; " + std::to_string(report.problems.lines().size()) + " problem(s)\n");
        for (const std::string& line : report.problems.lines()) problems.add("content/scenes/level.json", line);
      }
    }
  }
  std::filesystem::remove_all(data, ec);
  return problems;
}

}  // namespace app
