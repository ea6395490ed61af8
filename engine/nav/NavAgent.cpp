#include "engine/nav/NavAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/nav/Navigation.h"

namespace engine {

bool NavAgent::SetDestination(vec3 target) {
  destination_ = target;
  goal_ = Goal::Requested;
  Navigation* nav = context().navigation();
  return nav && isActiveAndEnabled() ? nav->requestMove(*this) : true;
}

void NavAgent::ResetPath() {
  goal_ = Goal::None;
  remaining_ = 0.f;
  if (Navigation* nav = context().navigation()) nav->stop(*this);
}

float NavAgent::remainingDistance() const {
  switch (goal_) {
    case Goal::None: return 0.f;
    case Goal::Arrived: return remaining_;
    case Goal::Requested: return glm::distance(gameObject().position(), destination_);
    case Goal::Walking: {
      const Navigation* nav = context().navigation();
      const bool valid = nav && nav->targetState(*this) == DT_CROWDAGENT_TARGET_VALID;
      if (!valid) return glm::distance(gameObject().position(), destination_);
      return remaining_ == kUnmeasured ? nav->remainingDistance(*this) : remaining_;
    }
  }
  return 0.f;
}

bool NavAgent::hasPath() const {
  if (goal_ == Goal::Arrived) return true;
  const Navigation* nav = context().navigation();
  return goal_ == Goal::Walking && nav && nav->targetState(*this) == DT_CROWDAGENT_TARGET_VALID;
}

bool NavAgent::pathPending() const {
  if (goal_ == Goal::Requested) return true;
  if (goal_ != Goal::Walking) return false;
  const Navigation* nav = context().navigation();
  const int state = nav ? nav->targetState(*this) : DT_CROWDAGENT_TARGET_NONE;
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

void NavAgent::OnEnable() {
  if (Navigation* nav = context().navigation())
    nav->join(*this);
  else
    log::warn("navigation: no Navigation for agent '", gameObject().name(), "'; it stands still");
}

void NavAgent::OnDisable() {
  if (Navigation* nav = context().navigation()) nav->leave(*this);
}

}  // namespace engine
