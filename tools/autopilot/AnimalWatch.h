#pragma once
// A careful driver near a herd: an animal on the truck's way, or about to step onto it as its
// stride shows, makes it slow down and stop short of it, give it room, and go on once the way
// is clear. Grazing ones beside the road are steered round by the planner instead.
#include <vector>

#include "tools/autopilot/Route.h"
#include "tools/autopilot/ScenePerception.h"

namespace tools {

class AnimalWatch {
 public:
  // The herds as they are now: animals come with their herd and go when it is replaced.
  void look(const ScenePerception& eyes) { walkers_ = eyes.walkers(); }
  // Arc length on `route` where the truck's origin must stand now, or 1e30 when no animal holds
  // it; `s` and `speed` are the truck's own.
  float holdAt(const Route& route, float s, float speed, const TruckShape& shape, float dt);

 private:
  std::vector<Walker> walkers_;
  float clearFor_ = 1e30f;  // seconds the way has been clear
  float lastHold_ = 1e30f;  // where the last animal held the truck, kept a moment after it has gone
};

}  // namespace tools
