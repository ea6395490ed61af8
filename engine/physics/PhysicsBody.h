#pragma once
// One Bullet object of ours in the world: a Rigidbody's compound body or a lone collider's.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsDebugView.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class PhysicsWorld;

struct PhysicsBody {
  enum class Role { Dynamic, Kinematic, Static, Moving };  // Moving: a lone collider moved by hand

  // Never the same for two bodies, so a holder can tell a new body from the old at its address.
  static std::uint64_t nextSerial() {
    static std::uint64_t last = 0;
    return ++last;
  }
  std::uint64_t serial = nextSerial();

  Role role = Role::Static;
  bool trigger = false;
  Handle<SceneObject> object;          // whose pose the Bullet object takes
  Handle<Rigidbody> rigidbody;         // set for a Rigidbody's body
  std::vector<Handle<Collider>> parts;  // by compound child index; one entry for a lone collider
  std::vector<ColliderShape> shapes;    // kept alive while Bullet holds them
  std::unique_ptr<btCompoundShape> compound;  // null when the body's one part is its shape itself
  std::unique_ptr<btRigidBody> body;
  btTransform offset = btTransform::getIdentity();  // object pose → Bullet pose (a lone collider)
  std::uint64_t seenVersion = 0;                     // the object's transform as last applied
  vec3 seenScale{1.f};
  std::vector<std::uint64_t> partVersions;  // each part's transform below the body's object
  btVector3 stepLinear{0, 0, 0}, stepAngular{0, 0, 0};  // velocities before the latest step
  std::uint64_t activeStep = 0;  // the latest step that began with it awake: Bullet looked at its pairs
  bool inWorld = false;
  PhysicsWorld* world = nullptr;

  PhysicsBody() = default;
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  ~PhysicsBody();

  ColliderKind kind() const;
};

// A number that changes whenever the object's or any ancestor's transform changes (up to `stop`).
std::uint64_t transformStamp(const SceneObject& object, const SceneObject* stop = nullptr);

}  // namespace engine
