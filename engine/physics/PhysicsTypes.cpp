/*
 * Puts the concrete collider types, the Rigidbody and two further components into the
 * TypeRegistry, then adds the driver's commands, so one call to registerPhysicsTypes() sets up
 * both. The list is kept by hand: a new component type needs its own line.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RadialImpulse.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/StandOnGround.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

void registerPhysicsTypes() {
  TypeRegistry::add<BoxCollider>();
  TypeRegistry::add<SphereCollider>();
  TypeRegistry::add<CapsuleCollider>();
  TypeRegistry::add<CylinderCollider>();
  TypeRegistry::add<ConvexCollider>();
  TypeRegistry::add<MeshCollider>();
  TypeRegistry::add<TerrainCollider>();
  TypeRegistry::add<Rigidbody>();
  TypeRegistry::add<StandOnGround>();
  TypeRegistry::add<RadialImpulse>();
  registerPhysicsCommands();
}

}  // namespace engine
