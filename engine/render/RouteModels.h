#pragma once
// The route's models, built in code like the others: "models/checkpoint" (a tall glowing beam
// over a ring on the ground, white, for an additive material to tint), "models/jeep" and
// "models/canvas_truck" (army vehicles without their wheels, wheels on y = 0), their wheels
// "models/jeep_wheel" and "models/truck_wheel" (turning about X), and "models/guard_post"
// (a camp entrance's guard house) with "models/camp_barrier_arm" (a red and white pole along X).
#include <string>
#include <vector>

namespace engine {

void registerRouteModels();
const std::vector<std::string>& routeModelNames();

}  // namespace engine
