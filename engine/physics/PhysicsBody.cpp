/*
 * Takes a body out of its world on destruction, sorts bodies into collider kinds, and condenses an
 * object's parent chain into one number for spotting movement.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsBody::~PhysicsBody() {
  if (inWorld && world) world->erase(*this);
}

ColliderKind PhysicsBody::kind() const {
  // Being a trigger outranks the role, so a trigger never reports Sleeping or Moving.
  if (trigger) return ColliderKind::Trigger;
  switch (role) {
    case Role::Dynamic:
      return body && body->getActivationState() == ISLAND_SLEEPING ? ColliderKind::Sleeping : ColliderKind::Dynamic;
    case Role::Kinematic:
    case Role::Moving:
      return ColliderKind::Moving;
    case Role::Static:
      break;
  }
  return ColliderKind::Static;
}

std::uint64_t transformStamp(const SceneObject& object, const SceneObject* stop) {
  // FNV-style mix of each level's version and parent link: any change up the chain shows.
  std::uint64_t h = 1469598103934665603ull;
  // Walks up to but not including stop; a null stop, or one not on the chain, takes in the root.
  for (const SceneObject* o = &object; o && o != stop; o = o->parent()) {
    h ^= std::uint64_t(o->transformVersion()) ^ (std::uint64_t(reinterpret_cast<std::uintptr_t>(o->parent())) << 20);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace engine
