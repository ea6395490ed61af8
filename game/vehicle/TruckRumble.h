#pragma once
// The controller shakes when the truck takes a hard knock: a collision whose closing speed along
// the contact's normal is at least `hardSpeed`, stronger the harder, for `seconds`. Explosions ask
// for their own shake through engine::Rumble.
#include "engine/core/Reflection.h"

namespace engine {
struct Collision;
}

namespace game {

class TruckRumble : public engine::Component {
  SR_COMPONENT(TruckRumble)
 public:
  float hardSpeed = 6.f;   // m/s: a kerb at a walk is no knock; a wall at 20 km/h is
  float fullSpeed = 15.f;  // m/s: full strength from here on
  float seconds = 0.3f;

  void OnCollisionEnter(const engine::Collision& collision) override;

  static void reflect(engine::TypeBuilder<TruckRumble>& t) {
    SR_FIELD(t, hardSpeed); SR_FIELD(t, fullSpeed);
    SR_FIELD(t, seconds);
  }
};

}  // namespace game
