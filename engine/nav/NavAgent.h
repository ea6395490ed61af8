#pragma once
// An agent that walks its object over the navmesh to a destination, steered by the
// Navigation system's DetourCrowd: position from the crowd, rotation turning toward its
// velocity. It joins the crowd while enabled in an active hierarchy and waits, standing
// still, until the navmesh is ready. Moving its object by hand warps it there.
#include "engine/core/Reflection.h"

namespace engine {

class Navigation;

class NavAgent : public Component {
  SR_COMPONENT(NavAgent)
 public:
  float speed = 3.5f;             // metres per second at most
  float stoppingDistance = 0.f;   // it stops this close to the destination, along the path
  float acceleration = 8.f;       // metres per second squared
  float angularSpeed = 120.f;     // degrees per second of turning toward the velocity
  float radius = 0.6f;
  float height = 2.f;
  // How hard it steers round other agents: 1 low, 2 medium, 3 high (Detour's velocity samples:
  // fewer cost less; a grazing herd needs few). 0 does not steer, only keeps apart: two agents
  // meeting head-on can then block each other.
  int avoidanceQuality = 3;

  vec3 destination() const { return destination_; }
  void setDestination(vec3 target) { SetDestination(target); }
  // False when no navmesh lies near the target (once the mesh is ready); kept for later before.
  bool SetDestination(vec3 target);
  void ResetPath();  // forgets the destination and stands still
  void Stop() { ResetPath(); }

  // Along the path from the agent to its destination; 0 with no destination; the straight-line
  // distance while the path is being found.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  vec3 velocity() const { return velocity_; }
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

  static void reflect(TypeBuilder<NavAgent>& t) {
    t.property("destination", &NavAgent::destination, &NavAgent::setDestination);
    SR_FIELD(t, speed);
    SR_FIELD(t, stoppingDistance);
    SR_FIELD(t, acceleration);
    SR_FIELD(t, angularSpeed);
    SR_FIELD(t, radius);
    SR_FIELD(t, height);
    SR_FIELD(t, avoidanceQuality);
    t.readOnly("remainingDistance", &NavAgent::remainingDistance);
    t.readOnly("hasPath", &NavAgent::hasPath);
    t.readOnly("pathPending", &NavAgent::pathPending);
    t.readOnly("velocity", &NavAgent::velocity);
    t.method("SetDestination", &NavAgent::SetDestination);
    t.method("ResetPath", &NavAgent::ResetPath);
    t.method("Stop", &NavAgent::Stop);
  }

 private:
  friend class Navigation;
  enum class Goal { None, Requested, Walking, Arrived };

  vec3 destination_{0.f};
  Goal goal_ = Goal::None;
  int crowdIndex_ = -1;   // its slot in the crowd, -1 while out of it
  vec3 placed_{0.f};      // where the crowd last put the object: anything else is a warp
  vec3 velocity_{0.f};
  static constexpr float kUnmeasured = -1.f;
  float remaining_ = 0.f;  // measured after a crowd update near the goal; elsewhere when asked
};

}  // namespace engine
