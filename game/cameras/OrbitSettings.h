#pragma once
// The orbit follow camera's settings: one record, owned by its CameraMove, that the garage
// rewrites whenever another truck is shown.
#include "engine/core/Reflection.h"

namespace game {

struct OrbitSettings {
  SR_RECORD(OrbitSettings)
  float distance = 10.f;           // wanted distance; the orbit step clamps it and writes it back
  float horizontalSpeed = 5.f;     // yaw degrees per unit of "Mouse X"
  float verticalSpeed = 2.5f;      // pitch degrees per unit of "Mouse Y"
  float distanceSpeed = 10.f;      // distance per unit of "Mouse ScrollWheel"
  float minVerticalAngle = -20.f;  // degrees
  float maxVerticalAngle = 80.f;   // degrees
  float minDistance = 5.f;
  float maxDistance = 50.f;
  float orbitDamping = 4.f;     // twice this is the rotation blend of one step
  float distanceDamping = 4.f;  // the distance blend of one step

  static void reflect(engine::TypeBuilder<OrbitSettings>& t) {
    SR_FIELD(t, distance); SR_FIELD(t, horizontalSpeed);
    SR_FIELD(t, verticalSpeed); SR_FIELD(t, distanceSpeed);
    SR_FIELD(t, minVerticalAngle);
    SR_FIELD(t, maxVerticalAngle);
    SR_FIELD(t, minDistance); SR_FIELD(t, maxDistance);
    SR_FIELD(t, orbitDamping);
    SR_FIELD(t, distanceDamping);
  }
};

}  // namespace game
