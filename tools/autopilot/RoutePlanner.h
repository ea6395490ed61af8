#pragma once
// Plans the way on the truck's navmesh: from the truck to the shown checkpoint, or to the
// parking place's entrance and straight in along its axis, smoothed into curves a truck can
// drive. Hazards on the road bend the line round them.
#include <optional>
#include <string>
#include <vector>

#include "tools/autopilot/Route.h"
#include "tools/autopilot/ScenePerception.h"
#include "tools/autopilot/TruckNavMesh.h"

namespace tools {

struct RouteGoal {
  engine::vec3 target{0.f};
  std::optional<ParkingPlace> parking;  // set: the goal is this place, entered along its axis
};

struct PlannedRoute {
  Route route;
  float stopAt = 1e30f;  // arc length where the truck must stand (the parking place), else none
};

class RoutePlanner {
 public:
  static constexpr float kApproach = 16.f;  // metres of straight line before a parking place

  // False with `why` set when the navmesh has no way there.
  bool plan(const TruckNavMesh& mesh, engine::vec3 from, const RouteGoal& goal, PlannedRoute& out,
            std::string& why) const;

  // Along the level's road to the parking place's approach and straight in, with `stopAt` set
  // when `park`; false when the truck is off the road or has no road left before the approach,
  // for plan() to find the way on the navmesh instead.
  bool followRoad(const TruckNavMesh& mesh, const Route& road, engine::vec3 from, const ParkingPlace& parking, bool park,
                  PlannedRoute& out) const;

  // The route bent round every obstacle ahead of `sTruck`, the truck standing `truckSide` metres
  // off it (along its normal); `blockedAt` is the arc length of the first obstacle it cannot pass
  // (1e30 when none); `bent` says whether any hazard bent it.
  Route avoid(const TruckNavMesh& mesh, const Route& route, float sTruck, float truckSide,
              const std::vector<Obstacle>& obstacles, const TruckShape& shape, float& blockedAt, bool& bent) const;
};

}  // namespace tools
