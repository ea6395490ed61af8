#pragma once
// A careful driver at a missile launcher aimed across the road: hearing its siren, or seeing
// the road ahead pass through its trigger, it stops short of the line of fire and waits until
// the missile has flown past or is gone, then goes on. A truck already in the line drives out.
#include <vector>

#include "engine/core/Handle.h"
#include "tools/autopilot/AutopilotRules.h"
#include "tools/autopilot/Route.h"
#include "tools/autopilot/ScenePerception.h"

namespace tools {

class LauncherWatch {
 public:
  LauncherWatch() = default;
  explicit LauncherWatch(LauncherRule rule) : rule_(rule) {}

  void find(const ScenePerception& eyes);  // the level's launchers, at the start of the play
  // Arc length on `route` where the truck's origin must stand now, or 1e30 when no launcher
  // holds it; `s` is the truck's own.
  float holdAt(const ScenePerception& eyes, const Route& route, float s, const TruckShape& shape) const;

 private:
  LauncherRule rule_;
  std::vector<engine::Handle<game::MissileFireScirpt>> launchers_;
};

}  // namespace tools
