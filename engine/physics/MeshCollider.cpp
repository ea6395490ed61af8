/*
 * Builds a static Bullet triangle tree from a mesh, with the object's scale baked into the copied
 * vertices. A missing mesh, or one with no usable triangle, gives a null shape and a warning.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

ColliderShape MeshCollider::buildShape(vec3 scale) const {
  ColliderShape s;
  if (!mesh || mesh->triangleCount() == 0) {
    log::warn("MeshCollider on '", gameObject().name(), "' has no triangles");
    return s;
  }
  auto triangles = std::make_shared<btTriangleMesh>();  // copies the vertices, scaled
  const auto& p = mesh->positions;
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const vec3 a = p.at(mesh->indices[i]) * scale, b = p.at(mesh->indices[i + 1]) * scale,
               c = p.at(mesh->indices[i + 2]) * scale;
    // A triangle without area touches nothing, and many of them at one place make Bullet's
    // tree split forever.
    const vec3 normal = glm::cross(b - a, c - a);
    // The squared cross product is four times the area squared: legs of 0.01 give 1e-8 and stay,
    // legs of 0.0005 give about 6e-14 and go. Written as a negation so that NaN is dropped too.
    if (!(glm::dot(normal, normal) > 1e-12f)) continue;
    triangles->addTriangle(toBt(a), toBt(b), toBt(c), false);
  }
  if (triangles->getNumTriangles() == 0) {
    log::warn("MeshCollider on '", gameObject().name(), "' has only triangles without area");
    return s;
  }
  s.shape = std::make_shared<btBvhTriangleMeshShape>(triangles.get(), true);
  // The tree shape holds only a raw pointer to the triangles, so they must live as long as it
  // does.
  s.keepAlive = triangles;
  s.offset = translation(center * scale);
  return s;
}

void MeshCollider::appendLocalTriangles(Mesh& out) const {
  if (mesh) out.append(*mesh, glm::translate(glm::mat4(1.f), center));
}

}  // namespace engine
