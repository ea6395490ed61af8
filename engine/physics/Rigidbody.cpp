#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// The order carries meaning: applyDynamics takes index / 3 as position or rotation and index % 3
// as the axis.
constexpr std::array<const char*, 6> kAxes{"posX", "posY", "posZ", "rotX", "rotY", "rotZ"};

// Bullet damps by (1 - d)^dt; this d loses about `drag` × v per second, as a drag coefficient does.
btScalar damping(float drag) { return btScalar(std::clamp(1.f - std::exp(-std::max(0.f, drag)), 0.f, 1.f)); }
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  t.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
      .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
      .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
      .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
      .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
      .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
      .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
      .property("frozen", &Rigidbody::frozen, &Rigidbody::setFrozen)
      .readOnly("sleeping", &Rigidbody::IsSleeping);
  t.method("AddForce", &Rigidbody::AddForce)
      .method("AddTorque", &Rigidbody::AddTorque)
      .method("Sleep", &Rigidbody::Sleep)
      .method("WakeUp", &Rigidbody::WakeUp);
}

btRigidBody* Rigidbody::bulletBody() const { return body_ ? body_->body.get() : nullptr; }

std::uint64_t Rigidbody::bodySerial() const { return body_ ? body_->serial : 0; }

void Rigidbody::setMass(float kilograms) {
  mass_ = std::max(kilograms, 1e-4f);  // Bullet takes mass 0 for static
  applyDynamics();
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (PhysicsWorld* world = context().physics(); world && body_) world->rebuildBody(*this);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  applyDynamics();
}

void Rigidbody::setDrag(float drag) {
  drag_ = std::max(0.f, drag);
  applyDynamics();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.f, drag);
  applyDynamics();
}

vec3 Rigidbody::velocity() const { return body_ ? toGlm(body_->body->getLinearVelocity()) : velocity_; }

// On a kinematic body the value is only stored; the Bullet body keeps its own velocity, which is
// what velocity() reads.
void Rigidbody::setVelocity(vec3 v) {
  velocity_ = v;
  if (!body_ || isKinematic_) return;
  body_->body->setLinearVelocity(toBt(v));
  body_->body->activate(true);
}

vec3 Rigidbody::angularVelocity() const {
  return body_ ? toGlm(body_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(vec3 w) {
  angularVelocity_ = w;
  if (!body_ || isKinematic_) return;
  body_->body->setAngularVelocity(toBt(w));
  body_->body->activate(true);
}

void Rigidbody::setFrozen(std::vector<std::string> axes) {
  // All names are checked before the list is replaced, so a bad one throws and leaves the frozen
  // axes as they were.
  for (const std::string& a : axes)
    if (std::find(kAxes.begin(), kAxes.end(), a) == kAxes.end())
      throw FieldError("unknown axis '" + a + "'; frozen axes are posX posY posZ rotX rotY rotZ");
  frozen_ = std::move(axes);
  applyDynamics();
}

void Rigidbody::applyDynamics() {
  if (!body_) return;
  btRigidBody& b = *body_->body;
  btVector3 factor[2] = {{1, 1, 1}, {1, 1, 1}};
  for (const std::string& a : frozen_) {
    const auto i = std::size_t(std::find(kAxes.begin(), kAxes.end(), a) - kAxes.begin());
    factor[i / 3][int(i % 3)] = 0;
  }
  b.setLinearFactor(factor[0]);
  b.setAngularFactor(factor[1]);
  // A frozen axis also stops what the body was doing along it, or it would drift on forever.
  b.setLinearVelocity(b.getLinearVelocity() * factor[0]);
  b.setAngularVelocity(b.getAngularVelocity() * factor[1]);
  b.setDamping(damping(drag_), damping(angularDrag_));
  if (isKinematic_) {
    b.setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(mass_ / 6, mass_ / 6, mass_ / 6);  // a 1 m cube's, for a body with no shape yet
    if (!body_->parts.empty()) body_->body->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    b.setMassProps(mass_, inertia);
  }
  b.updateInertiaTensor();
  if (useGravity_) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    const PhysicsWorld* world = context().physics();
    b.setGravity(world ? toBt(world->gravity()) : btVector3(0, -9.81f, 0));
  } else {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
  if (!isKinematic_) b.activate(true);
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btRigidBody& b = *body_->body;
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(toBt(force)); break;
    case ForceMode::Acceleration: b.applyCentralForce(toBt(force * mass_)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(toBt(force)); break;
    // Setting a velocity bypasses the frozen axes, which Bullet applies by itself to forces and
    // impulses, so the factor is multiplied in here.
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + toBt(force) * b.getLinearFactor()); break;
  }
  b.activate(true);
}

void Rigidbody::AddTorque(vec3 torque, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  btRigidBody& b = *body_->body;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // The torque for a wanted angular acceleration is the inertia times it. Bullet stores the
      // inverse, so it is inverted back, unless it is singular, as with zero inertia.
      const btMatrix3x3& inv = b.getInvInertiaTensorWorld();
      if (std::abs(inv.determinant()) > 0) b.applyTorque(inv.inverse() * t);
      break;
    }
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
  }
  b.activate(true);
}

// The velocities are cleared so that the body does not resume its old motion on waking. Bullet
// ignores the new state on a body set to DISABLE_DEACTIVATION, as RaycastVehicle::attach does, so
// that one stops but stays awake.
void Rigidbody::Sleep() {
  if (!body_ || isKinematic_) return;
  body_->body->setLinearVelocity(btVector3(0, 0, 0));
  body_->body->setAngularVelocity(btVector3(0, 0, 0));
  body_->body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
  if (body_ && !isKinematic_) body_->body->activate(true);
}

void Rigidbody::teleport(vec3 position, quat rotation) {
  SceneObject& o = gameObject();
  o.setPositionAndRotation(position, rotation);
  velocity_ = angularVelocity_ = vec3(0.f);
  previous_ = current_ = Pose{o.position(), o.rotation()};
  if (!body_) return;
  btRigidBody& b = *body_->body;
  const btTransform pose = poseOf(o);
  b.setWorldTransform(pose);
  b.setInterpolationWorldTransform(pose);
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  b.clearForces();
  body_->seenVersion = transformStamp(o);
  if (!isKinematic_) b.activate(true);
  if (PhysicsWorld* world = context().physics(); world && body_->inWorld) world->bulletWorld().updateSingleAabb(&b);
}

// 0 gives the previous pose and 1 the latest: from x = 2 to x = 6, an alpha of 0.25 gives 3.
// Values outside that range are clamped, so nothing is extrapolated.
Pose Rigidbody::interpolatedPose(float alpha) const {
  const float t = clamp01(alpha);
  return Pose{glm::mix(previous_.position, current_.position, t), glm::slerp(previous_.rotation, current_.rotation, t)};
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = context().physics()) world->addBody(*this);
}

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = context().physics()) world->removeBody(*this);
  body_.reset();
}

}  // namespace engine
