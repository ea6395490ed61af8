/*
 * Finds the ground under a wheel by casting a ray through the Bullet world. castRay keeps the
 * closest hit that the GroundOnly filter lets through and fills in the result the vehicle reads.
 */
#include "game/vehicle/WheelRaycaster.h"

namespace game {
namespace {

struct GroundOnly : btCollisionWorld::ClosestRayResultCallback {
  GroundOnly(const btVector3& from, const btVector3& to, const btCollisionObject& self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Filtered before the hit test, so ground behind a skipped object is still found.
    if (o == &self_ || !o->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject& self_;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  GroundOnly ray(from, to, chassis_);
  world_.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
  // A closest hit that isn't a rigid body counts as no ground.
  if (!body) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btRigidBody*>(body);
}

}  // namespace game
