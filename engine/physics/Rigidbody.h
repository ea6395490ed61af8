#pragma once
// A simulated body: the object's solid colliders (its own and those below it) form one Bullet
// compound shape around the object's origin, which is also the centre of mass. After each step
// the body writes its object's world position and rotation; moving the object by hand moves
// (teleports) the body. Every accessor acts on the live body at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"

class btRigidBody;

namespace engine {

struct PhysicsBody;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody : public Component {
  SR_COMPONENT(Rigidbody)
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }  // kilograms
  void setMass(float kilograms);
  bool isKinematic() const { return isKinematic_; }  // moved only by its object, pushes others
  void setIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  float drag() const { return drag_; }  // per second: velocity loses about drag × v each second
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  vec3 velocity() const;  // m/s, world
  void setVelocity(vec3 v);
  vec3 angularVelocity() const;  // radians per second about world axes, as Bullet and torques use
  void setAngularVelocity(vec3 w);
  // Frozen axes out of "posX posY posZ rotX rotY rotZ"; an unknown name throws FieldError.
  std::vector<std::string> frozen() const { return frozen_; }
  void setFrozen(std::vector<std::string> axes);

  // World-space force or torque. Force and Acceleration act over the next step (Δv = F·dt/m,
  // a·dt); Impulse and VelocityChange act at once (Δv = F/m, Δv).
  void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);
  void Sleep();
  bool IsSleeping() const;
  void WakeUp();

  // Puts object and body at a pose at once, velocities cleared.
  void teleport(vec3 position, quat rotation);
  // The pose between the last two steps: alpha 0 the previous step, 1 the latest.
  Pose interpolatedPose(float alpha) const;
  // The Bullet body from OnEnable to OnDisable (the raycast vehicle drives it), else null. The
  // same body for all that time; it enters the world at the next step or query.
  btRigidBody* bulletBody() const;
  // Which live body that is: a new one gets a new number; 0 while there is none.
  std::uint64_t bodySerial() const;

  void OnEnable() override;
  void OnDisable() override;

  static void reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  void applyDynamics();  // pushes the settings above into the live body

  float mass_ = 1.f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  vec3 velocity_{0.f}, angularVelocity_{0.f};  // kept while there is no live body
  std::vector<std::string> frozen_;
  std::unique_ptr<PhysicsBody> body_;
  Pose previous_, current_;
  vec3 stepStartVelocity_{0.f}, stepStartAngularVelocity_{0.f};
};

}  // namespace engine
