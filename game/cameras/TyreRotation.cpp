/*
 * Multiplying on the right keeps the spin about the tyre's own axis.
 */
#include "game/cameras/TyreRotation.h"

namespace game {

void TyreRotation::FixedUpdate() {
  engine::SceneObject& self = gameObject();
  self.setLocalRotation(self.localRotation() * engine::eulerToQuat({kDegreesPerStep, 0.f, 0.f}));
}

}  // namespace game
