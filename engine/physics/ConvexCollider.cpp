/*
 * Makes a convex hull from the collider's points twice over: as a Bullet shape from the scaled
 * points, and as a triangle mesh from the unscaled ones. Fewer than four points yield a null shape
 * and no triangles.
 */
#include "engine/physics/ConvexCollider.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

ColliderShape ConvexCollider::buildShape(vec3 scale) const {
  ColliderShape s;
  const std::vector<vec3>& pts = hullPoints();
  if (pts.size() < 4) {
    log::warn("ConvexCollider on '", gameObject().name(), "' has ", pts.size(), " points; a hull needs 4");
    return s;
  }
  auto hull = std::make_shared<btConvexHullShape>();
  // Passing false puts off the bounds update for each point, so recalcLocalAabb must follow the
  // loop or the shape keeps stale bounds.
  for (vec3 p : pts) hull->addPoint(toBt(p * scale), false);
  hull->recalcLocalAabb();
  s.shape = hull;
  s.offset = translation(center * scale);
  return s;
}

void ConvexCollider::appendLocalTriangles(Mesh& out) const {
  const std::vector<vec3>& pts = hullPoints();
  if (pts.size() < 4) return;
  btConvexHullComputer hull;
  hull.compute(&pts[0].x, sizeof(vec3), int(pts.size()), 0, 0);
  Mesh faces;
  for (int i = 0; i < hull.vertices.size(); ++i) faces.positions.push_back(toGlm(hull.vertices[i]));
  for (int f = 0; f < hull.faces.size(); ++f) {
    // Each face is a loop of edges; fan it into triangles from its first vertex.
    const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
    const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
    const int a = first->getSourceVertex();
    // Starts at the second edge and stops before the one that closes the loop: a face 0, 1, 2, 3
    // gives triangles (0, 1, 2) and (0, 2, 3), and a three-sided face gives one.
    for (; e->getNextEdgeOfFace() != first; e = e->getNextEdgeOfFace()) {
      faces.indices.push_back(std::uint32_t(a));
      faces.indices.push_back(std::uint32_t(e->getSourceVertex()));
      faces.indices.push_back(std::uint32_t(e->getTargetVertex()));
    }
  }
  faces.recomputeNormals();
  out.append(faces, glm::translate(glm::mat4(1.f), center));
}

}  // namespace engine
