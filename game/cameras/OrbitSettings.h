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
    t.field("distance", &OrbitSettings::distance).field("horizontalSpeed", &OrbitSettings::horizontalSpeed);
    t.field("verticalSpeed", &OrbitSettings::verticalSpeed).field("distanceSpeed", &OrbitSettings::distanceSpeed);
    t.field("minVerticalAngle", &OrbitSettings::minVerticalAngle);
    t.field("maxVerticalAngle", &OrbitSettings::maxVerticalAngle);
    t.field("minDistance", &OrbitSettings::minDistance).field("maxDistance", &OrbitSettings::maxDistance);
    t.field("orbitDamping", &OrbitSettings::orbitDamping);
    t.field("distanceDamping", &OrbitSettings::distanceDamping);
  }
};

}  // namespace game
