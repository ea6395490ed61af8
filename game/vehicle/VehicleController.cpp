#include "game/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kHoldBelow = 0.6f;      // m/s: slower than this with no throttle, the brakes hold
constexpr float kHoldDeceleration = 5;  // m/s² the holding brake can give
constexpr float kHandbrakeDeceleration = 9;
constexpr const char* kWheelModels[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

}  // namespace

void VehicleController::reflect(engine::TypeBuilder<VehicleController>& t) {
  t.field("maxSpeed", &VehicleController::maxSpeed)
      .field("acceleration", &VehicleController::acceleration)
      .field("reverseSpeed", &VehicleController::reverseSpeed)
      .field("forwardGears", &VehicleController::forwardGears)
      .field("brakeDeceleration", &VehicleController::brakeDeceleration)
      .field("steerLock", &VehicleController::steerLock)
      .field("steerLockAtSpeed", &VehicleController::steerLockAtSpeed)
      .field("steerRate", &VehicleController::steerRate)
      .field("grip", &VehicleController::grip)
      .field("rollInfluence", &VehicleController::rollInfluence)
      .field("frontAxle", &VehicleController::frontAxle)
      .field("rearAxle", &VehicleController::rearAxle)
      .field("halfTrack", &VehicleController::halfTrack)
      .field("axleHeight", &VehicleController::axleHeight)
      .field("wheelRadius", &VehicleController::wheelRadius)
      .field("suspensionRest", &VehicleController::suspensionRest)
      .field("suspensionTravel", &VehicleController::suspensionTravel)
      .field("suspensionStiffness", &VehicleController::suspensionStiffness)
      .field("suspensionCompression", &VehicleController::suspensionCompression)
      .field("suspensionRelaxation", &VehicleController::suspensionRelaxation)
      .field("tractionControl", &VehicleController::tractionControl)
      .field("motorOn", &VehicleController::motorOn)
      .readOnly("gear", &VehicleController::gear)
      .readOnly("speed", &VehicleController::speedKmh)
      .readOnly("wheelsOnGround", &VehicleController::wheelsOnGround)
      .method("ToggleGear", &VehicleController::ToggleGear)
      .method("StartStop", &VehicleController::StartStop);
}

void VehicleController::validate(const VehicleController& truck, engine::Problems& problems) {
  engine::SceneObject& o = truck.gameObject();
  if (!o.getComponent<engine::Rigidbody>()) problems.add(o, "the truck's controller needs a Rigidbody on its object");
  if (!hoodCameraMount(o)) problems.add(o, std::string("no child '") + kHoodCameraMount + "'");
  if (!wheelCameraMount(o)) problems.add(o, std::string("no child '") + kWheelCameraMount + "'");
  const engine::SceneObject* sounds = o.findChild(kAllAudioSources);
  if (!sounds || sounds->childCount() < std::size_t(kTruckSoundCount))
    problems.add(o, std::string("'") + kAllAudioSources + "' needs at least " + std::to_string(kTruckSoundCount) + " children");
}

void VehicleController::Awake() {
  body_ = engine::Handle<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
  for (int i = 0; i < 4; ++i)
    wheelModels_[std::size_t(i)] = engine::Handle<engine::SceneObject>(gameObject().findChild(kWheelModels[i]));
}

void VehicleController::ToggleGear() { gear_ = gear_ < 0 ? 1 : -1; }

void VehicleController::StartStop() { motorOn = !motorOn; }

float VehicleController::speedKmh() const {
  const engine::Rigidbody* rb = body_.get();
  if (!rb) return 0;
  return glm::dot(rb->velocity(), gameObject().forward()) * 3.6f;
}

int VehicleController::wheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  return n;
}

bool VehicleController::wheelTouches(int wheel) const {
  return vehicle_ && wheel >= 0 && wheel < vehicle_->getNumWheels() && vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

float VehicleController::wheelSlip(int wheel) const {
  if (!wheelTouches(wheel)) return 0;
  return std::clamp(1 - float(vehicle_->getWheelInfo(wheel).m_skidInfo), 0.f, 1.f);
}

float VehicleController::skid() const {
  if (!vehicle_) return 0;
  float worst = 1;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const btWheelInfo& w = vehicle_->getWheelInfo(i);
    if (w.m_raycastInfo.m_isInContact) worst = std::min(worst, float(w.m_skidInfo));
  }
  return std::clamp(1 - worst, 0.f, 1.f);
}

void VehicleController::build(btRigidBody& chassis) {
  removeVehicle();
  world_ = &engine::PhysicsWorld::current().bulletWorld();
  raycaster_ = std::make_unique<WheelRaycaster>(*world_, chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = suspensionCompression;
  tuning.m_suspensionDamping = suspensionRelaxation;
  tuning.m_maxSuspensionTravelCm = suspensionTravel * 100;
  tuning.m_frictionSlip = grip;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // +X right, +Y up, +Z forward
  chassis.setActivationState(DISABLE_DEACTIVATION);  // the wheels act on it every step
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const btVector3 at(i % 2 == 0 ? -halfTrack : halfTrack, axleHeight, front ? frontAxle : rearAxle);
    btWheelInfo& w = vehicle_->addWheel(at, down, axle, suspensionRest, wheelRadius, tuning, front);
    w.m_rollInfluence = rollInfluence;
  }
  world_->addAction(vehicle_.get());
  chassis_ = &chassis;
  lastForwardSpeed_ = speedKmh() / 3.6f;
}

void VehicleController::removeVehicle() {
  // The world goes before its bodies' components only when the whole host shuts down.
  if (vehicle_ && world_ && engine::PhysicsWorld::exists() && &engine::PhysicsWorld::current().bulletWorld() == world_)
    world_->removeAction(vehicle_.get());
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
  world_ = nullptr;
}

void VehicleController::FixedUpdate() {
  engine::Rigidbody* rb = body_.get();
  btRigidBody* chassis = rb ? rb->bulletBody() : nullptr;
  if (!chassis || !engine::PhysicsWorld::exists()) {
    removeVehicle();
    return;
  }
  if (chassis != chassis_ || world_ != &engine::PhysicsWorld::current().bulletWorld()) build(*chassis);
  DriveInput in = PlayerInput::read();
  if (!motorOn) in.throttle = 0;
  drive(in, engine::Time::fixedDeltaTime);
}

void VehicleController::drive(const DriveInput& in, float dt) {
  engine::Rigidbody& rb = *body_;
  const float mass = rb.mass();
  const btVector3 forward = chassis_->getWorldTransform().getBasis().getColumn(2);
  float v = float(chassis_->getLinearVelocity().dot(forward));
  if (!std::isfinite(v)) v = 0;  // a body flung out of the world must not break the gearbox
  // A start from rest can get a far too large forward push from the wheels' friction impulse
  // (a known fault of Bullet's raycast vehicle): no step may add more than the engine and a
  // steep hill could.
  const float maxGain = (acceleration * 1.5f + kGravity * 0.5f) * dt;
  if (std::abs(v) - std::abs(lastForwardSpeed_) > maxGain && std::abs(v) > 0.5f) {
    const float allowed = std::copysign(std::abs(lastForwardSpeed_) + maxGain, v);
    chassis_->setLinearVelocity(chassis_->getLinearVelocity() + forward * (allowed - v));
    v = allowed;
  }

  const float top = (reverse() ? reverseSpeed : maxSpeed) / 3.6f;
  const float band = top / float(std::max(1, forwardGears));
  if (!reverse()) gear_ = std::clamp(1 + int(std::clamp(v / band, 0.f, 100.f)), 1, std::max(1, forwardGears));
  const float moving = reverse() ? -v : v;  // speed in the gear's direction
  const float ratio = std::clamp(moving / top, 0.f, 1.f);
  const float pull = std::max(0.f, 1 - ratio * ratio);

  float engineForce = 0;
  if (in.throttle > 0 && in.brake <= 0) {
    engineForce = mass * acceleration * in.throttle * pull * (reverse() ? -1.f : 1.f);
    if (tractionControl && skid() > 0.3f) engineForce *= 0.4f;
  }
  // Brake impulses per wheel and step, as the raycast vehicle takes them.
  const float perWheel = mass * dt / 4;
  float brake = in.brake * brakeDeceleration * perWheel;
  if (engineForce == 0 && std::abs(v) < kHoldBelow) brake = std::max(brake, kHoldDeceleration * perWheel);
  const float handbrake = in.handbrake ? kHandbrakeDeceleration * mass * dt / 2 : 0.f;
  if (engineForce == 0 && std::abs(v) < kHoldBelow) holdOnSlope(mass);

  const float lock = steerLock + (steerLockAtSpeed - steerLock) * std::clamp(std::abs(v) / (maxSpeed / 3.6f), 0.f, 1.f);
  const float target = in.steer * lock;
  const float step = steerRate * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -step, step);

  for (int i = 0; i < 4; ++i) {
    const bool rear = i >= 2;
    btWheelInfo& w = vehicle_->getWheelInfo(i);
    w.m_maxSuspensionForce = mass * kGravity * 2;  // each wheel can carry half the truck over a bump
    vehicle_->applyEngineForce(in.handbrake ? 0.f : engineForce / 4, i);
    vehicle_->setBrake(brake + (rear ? handbrake : 0.f), i);
    if (!rear) vehicle_->setSteeringValue(glm::radians(steerAngle_), i);
  }

  // Rolling resistance and air drag, which the raycast vehicle leaves out.
  if (std::abs(v) > 0.05f && wheelsOnGround() > 0) {
    const float resist = mass * kGravity * 0.012f + 0.5f * 1.2f * 4.f * v * v;
    chassis_->applyCentralForce(forward * (v > 0 ? -resist : resist));
  }

  float knock = 0;
  for (int i = 0; i < 4; ++i) {
    const float length = float(vehicle_->getWheelInfo(i).m_raycastInfo.m_suspensionLength);
    knock = std::max(knock, std::abs(length - lastSuspension_[std::size_t(i)]) / dt);
    lastSuspension_[std::size_t(i)] = length;
  }
  knock_ = knock;
  revs_ = !motorOn ? 0.f : reverse() ? 0.25f + 0.75f * ratio
                                     : 0.2f + 0.8f * std::clamp((std::max(v, 0.f) - (gear_ - 1) * band) / band, 0.f, 1.f);
  load_ = motorOn ? in.throttle * (in.brake > 0 ? 0.f : 1.f) : 0.f;
  lastForwardSpeed_ = v;
}

// The wheels' friction only takes back what gravity added in a step after the body has moved,
// so a braked truck creeps down a slope at about g·sinθ·dt (and shakes at rest). Held, the
// brakes take the slope's pull up front, as static friction would.
void VehicleController::holdOnSlope(float mass) {
  btVector3 normal(0, 0, 0);
  int touching = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const btWheelInfo::RaycastInfo& r = vehicle_->getWheelInfo(i).m_raycastInfo;
    if (r.m_isInContact) normal += r.m_contactNormalWS, ++touching;
  }
  if (touching < 3 || normal.length2() < 1e-6f) return;
  normal.normalize();
  const btVector3 g = chassis_->getGravity();
  const btVector3 alongGround = g - normal * g.dot(normal);
  chassis_->applyCentralForce(-alongGround * mass);
}

void VehicleController::holdStill() {
  if (!vehicle_ || !body_) return;
  const float perWheel = body_->mass() * engine::Time::fixedDeltaTime / 4;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    vehicle_->applyEngineForce(0, i);
    vehicle_->setBrake(kHoldDeceleration * perWheel, i);
  }
  revs_ = load_ = 0;
}

void VehicleController::Update() { placeWheelModels(); }

void VehicleController::placeWheelModels() {
  if (!vehicle_) return;
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* model = wheelModels_[std::size_t(i)].get();
    if (!model) continue;
    const btTransform& t = vehicle_->getWheelInfo(i).m_worldTransform;
    // The axle Bullet spins about is the model's X: the wheel meshes are cylinders turned onto it.
    model->setPositionAndRotation(engine::toGlm(t.getOrigin()), engine::toGlm(t.getRotation()) * engine::eulerToQuat({0, 0, 90}));
  }
}

void VehicleController::OnDisable() { holdStill(); }

void VehicleController::OnDestroy() { removeVehicle(); }

}  // namespace game
