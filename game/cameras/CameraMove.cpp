#include "game/cameras/CameraMove.h"

#include <algorithm>

#include "engine/platform/Input.h"

namespace game {

void CameraMove::OnEnable() { m_transform = &gameObject(); }

void CameraMove::DoMouseOrbit() {
  const engine::SceneObject* aim = target.get();
  engine::SceneObject* self = m_transform.get();
  if (!aim || !self) return;
  OrbitSettings& s = orbitSettings;
  m_orbitX += engine::Input::axis("Mouse X") * s.horizontalSpeed;
  m_orbitY -= engine::Input::axis("Mouse Y") * s.verticalSpeed;
  s.distance -= engine::Input::axis("Mouse ScrollWheel") * s.distanceSpeed;
  m_orbitY = std::clamp(m_orbitY, s.minVerticalAngle, s.maxVerticalAngle);
  s.distance = std::clamp(s.distance, s.minDistance, s.maxDistance);
  // Blends are capped at 1, so the default damping of 4 reaches the wanted distance in one step;
  // only values below 1 ease it, and below 0.5 for the rotation.
  m_orbitDistance = glm::mix(m_orbitDistance, s.distance, engine::clamp01(s.distanceDamping));
  const engine::quat orbit = engine::eulerToQuat({m_orbitY, m_orbitX, 0.f});
  const engine::quat rotation = glm::slerp(self->rotation(), orbit, engine::clamp01(2.f * s.orbitDamping));
  self->setRotation(rotation);
  // Uses the blended rotation, not the wanted one, so the target stays centred while the turn
  // catches up.
  self->setPosition(aim->position() + rotation * engine::vec3(0.f, 0.f, -m_orbitDistance));
}

void CameraMove::reflect(engine::TypeBuilder<CameraMove>& t) {
  SR_FIELD(t, target); SR_FIELD(t, orbitSettings);
  t.method("DoMouseOrbit", &CameraMove::DoMouseOrbit);
}

}  // namespace game
