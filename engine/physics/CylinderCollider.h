#pragma once
// An upright cylinder (along Y) of `radius` and `height`.
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
  SR_COMPONENT(CylinderCollider)
 public:
  float radius = 0.5f;
  float height = 1.f;

  ColliderShape buildShape(vec3 scale) const override;
  static void reflect(TypeBuilder<CylinderCollider>& t) {
    reflectCollider(t);
    SR_FIELD(t, radius); SR_FIELD(t, height);
  }

 protected:
  void appendLocalTriangles(Mesh& out) const override;
};

}  // namespace engine
