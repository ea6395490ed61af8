#pragma once
// The in-game readout of the truck being driven: its speed in km/h and its gear.
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

class TruckReadout : public engine::Component {
  SR_COMPONENT(TruckReadout)
 public:
  engine::Handle<engine::Text> speedText;  // "42 km/h"
  engine::Handle<engine::Text> gearText;   // "D", "R", or "–" with the motor off

  void LateUpdate() override;

  static void reflect(engine::TypeBuilder<TruckReadout>& t) {
    SR_FIELD(t, speedText); SR_FIELD(t, gearText);
  }

 private:
  engine::Handle<engine::SceneObject> truck_;
};

}  // namespace game
