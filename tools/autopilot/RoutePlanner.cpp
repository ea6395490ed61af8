#include "tools/autopilot/RoutePlanner.h"

#include <algorithm>
#include <cmath>


namespace tools {

using engine::vec3;

namespace {

constexpr int kSmoothPasses = 12;
constexpr float kMostSmoothing = 0.4f;  // metres, within the truck navmesh's margin
constexpr float kLookAhead = 90.f;  // metres of road ahead a driver watches for hazards
constexpr float kOffRoad = 10.f;    // metres from the road's centre line beyond which it is left to the navmesh
constexpr float kRoadLead = 4.f;    // metres ahead on the road where the route joins it
constexpr float kRoadLeave = 6.f;   // metres before the parking approach where it leaves the road
constexpr float kSwerveRoomPerMetre = 1.5f;  // metres of road a swerve needs for each metre sideways, at the least
constexpr float kUnderway = 0.3f;  // metres off its way: the truck is part way through a swerve
constexpr float kRollThrough = 8.f;  // metres past the parking stop it may roll while a checkpoint is left

float flatDistance(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Corners rounded off, but never pulled more than half a metre toward what they go round.
std::vector<vec3> smoothed(std::vector<vec3> points, std::size_t keepFrom) {
  const std::vector<vec3> original = points;
  for (int pass = 0; pass < kSmoothPasses; ++pass) {
    std::vector<vec3> next = points;
    for (std::size_t i = 1; i + 1 < points.size() && i < keepFrom; ++i) {
      next[i] = points[i] * 0.5f + (points[i - 1] + points[i + 1]) * 0.25f;
      const vec3 moved = next[i] - original[i];
      const float d = glm::length(moved);
      if (d > kMostSmoothing) next[i] = original[i] + moved * (kMostSmoothing / d);
    }
    points = std::move(next);
  }
  return points;
}

float smoothStep(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// A sideways shift that fades in before [holdFrom, holdTo], holds, and fades out after it.
struct Swerve {
  float fadeInFrom, holdFrom, holdTo, fadeOutTo, amount;
  float at(float s) const {
    if (s <= fadeInFrom || s >= fadeOutTo) return 0;
    if (s < holdFrom) return amount * smoothStep((s - fadeInFrom) / std::max(0.1f, holdFrom - fadeInFrom));
    if (s > holdTo) return amount * (1 - smoothStep((s - holdTo) / std::max(0.1f, fadeOutTo - holdTo)));
    return amount;
  }
};

}  // namespace

bool RoutePlanner::plan(const TruckNavMesh& mesh, vec3 from, const RouteGoal& goal, PlannedRoute& out,
                        std::string& why) const {
  if (!mesh.ready()) {
    why = "the level has no navmesh to plan on";
    return false;
  }
  std::vector<vec3> straightIn;  // the parking place's own line, kept straight
  vec3 target = goal.target;
  if (goal.parking) {
    const ParkingPlace& p = *goal.parking;
    const float u = glm::dot(from - p.entrance, p.axis), side = glm::dot(from - p.entrance, p.side);
    float approach = kApproach;
    while (approach > 4 && !mesh.onMesh(p.entrance - p.axis * approach, 1.f)) approach -= 2;
    const bool lined = u > -approach && u < p.stopAt && std::abs(side) < 1.5f;
    if (!lined) straightIn.push_back(p.entrance - p.axis * approach);
    for (float d = lined ? u + 2 : 0; d <= p.stopAt + 8; d += 2) straightIn.push_back(p.entrance + p.axis * d);
    target = straightIn.front();
    if (lined) {
      straightIn.insert(straightIn.begin(), from);
      out.route = Route(straightIn);
      out.stopAt = out.route.project(p.stopPoint());
      return true;
    }
  }
  std::vector<vec3> corners;
  if (!mesh.findPath(from, target, corners) || corners.empty()) {
    why = "no navmesh path from the truck to the goal";
    return false;
  }
  if (flatDistance(corners.back(), target) > 4.f) {
    why = "no navmesh path reaches the goal: the nearest one ends " +
          std::to_string(int(flatDistance(corners.back(), target))) + " m short of it";
    return false;
  }
  corners.front() = from;
  Route rough(corners);
  std::vector<vec3> points = smoothed(rough.points(), rough.points().size() - 1);
  const std::size_t keepFrom = points.size();
  points.insert(points.end(), straightIn.begin() + (straightIn.empty() ? 0 : 1), straightIn.end());
  if (!straightIn.empty()) points = smoothed(std::move(points), keepFrom);  // only the way to the approach bends
  out.route = Route(points);
  out.stopAt = goal.parking ? out.route.project(goal.parking->stopPoint(), out.route.length() - goal.parking->stopAt - 12)
                            : 1e30f;
  return true;
}

bool RoutePlanner::followRoad(const TruckNavMesh& mesh, const Route& road, vec3 from, const ParkingPlace& p, bool park,
                             PlannedRoute& out) const {
  if (road.empty() || !mesh.ready()) return false;
  const float sFrom = road.project(from);
  const float u = glm::dot(from - p.entrance, p.axis);
  if (flatDistance(from, road.at(sFrom)) > kOffRoad || u > p.stopAt) return false;
  float approach = kApproach;
  while (approach > 4 && !mesh.onMesh(p.entrance - p.axis * approach, 1.f)) approach -= 2;
  const vec3 approachAt = p.entrance - p.axis * approach;
  std::vector<vec3> corners;  // the road may be shut (a fence, a gate): then the navmesh says why
  if (!mesh.findPath(from, approachAt, corners) || corners.empty() || flatDistance(corners.back(), approachAt) > 4.f)
    return false;
  const float sEnd = road.project(approachAt);
  std::vector<vec3> points{from};
  for (float s = sFrom + kRoadLead; s < sEnd - kRoadLeave; s += 2) points.push_back(road.at(s));
  const std::size_t keepFrom = points.size();
  for (float d = std::max(-approach, u + kRoadLead); d <= p.stopAt + 8; d += 2) points.push_back(p.entrance + p.axis * d);
  if (points.size() < 3) return false;
  out.route = Route(smoothed(std::move(points), keepFrom));
  // With a checkpoint still to pass it slows for the place but rolls on through it.
  out.stopAt = out.route.project(p.stopPoint(), out.route.length() - p.stopAt - 12) + (park ? 0.f : kRollThrough);
  return true;
}

Route RoutePlanner::avoid(const TruckNavMesh& mesh, const Route& route, float sTruck, float truckSide,
                          const std::vector<Obstacle>& obstacles, const TruckShape& shape, float& blockedAt, bool& bent) const {
  blockedAt = 1e30f;
  bent = false;
  struct Ahead {
    float s, side, radius;
  };
  std::vector<Ahead> ahead;
  for (const Obstacle& o : obstacles) {
    const float s = route.project(o.position, sTruck - shape.tail - o.radius, sTruck + kLookAhead);
    if (s < sTruck - shape.tail - o.radius || s > sTruck + kLookAhead) continue;
    // Nearest to an end of the stretch looked at, it lies behind the truck or beyond the watch.
    if (std::abs(glm::dot(o.position - route.at(s), route.tangent(s))) > 1.f) continue;
    const float side = glm::dot(o.position - route.at(s), route.normal(s));
    if (std::abs(side) > shape.halfWidth + o.radius + 8) continue;
    ahead.push_back({s, side, o.radius});
  }
  if (ahead.empty()) return route;
  std::sort(ahead.begin(), ahead.end(), [](const Ahead& a, const Ahead& b) { return a.s < b.s; });
  std::vector<Swerve> swerves;
  const auto offset = [&](float s) {
    float d = 0;
    for (const Swerve& w : swerves) d += w.at(s);
    return d;
  };
  // Room for the truck there: no other hazard beside it, open ground out to it.
  const auto clearOf = [&](float s, float d, const Ahead& skip) {
    for (const Ahead& a : ahead)
      if (&a != &skip && std::abs(a.s - s) < shape.front + shape.tail + a.radius && std::abs(a.side - d) < shape.halfWidth + a.radius)
        return false;
    const vec3 on = route.at(s);
    return mesh.openBetween(on, on + route.normal(s) * d);
  };
  for (const Ahead& a : ahead) {
    const float need = shape.halfWidth + a.radius;
    const float now = offset(a.s);
    if (std::abs(a.side - now) >= need) continue;
    // Either side of it, either side of each hazard beside it (round the lot), or the middle of
    // the gap to one beside it: the nearest to the route's line that is clear of them all.
    std::vector<float> candidates{a.side + need, a.side - need};
    for (const Ahead& b : ahead) {
      if (&b == &a || std::abs(b.s - a.s) > shape.front + shape.tail + a.radius + b.radius) continue;
      const float needB = shape.halfWidth + b.radius;
      candidates.insert(candidates.end(), {b.side + needB, b.side - needB});
      if (std::abs(b.side - a.side) >= need + needB) candidates.push_back(0.5f * (a.side + b.side + (b.side > a.side ? need - needB : needB - need)));
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](float x, float y) { return std::abs(x) < std::abs(y); });
    float chosen = candidates[0];
    bool passable = false;
    for (float c : candidates)
      if (std::abs(c - a.side) >= need - 1e-3f && clearOf(a.s, c, a)) {
        chosen = c;
        passable = true;
        break;
      }
    if (!passable) {
      blockedAt = std::min(blockedAt, a.s - a.radius);
      continue;
    }
    const float change = chosen - now;
    const float holdFrom = a.s - shape.front - a.radius, holdTo = a.s + shape.tail + a.radius;
    const float fade = std::max(8.f, 3.5f * std::abs(change));
    // A swerve the truck is part way through began behind it; one still to come begins ahead of
    // it, not with a step under its wheels. Too close to the hazard is where it cannot get from
    // where it is now to the line past it in time.
    const float fadeInFrom = std::abs(truckSide) > kUnderway ? holdFrom - fade : std::max(sTruck + 1.f, holdFrom - fade);
    const float stillToShift = std::abs(chosen - truckSide);
    if (holdFrom > sTruck && holdFrom - sTruck - 1 < std::min(2.f, kSwerveRoomPerMetre * stillToShift) && stillToShift > 0.3f)
      blockedAt = std::min(blockedAt, a.s - a.radius);
    swerves.push_back({fadeInFrom, holdFrom, holdTo, holdTo + fade, change});
  }
  bent = !swerves.empty();
  return bent ? route.shifted(offset) : route;
}

}  // namespace tools
