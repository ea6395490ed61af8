#pragma once
// Ground from a height field: local (0, 0) to size on X and Z from the object's origin, heights
// on Y. `center` shifts it like any collider. Static only, like MeshCollider.
#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider : public Collider {
  SR_COMPONENT(TerrainCollider)
 public:
  std::shared_ptr<HeightField> heightField;

  ColliderShape buildShape(vec3 scale) const override;
  bool concave() const override { return true; }
  static void reflect(TypeBuilder<TerrainCollider>& t) {
    reflectCollider(t);
    SR_FIELD(t, heightField);
  }

 protected:
  void appendLocalTriangles(Mesh& out) const override;
};

}  // namespace engine
