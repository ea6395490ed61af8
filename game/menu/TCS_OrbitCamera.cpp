#include "game/menu/TCS_OrbitCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void TCS_OrbitCamera::Start() {
  x = gameObject().eulerAngles().y;
  // A rigid body on the camera must not tumble it.
  engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>();
  if (!body) return;
  std::vector<std::string> axes = body->frozen();
  for (const char* axis : {"rotX", "rotY", "rotZ"})
    if (std::find(axes.begin(), axes.end(), axis) == axes.end()) axes.emplace_back(axis);
  body->setFrozen(axes);
}

void TCS_OrbitCamera::LateUpdate() {
  const engine::SceneObject* aim = target.get();
  if (!aim) return;
  const float dt = engine::Time::deltaTime();
  x = x + xSpeed * 0.02f + 20.f * dt;
  const float blend = engine::clamp01(5.f * dt);
  smoothX = glm::mix(smoothX, x, blend);
  smoothY = glm::mix(smoothY, y, blend);
  const engine::quat rotation = engine::eulerToQuat({smoothY, smoothX, 0.f});
  const engine::vec3 position = aim->position() + rotation * engine::vec3(0.f, 0.f, -distance);
  gameObject().setRotation(rotation);
  gameObject().setPosition(position);
}

void TCS_OrbitCamera::reflect(engine::TypeBuilder<TCS_OrbitCamera>& t) {
  SR_FIELD(t, target); SR_FIELD(t, distance);
  SR_FIELD(t, xSpeed); SR_FIELD(t, x); SR_FIELD(t, y);
  SR_FIELD(t, smoothX); SR_FIELD(t, smoothY);
}

}  // namespace game
