#pragma once
// The in-game panel's cab buttons that the play controller's panel handler has no case for:
// the radio, the wipers and the front lights, each an operation of the active truck's light
// controller. On the "Game_Manager" object, beside the play controller it asks for the truck.
#include "engine/core/Reflection.h"

namespace game {

class LightController;

class CabControls : public engine::Component {
  SR_COMPONENT(CabControls)
 public:
  void Radio();
  void Wiper();
  void FrontLights();

  static void reflect(engine::TypeBuilder<CabControls>& t) {
    t.method("Radio", &CabControls::Radio).method("Wiper", &CabControls::Wiper).method("FrontLights", &CabControls::FrontLights);
  }

 private:
  LightController* lights() const;  // null, logged, before the level has set the truck up
};

}  // namespace game
