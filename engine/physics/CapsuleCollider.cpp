/*
 * Builds a capsule along one of three axes, as a Bullet shape with the object's scale worked in
 * and as unscaled triangles for the caller to transform.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {
namespace {
int axisOf(int direction) {
  if (direction >= 0 && direction <= 2) return direction;
  log::warn("CapsuleCollider: direction ", direction, " is not 0, 1 or 2; using Y");
  return 1;
}
}  // namespace

ColliderShape CapsuleCollider::buildShape(vec3 scale) const {
  const int axis = axisOf(direction);
  const vec3 s3 = glm::abs(scale);
  // A capsule stays round, so the larger of the two scales across the axis sets the radius. With
  // radius 0.5, height 2, direction 1 and scale (1, 2, 3), r is 1.5 and the straight part 4 - 3 =
  // 1.
  const float across = std::max(s3[(axis + 1) % 3], s3[(axis + 2) % 3]);
  const float r = std::abs(radius) * across;
  // Bullet wants the length without the caps; a height below two radii clamps to 0, leaving a
  // sphere.
  const float straight = std::max(0.f, std::abs(height) * s3[axis] - 2 * r);
  ColliderShape s;
  if (axis == 0) s.shape = std::make_shared<btCapsuleShapeX>(r, straight);
  else if (axis == 2) s.shape = std::make_shared<btCapsuleShapeZ>(r, straight);
  else s.shape = std::make_shared<btCapsuleShape>(r, straight);
  s.offset = translation(center * scale);
  return s;
}

void CapsuleCollider::appendLocalTriangles(Mesh& out) const {
  const int axis = axisOf(direction);
  const float straight = std::max(0.f, height - 2 * radius);
  // Built along Y, then turned onto the capsule's axis.
  glm::mat4 place = glm::translate(glm::mat4(1.f), center);
  // Turning by -90 degrees about Z takes +Y to +X; below, 90 about X takes +Y to +Z.
  if (axis == 0) place = glm::rotate(place, glm::radians(-90.f), vec3(0, 0, 1));
  if (axis == 2) place = glm::rotate(place, glm::radians(90.f), vec3(1, 0, 0));
  out.append(*Mesh::cylinder(radius, straight), place);
  const auto cap = Mesh::sphere(radius);
  out.append(*cap, glm::translate(place, vec3(0, straight / 2, 0)));
  out.append(*cap, glm::translate(place, vec3(0, -straight / 2, 0)));
}

}  // namespace engine
