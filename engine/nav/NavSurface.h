#pragma once
// Says what the static colliders of its object and of the object's children are to agents:
// ground to walk on, or obstacles to go around. The nearest NavSurface up the parents decides;
// without one a terrain is ground and every other static collider is an obstacle. Triggers
// and colliders under a Rigidbody are never part of the navmesh.
#include "engine/core/Reflection.h"

namespace engine {

class NavSurface : public Component {
  SR_COMPONENT(NavSurface)
 public:
  bool walkable = true;

  static void reflect(TypeBuilder<NavSurface>& t) { SR_FIELD(t, walkable); }
};

}  // namespace engine
