#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Camera* Camera::main() {
  if (!hasContext()) return nullptr;
  // Cameras sign in when enabled: one is the common case and needs no walk over the scene.
  Camera* only = nullptr;
  int drawing = 0;
  for (const Handle<Camera>& h : RenderRegistry::cameras().items())
    if (Camera* c = h.get(); c && c->enabled() && c->gameObject().activeInHierarchy()) {
      only = c;
      ++drawing;
    }
  if (drawing <= 1) return only;
  Camera* found = nullptr;
  context().runtime().forEachObject([&](SceneObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (Camera* c : o.getComponents<Camera>())
      if (c->enabled()) return void(found = c);
  });
  return found;
}

void Camera::OnEnable() { RenderRegistry::cameras().add(*this); }
void Camera::OnDisable() { RenderRegistry::cameras().remove(*this); }

glm::mat4 Camera::view() const {
  const SceneObject& o = gameObject();
  return glm::lookAtLH(o.position(), o.position() + o.forward(), o.up());
}

glm::mat4 Camera::projection(float aspect) const {
  // The one place the game's left-handed space meets GL's clip space (-1..1 depth).
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

void Camera::reflect(TypeBuilder<Camera>& t) {
  SR_FIELD(t, fieldOfView); SR_FIELD(t, nearClip);
  SR_FIELD(t, farClip); SR_FIELD(t, horizonColor);
  SR_FIELD(t, zenithColor); SR_FIELD(t, fogStart); SR_FIELD(t, fog);
}

}  // namespace engine
