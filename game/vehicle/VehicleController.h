#pragma once
// The truck: a raycast vehicle on the Rigidbody of the object it sits on (the root tagged
// "PlayerCar"), with engine, gearbox, brakes, handbrake and speed-sensitive steering. It reads
// the player's inputs each physics step; disabled, it takes no more input and the brakes hold.
#include <array>

#include "engine/core/Reflection.h"
#include "engine/physics/RaycastVehicle.h"
#include "game/foundations/VehicleControl.h"
#include "game/vehicle/DriveInput.h"

namespace engine {
class Rigidbody;
}

namespace game {

class VehicleController : public VehicleControl {
  SR_COMPONENT(VehicleController)
 public:
  // Engine and gearbox.
  float maxSpeed = 80;       // km/h in the top gear, where the engine's pull has faded out
  float acceleration = 2.5;  // m/s² from rest at full throttle on the flat
  float reverseSpeed = 18;   // km/h
  int forwardGears = 4;
  // Brakes and steering.
  float brakeDeceleration = 6;  // m/s² with the pedal down
  float steerLock = 35;         // degrees of the front wheels at rest
  float steerLockAtSpeed = 8;   // degrees at top speed
  float steerRate = 90;         // degrees per second the wheels turn
  float grip = 1.4f;            // tyre friction slip
  float rollInfluence = 0.08f;  // how much side forces roll the body: low keeps it upright
  // Wheels and suspension, in the body's frame (origin at the centre of mass).
  float frontAxle = 1.6f, rearAxle = -1.5f, halfTrack = 0.95f, axleHeight = -0.1f;
  float wheelRadius = 0.5f;
  float suspensionRest = 0.45f, suspensionTravel = 0.3f;
  float suspensionStiffness = 30;    // per kilogram of chassis mass
  float suspensionCompression = 3.f;  // damping while the spring closes
  float suspensionRelaxation = 4.5f;  // damping while it opens
  // Driving aids and state.
  bool tractionControl = false;
  bool motorOn = true;

  void ToggleGear();   // reverse ↔ first forward gear
  void StartStop();    // the motor on or off
  int gear() const { return gear_; }  // -1 reverse, 1.. forward
  bool reverse() const { return gear_ < 0; }
  bool braking() const { return braking_; }  // the brake pedal down in the last step
  float speedKmh() const;  // along the truck's forward axis: negative in reverse
  int wheelsOnGround() const;
  // For the truck's sounds: engine revolutions 0..1, load 0..1, tyre slip 0..1, and how hard
  // the suspension hit its stops in the last step (m/s).
  float revs() const { return revs_; }
  float load() const { return load_; }
  float skid() const;
  bool wheelTouches(int wheel) const override;
  float wheelSlip(int wheel) const override;
  float suspensionKnock() const { return knock_; }
  bool ready() const { return vehicle_.ready(); }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A Rigidbody on the same object, both camera mounts below it, seven sounds in "All Audio Sources".
  static void validate(const VehicleController& truck, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<VehicleController>& t);

 private:
  void build(engine::Rigidbody& body);
  void drive(const DriveInput& in, float dt);
  void holdStill();
  void holdOnSlope(float mass);
  void placeWheelModels();

  engine::Handle<engine::Rigidbody> body_;
  engine::RaycastVehicle vehicle_;
  std::array<engine::Handle<engine::SceneObject>, 4> wheelModels_;
  int gear_ = 1;
  float steerAngle_ = 0;  // degrees
  float revs_ = 0, load_ = 0, knock_ = 0;
  float lastForwardSpeed_ = 0;
  bool braking_ = false;
  std::array<float, 4> lastSuspension_{};
};

}  // namespace game
