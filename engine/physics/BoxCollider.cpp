/*
 * Turns a box's size and center into a Bullet shape and into unscaled triangles.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BulletMath.h"

namespace engine {

ColliderShape BoxCollider::buildShape(vec3 scale) const {
  ColliderShape s;
  // Bullet takes half extents: size (2, 1, 4) at scale (-1, 2, 1) gives (1, 1, 2).
  s.shape = std::make_shared<btBoxShape>(toBt(glm::abs(size * scale) * 0.5f));
  s.offset = translation(center * scale);
  return s;
}

void BoxCollider::appendLocalTriangles(Mesh& out) const {
  out.append(*Mesh::box(size), glm::translate(glm::mat4(1.f), center));
}

}  // namespace engine
