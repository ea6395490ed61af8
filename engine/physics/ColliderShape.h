#pragma once
// The Bullet shape a collider stands for, placed in its object's frame.
#include <LinearMath/btTransform.h>

#include <memory>

class btCollisionShape;

namespace engine {

struct ColliderShape {
  std::shared_ptr<btCollisionShape> shape;
  btTransform offset = btTransform::getIdentity();  // from the object's origin (scale applied) to the shape's
  std::shared_ptr<const void> keepAlive;            // vertices or heights Bullet reads in place
};

}  // namespace engine
