/*
 * Picks the camera that draws and turns its object's pose and its lens fields into matrices.
 * Nothing is cached: main() walks the scene on each call, and view() reads the transform afresh.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"

namespace engine {

Camera* Camera::main() {
  if (!Runtime::exists()) return nullptr;
  Camera* found = nullptr;
  Runtime::current().forEachObject([&](SceneObject& o) {
    // The return below leaves only this callback, not the walk, so later objects are still visited
    // and must be skipped here to keep the first camera found.
    if (found || !o.activeInHierarchy()) return;
    for (Camera* c : o.getComponents<Camera>())
      if (c->enabled()) return void(found = c);
  });
  return found;
}

glm::mat4 Camera::view() const {
  const SceneObject& o = gameObject();
  return glm::lookAtLH(o.position(), o.position() + o.forward(), o.up());
}

glm::mat4 Camera::projection(float aspect) const {
  // The one place the game's left-handed space meets GL's clip space (-1..1 depth).
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView).field("nearClip", &Camera::nearClip);
  t.field("farClip", &Camera::farClip).field("horizonColor", &Camera::horizonColor);
  t.field("zenithColor", &Camera::zenithColor).field("fogStart", &Camera::fogStart).field("fog", &Camera::fog);
}

}  // namespace engine
