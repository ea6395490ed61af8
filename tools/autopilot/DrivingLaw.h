#pragma once
// How the autopilot turns the wheel and works the pedals: pure pursuit of a point a speed-
// dependent distance down the route, and a speed that never asks more sideways grip of the
// load than it holds on the bed, nor more braking than it can take, before bends, a blocked
// road and the parking place's stop.
#include <vector>

#include "game/vehicle/DriveInput.h"
#include "tools/autopilot/AutopilotRules.h"
#include "tools/autopilot/Route.h"
#include "tools/autopilot/ScenePerception.h"

namespace tools {

// A stretch of route, between arc lengths `from` and `to`, driven no faster than `speed` (m/s).
struct SpeedLimit {
  float from = 0, to = 0, speed = 0;
};

struct DrivingLaw {
  LoadRule load;

  float lookahead(float speed) const;
  // Steering input -1..1 toward the route point `lookahead` ahead of the rear axle at `s`.
  float steer(const Route& route, float s, const TruckState& truck, const TruckShape& shape) const;
  // The speed to drive at now, at arc length `s`, standing still at `stopAt`, slow where `limits` say.
  float targetSpeed(const Route& route, float s, float stopAt, const std::vector<SpeedLimit>& limits = {}) const;
  // Throttle and brake toward a target speed (forward, m/s), with the throttle a slope of
  // `climb` (the sine of its grade, uphill positive) takes on top.
  game::DriveInput pedals(float speed, float target, float climb = 0) const;
  float braking() const;  // m/s² the load takes under the brakes
};

}  // namespace tools
