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
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
    triangles->addTriangle(toBt(p.at(mesh->indices[i]) * scale), toBt(p.at(mesh->indices[i + 1]) * scale),
                           toBt(p.at(mesh->indices[i + 2]) * scale), false);
  s.shape = std::make_shared<btBvhTriangleMeshShape>(triangles.get(), true);
  s.keepAlive = triangles;
  s.offset = translation(center * scale);
  return s;
}

void MeshCollider::appendLocalTriangles(Mesh& out) const {
  if (mesh) out.append(*mesh, glm::translate(glm::mat4(1.f), center));
}

}  // namespace engine
