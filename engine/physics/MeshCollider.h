#pragma once
// A static triangle mesh (roads, buildings). Bullet cannot move concave meshes well, so under a
// Rigidbody it is left out of the body (with a warning) and stays a static collider.
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  SR_COMPONENT(MeshCollider)
 public:
  std::shared_ptr<Mesh> mesh;

  ColliderShape buildShape(vec3 scale) const override;
  bool concave() const override { return true; }
  static void reflect(TypeBuilder<MeshCollider>& t) {
    reflectCollider(t);
    SR_FIELD(t, mesh);
  }

 protected:
  void appendLocalTriangles(Mesh& out) const override;
};

}  // namespace engine
