/*
 * Turns a hard collision into one rumble request whose strength grows with the closing speed.
 */
#include "game/vehicle/TruckRumble.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collision.h"
#include "engine/platform/Rumble.h"

namespace game {

void TruckRumble::OnCollisionEnter(const engine::Collision& collision) {
  const float closing = std::abs(glm::dot(collision.relativeVelocity, collision.normal));
  if (closing < hardSpeed) return;
  const float share = fullSpeed > hardSpeed ? (closing - hardSpeed) / (fullSpeed - hardSpeed) : 1.f;
  // With the defaults 6 and 15, a 10.5 m/s hit gives share 0.5 and strength 0.7.
  engine::Rumble::request(0.4f + 0.6f * std::clamp(share, 0.f, 1.f), seconds);
}

}  // namespace game
