#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

ColliderShape TerrainCollider::buildShape(vec3 scale) const {
  ColliderShape s;
  const HeightField* hf = heightField.get();
  if (!hf || hf->resolution < 2 || hf->heights.size() != std::size_t(hf->resolution) * std::size_t(hf->resolution)) {
    log::warn("TerrainCollider on '", gameObject().name(), "' has no usable height field");
    return s;
  }
  const float lo = hf->minHeight(), hi = hf->maxHeight();
  // Edges flipped so each quad splits (x, z)-(x+1, z+1), as HeightField::toMesh does.
  auto shape = std::make_shared<btHeightfieldTerrainShape>(hf->resolution, hf->resolution, hf->heights.data(),
                                                           lo, hi, 1, true);
  const float cells = float(hf->resolution - 1);
  shape->setLocalScaling(toBt(glm::abs(scale) * vec3(hf->size.x / cells, 1.f, hf->size.y / cells)));
  shape->buildAccelerator();
  s.shape = shape;
  s.keepAlive = heightField;
  // Bullet centres the grid on its bounding box; our grid starts at the object's origin.
  s.offset = translation((center + vec3(hf->size.x / 2, (lo + hi) / 2, hf->size.y / 2)) * scale);
  return s;
}

void TerrainCollider::appendLocalTriangles(Mesh& out) const {
  if (heightField) out.append(*heightField->toMesh(), glm::translate(glm::mat4(1.f), center));
}

}  // namespace engine
