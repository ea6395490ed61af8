#pragma once
// What physics events and queries hand to game code. Handles, since a handler may switch off or
// destroy what it is told about.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One new contact, told to each side: `collider` is the other side's collider.
struct Collision {
  Handle<Collider> collider;      // the other collider
  Handle<SceneObject> gameObject;  // the other collider's own object
  Handle<Rigidbody> rigidbody;     // the other side's body, if any
  vec3 point{0.f};                 // a world-space contact point (the deepest)
  vec3 normal{0.f};                // unit, from the other side towards this side
  vec3 relativeVelocity{0.f};      // the other side's velocity minus this side's at the point, before the step
};

struct RaycastHit {
  Handle<Collider> collider;
  Handle<SceneObject> gameObject;  // the hit collider's own object
  vec3 point{0.f};
  vec3 normal{0.f};
  float distance = 0.f;
};

// A body's world pose, as the renderer draws it between two physics steps.
struct Pose {
  vec3 position{0.f};
  quat rotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
