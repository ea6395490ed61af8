/*
 * Builds the Bullet sphere at the object's scale, and adds an unscaled one to a mesh.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

ColliderShape SphereCollider::buildShape(vec3 scale) const {
  const vec3 s3 = glm::abs(scale);
  ColliderShape s;
  s.shape = std::make_shared<btSphereShape>(std::abs(radius) * std::max({s3.x, s3.y, s3.z}));
  // The signed scale carries the centre across a mirrored axis; the radius above uses magnitudes.
  s.offset = translation(center * scale);
  return s;
}

void SphereCollider::appendLocalTriangles(Mesh& out) const {
  out.append(*Mesh::sphere(radius), glm::translate(glm::mat4(1.f), center));
}

}  // namespace engine
