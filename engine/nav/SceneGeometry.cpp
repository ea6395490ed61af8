/*
 * Collects triangles from the live scene for a navmesh bake, passing over inactive or staged
 * objects, disabled colliders, triggers and whatever a Rigidbody carries.
 */
#include "engine/nav/SceneGeometry.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

NavGeometry gatherSceneGeometry(const Runtime& runtime) {
  NavGeometry geometry;
  runtime.forEachObject([&](SceneObject& object) {
    if (!object.activeInHierarchy() || object.staged()) return;
    for (Collider* collider : object.getComponents<Collider>()) {
      if (!collider->enabled() || collider->isTrigger || object.getComponentInParent<Rigidbody>()) continue;
      const NavSurface* surface = object.getComponentInParent<NavSurface>();
      // The NavSurface found by the parent search decides; without one, only the type name
      // TerrainCollider counts as walkable, so a plain box becomes an obstacle.
      const bool walkable = surface ? surface->walkable : std::string_view(collider->type().name) == "TerrainCollider";
      Mesh triangles;
      collider->appendWorldTriangles(triangles);
      if (triangles.triangleCount() == 0) continue;
      if (walkable)
        geometry.addWalkable(triangles);
      else
        geometry.addObstacle(triangles);
    }
  });
  return geometry;
}

}  // namespace engine
