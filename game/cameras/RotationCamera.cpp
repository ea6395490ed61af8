/*
 * Scales the turn by frame time and multiplies it on the right, which keeps it about the object's
 * own axis.
 */
#include "game/cameras/RotationCamera.h"

#include "engine/core/Time.h"

namespace game {

void RotationCamera::Update() {
  engine::SceneObject& self = gameObject();
  const float angle = speed * engine::Time::deltaTime();
  self.setLocalRotation(self.localRotation() * engine::eulerToQuat({0.f, angle, 0.f}));
}

}  // namespace game
