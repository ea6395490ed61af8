#pragma once
// A route agent: drives its navigation agent up and down its list of points (0, 1, …, n − 1,
// n − 2, …, 0, …), moving on when it is closer than 5 m at a once-a-second check, and looks
// 15 m along the world's +Z from its "RaycastPoint" twice a second: it halts when the camp's
// "Base_Collider" is ahead and drives at 7 m/s when anything else is.
//
// The look-ahead sees every layer's solid colliders, never trigger volumes (checkpoints,
// parking places, warning zones), and never the agent's own colliders.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"

namespace game {

class NavigationScript : public engine::Component {
  SR_COMPONENT(NavigationScript)
 public:
  std::vector<engine::Handle<engine::SceneObject>> points;  // the route, in order
  engine::Handle<engine::SceneObject> raycastPoint;         // the child "RaycastPoint"
  int cpCounter = 0;                                        // the point it heads for
  bool reach_0 = false;                                     // working up the list
  engine::Handle<engine::NavAgent> agent;

  static constexpr float kArrival = 5.f;      // closer than this at a check: move on
  static constexpr float kLookAhead = 15.f;   // metres of ray
  static constexpr float kDrivingSpeed = 7.f;

  void Start() override;
  void CheckPoint();        // the arrival step
  void LookforObsticles();  // the look-ahead step

  // False once the piece has found itself broken and stands idle.
  bool working() const { return !idle_; }

  static void validate(const NavigationScript& script, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<NavigationScript>& t);

 private:
  void goIdle(const std::string& why);
  bool routeIsWalkable();  // once the navmesh is ready: every point on it and reachable

  bool idle_ = false;
  bool routeChecked_ = false;
};

}  // namespace game
