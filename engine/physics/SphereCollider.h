#pragma once
// A sphere; a non-uniform object scale takes its largest axis, as a sphere must stay round.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  SR_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;

  ColliderShape buildShape(vec3 scale) const override;
  static void reflect(TypeBuilder<SphereCollider>& t) {
    reflectCollider(t);
    SR_FIELD(t, radius);
  }

 protected:
  void appendLocalTriangles(Mesh& out) const override;
};

}  // namespace engine
