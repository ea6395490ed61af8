/*
 * Offers an upright cylinder as a Bullet shape and as unscaled triangles.
 */
#include "engine/physics/CylinderCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

ColliderShape CylinderCollider::buildShape(vec3 scale) const {
  const vec3 s3 = glm::abs(scale);
  // The cross-section stays circular, so the wider of the X and Z scales wins: radius 0.5, height
  // 1 at scale (2, 3, 4) gives half extents (2, 1.5, 2).
  const float r = std::abs(radius) * std::max(s3.x, s3.z);
  ColliderShape s;
  s.shape = std::make_shared<btCylinderShape>(btVector3(r, std::abs(height) * s3.y / 2, r));
  s.offset = translation(center * scale);
  return s;
}

void CylinderCollider::appendLocalTriangles(Mesh& out) const {
  out.append(*Mesh::cylinder(radius, height), glm::translate(glm::mat4(1.f), center));
}

}  // namespace engine
