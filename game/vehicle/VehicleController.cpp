#include "game/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kHoldBelow = 0.6f;      // m/s: slower than this with no throttle, the brakes hold
constexpr float kHoldDeceleration = 5;  // m/s² the holding brake can give
// In m/s² like the holding brake, but shared by the two rear wheels only.
constexpr float kHandbrakeDeceleration = 9;
constexpr const char* kWheelModels[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

}  // namespace

void VehicleController::reflect(engine::TypeBuilder<VehicleController>& t) {
  SR_FIELD(t, maxSpeed);
  SR_FIELD(t, acceleration);
  SR_FIELD(t, reverseSpeed);
  SR_FIELD(t, forwardGears);
  SR_FIELD(t, brakeDeceleration);
  SR_FIELD(t, steerLock);
  SR_FIELD(t, steerLockAtSpeed);
  SR_FIELD(t, steerRate);
  SR_FIELD(t, grip);
  SR_FIELD(t, rollInfluence);
  SR_FIELD(t, frontAxle);
  SR_FIELD(t, rearAxle);
  SR_FIELD(t, halfTrack);
  SR_FIELD(t, axleHeight);
  SR_FIELD(t, wheelRadius);
  SR_FIELD(t, suspensionRest);
  SR_FIELD(t, suspensionTravel);
  SR_FIELD(t, suspensionStiffness);
  SR_FIELD(t, suspensionCompression);
  SR_FIELD(t, suspensionRelaxation);
  SR_FIELD(t, tractionControl);
  SR_FIELD(t, motorOn);
  t.readOnly("gear", &VehicleController::gear);
  t.readOnly("braking", &VehicleController::braking);
  t.readOnly("speed", &VehicleController::speedKmh);
  t.readOnly("wheelsOnGround", &VehicleController::wheelsOnGround);
  t.method("ToggleGear", &VehicleController::ToggleGear);
  t.method("StartStop", &VehicleController::StartStop);
}

// Each requirement is tested on its own, so one pass lists everything that is missing.
void VehicleController::validate(const VehicleController& truck, engine::Problems& problems) {
  engine::SceneObject& o = truck.gameObject();
  if (!o.getComponent<engine::Rigidbody>()) problems.add(o, "the truck's controller needs a Rigidbody on its object");
  if (!hoodCameraMount(o)) problems.add(o, std::string("no child '") + kHoodCameraMount + "'");
  if (!wheelCameraMount(o)) problems.add(o, std::string("no child '") + kWheelCameraMount + "'");
  const engine::SceneObject* sounds = o.findChild(kAllAudioSources);
  if (!sounds || sounds->childCount() < std::size_t(kTruckSoundCount))
    problems.add(o, std::string("'") + kAllAudioSources + "' needs at least " + std::to_string(kTruckSoundCount) + " children");
}

// A wheel model that isn't found leaves an empty handle, which placeWheelModels skips.
void VehicleController::Awake() {
  body_ = engine::Handle<engine::Rigidbody>(gameObject().getComponent<engine::Rigidbody>());
  for (int i = 0; i < 4; ++i)
    wheelModels_[std::size_t(i)] = engine::Handle<engine::SceneObject>(gameObject().findChild(kWheelModels[i]));
}

// Any forward gear goes to reverse. Leaving reverse sets 1, and the next drive step then picks the
// forward gear that fits the speed.
void VehicleController::ToggleGear() { gear_ = gear_ < 0 ? 1 : -1; }

void VehicleController::StartStop() { motorOn = !motorOn; }

float VehicleController::speedKmh() const {
  const engine::Rigidbody* rb = body_.get();
  if (!rb) return 0;
  // Only motion along the truck's axis counts, so a purely sideways slide reads 0; 10 m/s ahead
  // reads 36.
  return glm::dot(rb->velocity(), gameObject().forward()) * 3.6f;
}

int VehicleController::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < vehicle_.wheelCount(); ++i) n += vehicle_.wheel(i).touching ? 1 : 0;
  return n;
}

bool VehicleController::wheelTouches(int wheel) const { return vehicle_.wheel(wheel).touching; }

float VehicleController::wheelSlip(int wheel) const {
  const engine::WheelState w = vehicle_.wheel(wheel);
  // The wheel's skid value runs the other way, 1 for full grip and 0 for sliding, hence the
  // subtraction. A wheel in the air has no slip.
  return w.touching ? std::clamp(1 - w.skid, 0.f, 1.f) : 0.f;
}

// Reports the worst of the touching wheels. With none touching, worst stays 1 and the result is 0.
float VehicleController::skid() const {
  float worst = 1;
  for (int i = 0; i < vehicle_.wheelCount(); ++i)
    if (const engine::WheelState w = vehicle_.wheel(i); w.touching) worst = std::min(worst, w.skid);
  return std::clamp(1 - worst, 0.f, 1.f);
}

void VehicleController::build(engine::Rigidbody& body) {
  const engine::VehicleTuning tuning{suspensionStiffness, suspensionCompression, suspensionRelaxation, suspensionTravel, grip};
  std::array<engine::WheelMount, 4> wheels;
  for (int i = 0; i < 4; ++i) {
    // Even indices are left and the first two are front. kWheelModels and the rear test in drive
    // rely on the same order.
    const bool front = i < 2;
    wheels[std::size_t(i)] = {{i % 2 == 0 ? -halfTrack : halfTrack, axleHeight, front ? frontAxle : rearAxle},
                              front, suspensionRest, wheelRadius, rollInfluence};
  }
  // Takes the body's present speed as the last one, so that a truck already moving when it is
  // attached isn't slowed by the gain limit in drive.
  if (vehicle_.attach(body, tuning, wheels)) lastForwardSpeed_ = speedKmh() / 3.6f;
}

void VehicleController::FixedUpdate() {
  engine::Rigidbody* rb = body_.get();
  if (!rb || !rb->bodySerial()) {
    vehicle_.detach();
    return;
  }
  if (!vehicle_.attachedTo(*rb)) build(*rb);
  if (!vehicle_.ready()) return;
  DriveInput in = engine::context().get<game::PlayerInput>().read();
  if (!motorOn) in.throttle = 0;
  drive(in, engine::Time::fixedDeltaTime);
}

void VehicleController::drive(const DriveInput& in, float dt) {
  engine::Rigidbody& rb = *body_;
  const float mass = rb.mass();
  const engine::vec3 forward = vehicle_.forward();
  float v = glm::dot(rb.velocity(), forward);
  if (!std::isfinite(v)) v = 0;  // a body flung out of the world must not break the gearbox
  // A start from rest can get a far too large forward push from the wheels' friction impulse
  // (a known fault of Bullet's raycast vehicle): no step may add more than the engine and a
  // steep hill could.
  const float maxGain = (acceleration * 1.5f + kGravity * 0.5f) * dt;
  if (std::abs(v) - std::abs(lastForwardSpeed_) > maxGain && std::abs(v) > 0.5f) {
    const float allowed = std::copysign(std::abs(lastForwardSpeed_) + maxGain, v);
    rb.setVelocity(rb.velocity() + forward * (allowed - v));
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
  braking_ = in.brake > 0.f;
  if (engineForce == 0 && std::abs(v) < kHoldBelow) brake = std::max(brake, kHoldDeceleration * perWheel);
  const float handbrake = in.handbrake ? kHandbrakeDeceleration * mass * dt / 2 : 0.f;
  if (engineForce == 0 && std::abs(v) < kHoldBelow) holdOnSlope(mass);

  const float lock = steerLock + (steerLockAtSpeed - steerLock) * std::clamp(std::abs(v) / (maxSpeed / 3.6f), 0.f, 1.f);
  const float target = in.steer * lock;
  const float step = steerRate * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -step, step);

  for (int i = 0; i < 4; ++i) {
    const bool rear = i >= 2;
    vehicle_.setMaxSuspensionForce(i, mass * kGravity * 2);  // each wheel can carry half the truck over a bump
    vehicle_.setEngineForce(i, in.handbrake ? 0.f : engineForce / 4);
    vehicle_.setBrake(i, brake + (rear ? handbrake : 0.f));
    if (!rear) vehicle_.setSteering(i, glm::radians(steerAngle_));
  }

  // Rolling resistance and air drag, which the raycast vehicle leaves out.
  if (std::abs(v) > 0.05f && wheelsOnGround() > 0) {
    const float resist = mass * kGravity * 0.012f + 0.5f * 1.2f * 4.f * v * v;
    rb.AddForce(forward * (v > 0 ? -resist : resist));
  }

  float knock = 0;
  for (int i = 0; i < 4; ++i) {
    const float length = vehicle_.wheel(i).suspensionLength;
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
  engine::vec3 normal(0.f);
  int touching = 0;
  for (int i = 0; i < vehicle_.wheelCount(); ++i)
    if (const engine::WheelState w = vehicle_.wheel(i); w.touching) normal += w.contactNormal, ++touching;
  // With fewer than three wheels down the ground's slope isn't well defined, and normals that
  // cancel out could not be normalized.
  if (touching < 3 || glm::dot(normal, normal) < 1e-6f) return;
  normal = glm::normalize(normal);
  const engine::vec3 g = vehicle_.gravity();
  // Removing the part of gravity along the normal leaves the downhill pull: zero on the flat,
  // about 1.7 m/s² on a 10 degree slope. The force added below cancels it.
  const engine::vec3 alongGround = g - normal * glm::dot(g, normal);
  body_->AddForce(-alongGround * mass);
}

void VehicleController::holdStill() {
  if (!vehicle_.ready() || !body_) return;
  const float perWheel = body_->mass() * engine::Time::fixedDeltaTime / 4;
  for (int i = 0; i < vehicle_.wheelCount(); ++i) {
    vehicle_.setEngineForce(i, 0);
    vehicle_.setBrake(i, kHoldDeceleration * perWheel);
  }
  revs_ = load_ = 0;
  braking_ = false;
}

void VehicleController::Update() { placeWheelModels(); }

void VehicleController::placeWheelModels() {
  if (!vehicle_.ready()) return;
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* model = wheelModels_[std::size_t(i)].get();
    if (!model) continue;
    const engine::Pose pose = vehicle_.wheel(i).pose;
    // The axle the wheel spins about is the model's X: the wheel meshes are cylinders turned onto it.
    model->setPositionAndRotation(pose.position, pose.rotation * engine::eulerToQuat({0, 0, 90}));
  }
}

void VehicleController::OnDisable() { holdStill(); }

void VehicleController::OnDestroy() { vehicle_.detach(); }

}  // namespace game
