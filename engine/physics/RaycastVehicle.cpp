#include "engine/physics/RaycastVehicle.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/core/Context.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The wheels stand on solid things only: never on the truck itself or in a trigger volume.
struct GroundOnly : btCollisionWorld::ClosestRayResultCallback {
  GroundOnly(const btVector3& from, const btVector3& to, const btCollisionObject& self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  // Runs before the exact ray test. Objects without contact response, such as triggers, are
  // dropped here, and the base class still applies the collision group and mask.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == &self_ || !o->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject& self_;
};

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
  // Bullet reads a null result as a wheel in the air and anything else as ground contact. The
  // fraction runs from 0 at `from` to 1 at `to`, and Bullet derives the suspension length from it.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    GroundOnly ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    // Collision objects that are not rigid bodies give null here, so a wheel finds no ground when
    // the nearest hit is one of those.
    const btRigidBody* body = btRigidBody::upcast(ray.m_collisionObject);
    if (!body) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace

// What the world steps: the vehicle, only while its Rigidbody still has the body it was built on.
struct RaycastVehicle::Impl : btActionInterface {
  Handle<Rigidbody> body;
  std::uint64_t bodySerial = 0;
  PhysicsWorld* world = nullptr;
  // Declared before the vehicle, which holds a plain pointer to it: members are destroyed in
  // reverse order, so the vehicle goes first.
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;

  // The handle alone is not enough, since a living Rigidbody may have been given a new Bullet
  // body. The serial tells the two apart, and it reads 0 while there is no body.
  bool bodyStillThere() const {
    const Rigidbody* rb = body.get();
    return rb && rb->bodySerial() == bodySerial;
  }
  void updateAction(btCollisionWorld* w, btScalar dt) override {
    if (bodyStillThere()) vehicle->updateAction(w, dt);
  }
  void debugDraw(btIDebugDraw*) override {}
};

RaycastVehicle::RaycastVehicle() = default;

// The world holds a plain pointer to the Impl, so the action has to be removed before the Impl is
// freed.
RaycastVehicle::~RaycastVehicle() { detach(); }

bool RaycastVehicle::attachedTo(const Rigidbody& body) const {
  return impl_ && impl_->body.get() == &body && impl_->bodyStillThere() && context().physics() == impl_->world;
}

bool RaycastVehicle::attach(Rigidbody& body, const VehicleTuning& tuning, std::span<const WheelMount> wheels) {
  detach();
  btRigidBody* chassis = body.bulletBody();
  if (!chassis || !context().physics()) return false;
  auto impl = std::make_unique<Impl>();
  impl->body = Handle<Rigidbody>(&body);
  impl->bodySerial = body.bodySerial();
  impl->world = context().physics();
  btDiscreteDynamicsWorld& world = impl->world->bulletWorld();
  impl->raycaster = std::make_unique<WheelRaycaster>(world, *chassis);
  btRaycastVehicle::btVehicleTuning t;
  t.m_suspensionStiffness = tuning.suspensionStiffness;
  t.m_suspensionCompression = tuning.suspensionCompression;
  t.m_suspensionDamping = tuning.suspensionRelaxation;
  t.m_maxSuspensionTravelCm = tuning.suspensionTravel * 100;
  t.m_frictionSlip = tuning.grip;
  impl->vehicle = std::make_unique<btRaycastVehicle>(t, chassis, impl->raycaster.get());
  impl->vehicle->setCoordinateSystem(0, 1, 2);  // +X right, +Y up, +Z forward
  chassis->setActivationState(DISABLE_DEACTIVATION);  // the wheels act on it every step
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (const WheelMount& m : wheels) {
    btWheelInfo& w = impl->vehicle->addWheel(toBt(m.position), down, axle, m.suspensionRest, m.radius, t, m.front);
    w.m_rollInfluence = m.rollInfluence;
  }
  world.addAction(impl.get());
  impl_ = std::move(impl);
  return true;
}

void RaycastVehicle::detach() {
  if (!impl_) return;
  // The world goes before its bodies' components only when the whole host shuts down.
  if (context().physics() == impl_->world) impl_->world->bulletWorld().removeAction(impl_.get());
  impl_.reset();
}

bool RaycastVehicle::ready() const { return impl_ != nullptr; }

int RaycastVehicle::wheelCount() const { return impl_ ? impl_->vehicle->getNumWheels() : 0; }

WheelState RaycastVehicle::wheel(int index) const {
  // wheelCount is 0 without a vehicle, so this range check also guards against a null impl_; the
  // setters below rely on the same.
  if (index < 0 || index >= wheelCount()) return {};
  const btWheelInfo& w = impl_->vehicle->getWheelInfo(index);
  const btTransform& t = w.m_worldTransform;
  return WheelState{w.m_raycastInfo.m_isInContact, float(w.m_skidInfo), float(w.m_raycastInfo.m_suspensionLength),
                    toGlm(w.m_raycastInfo.m_contactNormalWS), Pose{toGlm(t.getOrigin()), toGlm(t.getRotation())}};
}

// Bullet keeps the force on the wheel, so it acts in each step until another value is set.
void RaycastVehicle::setEngineForce(int index, float newtons) {
  if (index >= 0 && index < wheelCount()) impl_->vehicle->applyEngineForce(newtons, index);
}

void RaycastVehicle::setBrake(int index, float impulse) {
  if (index >= 0 && index < wheelCount()) impl_->vehicle->setBrake(impulse, index);
}

void RaycastVehicle::setSteering(int index, float radians) {
  if (index >= 0 && index < wheelCount()) impl_->vehicle->setSteeringValue(radians, index);
}

// Written straight into the wheel, because attach leaves this limit at Bullet's tuning default.
void RaycastVehicle::setMaxSuspensionForce(int index, float newtons) {
  if (index >= 0 && index < wheelCount()) impl_->vehicle->getWheelInfo(index).m_maxSuspensionForce = newtons;
}

vec3 RaycastVehicle::forward() const {
  // The vehicle's chassis pointer may dangle once the body has been replaced, so the serial is
  // checked before it is followed.
  if (!impl_ || !impl_->bodyStillThere()) return {0, 0, 1};
  // Column 2 of the rotation is the body's local Z axis seen in the world.
  return toGlm(impl_->vehicle->getRigidBody()->getWorldTransform().getBasis().getColumn(2));
}

vec3 RaycastVehicle::gravity() const {
  if (!impl_ || !impl_->bodyStillThere()) return {0, 0, 0};
  return toGlm(impl_->vehicle->getRigidBody()->getGravity());
}

}  // namespace engine
