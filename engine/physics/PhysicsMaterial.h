#pragma once
// How a collider's surface meets others. Bullet combines two surfaces by multiplying them.
#include "engine/core/Reflection.h"

namespace engine {

struct PhysicsMaterial {
  SR_RECORD(PhysicsMaterial)
  float friction = 0.6f;
  float bounciness = 0.f;  // restitution, 0..1

  static void reflect(TypeBuilder<PhysicsMaterial>& t) {
    SR_FIELD(t, friction); SR_FIELD(t, bounciness);
  }
};

}  // namespace engine
