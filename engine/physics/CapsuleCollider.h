#pragma once
// A capsule: `height` is the whole length, caps included, along axis `direction` (0 X, 1 Y, 2 Z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  SR_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  ColliderShape buildShape(vec3 scale) const override;
  static void reflect(TypeBuilder<CapsuleCollider>& t) {
    reflectCollider(t);
    SR_FIELD(t, radius);
    SR_FIELD(t, height);
    SR_FIELD(t, direction);
  }

 protected:
  void appendLocalTriangles(Mesh& out) const override;
};

}  // namespace engine
