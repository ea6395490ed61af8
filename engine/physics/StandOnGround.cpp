#include "engine/physics/StandOnGround.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void StandOnGround::Start() {
  PhysicsWorld* world = context().physics();
  if (!world) return;
  constexpr float kReach = 200.f;  // metres above and below where it was put
  constexpr float kAlreadyThere = 0.01f;
  SceneObject& o = gameObject();
  const vec3 from = o.position() + kUp * kReach;
  for (const RaycastHit& hit : world->raycastAll(from, -kUp, 2 * kReach)) {
    if (!hit.gameObject || !hit.gameObject->compareTag("Terrain")) continue;
    // Left alone when it already stands there: a static collider moved by hand turns kinematic.
    if (std::abs(hit.point.y - o.position().y) > kAlreadyThere) o.setPosition({o.position().x, hit.point.y, o.position().z});
    return;
  }
  log::warn("StandOnGround: no ground under '", context().runtime().pathOf(o), "'");
}

void StandOnGround::reflect(TypeBuilder<StandOnGround>&) {}

}  // namespace engine
