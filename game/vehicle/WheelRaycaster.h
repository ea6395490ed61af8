#pragma once
// The wheels' ground rays: Bullet's default vehicle raycaster, except that a ray passes through
// the truck's own body and through trigger volumes (mines, parking zones), which are not ground.
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace game {

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace game
