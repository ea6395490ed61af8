#pragma once
// A box of `size` around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  SR_COMPONENT(BoxCollider)
 public:
  vec3 size{1.f};

  ColliderShape buildShape(vec3 scale) const override;
  static void reflect(TypeBuilder<BoxCollider>& t) {
    reflectCollider(t);
    SR_FIELD(t, size);
  }

 protected:
  void appendLocalTriangles(Mesh& out) const override;
};

}  // namespace engine
