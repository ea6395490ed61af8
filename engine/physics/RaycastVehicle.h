#pragma once
// Bullet's raycast vehicle on a Rigidbody's live body, for game code that must not see Bullet.
// Its wheels cast rays at solid colliders only (never the chassis, never a trigger). It follows
// the body: when the Rigidbody gets a new live body or the scene a new world, `attach` builds it
// again; while its body is gone it does nothing, so a step never touches a freed chassis.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

class Rigidbody;

struct VehicleTuning {
  float suspensionStiffness = 30;   // per kilogram of chassis mass
  float suspensionCompression = 3;  // damping while the spring closes
  float suspensionRelaxation = 4.5f;
  float suspensionTravel = 0.3f;  // metres
  float grip = 1.4f;              // tyre friction slip
};

struct WheelMount {
  vec3 position{0.f};  // of the axle's end, in the body's frame (origin at the centre of mass)
  bool front = false;  // steered
  float suspensionRest = 0.45f;
  float radius = 0.5f;
  float rollInfluence = 0.08f;
};

// One wheel after the latest step.
struct WheelState {
  bool touching = false;
  float skid = 1;  // 1 rolls freely, 0 slides
  float suspensionLength = 0;
  vec3 contactNormal{0.f};
  Pose pose;  // world; the axle is the pose's local X
};

class RaycastVehicle {
 public:
  RaycastVehicle();
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  // Whether the vehicle stands on this body's current live body in the current world.
  bool attachedTo(const Rigidbody& body) const;
  // Builds the vehicle on the body's live body (false when it has none); the body stays awake.
  bool attach(Rigidbody& body, const VehicleTuning& tuning, std::span<const WheelMount> wheels);
  void detach();
  bool ready() const;

  int wheelCount() const;
  WheelState wheel(int index) const;  // a default state for an index out of range
  void setEngineForce(int index, float newtons);
  void setBrake(int index, float impulse);  // per step, as Bullet's vehicle takes it
  void setSteering(int index, float radians);
  void setMaxSuspensionForce(int index, float newtons);
  vec3 forward() const;  // the chassis' +Z in the world, as the latest step left it
  vec3 gravity() const;  // the chassis' own

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
