#pragma once
// The convex hull of `points`, or of the mesh's vertices when no points are given.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class ConvexCollider : public Collider {
  SR_COMPONENT(ConvexCollider)
 public:
  std::vector<vec3> points;
  std::shared_ptr<Mesh> mesh;

  ColliderShape buildShape(vec3 scale) const override;
  static void reflect(TypeBuilder<ConvexCollider>& t) {
    reflectCollider(t);
    SR_FIELD(t, points); SR_FIELD(t, mesh);
  }

 protected:
  void appendLocalTriangles(Mesh& out) const override;
  const std::vector<vec3>& hullPoints() const { return points.empty() && mesh ? mesh->positions : points; }
};

}  // namespace engine
