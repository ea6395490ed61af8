/*
 * Passes the panel's radio, wiper and front-light presses on to the truck's light controller. The
 * controller is looked up through GameManager at each press, so a press before the truck is set up
 * logs a warning and does nothing.
 */
#include "game/level/CabControls.h"

#include "engine/core/Log.h"
#include "game/level/GameManager.h"
#include "game/level/LightController.h"

namespace game {

LightController* CabControls::lights() const {
  const GameManager* manager = gameObject().getComponent<GameManager>();
  LightController* lights = manager ? manager->lightcontroller.get() : nullptr;
  if (!lights) engine::log::warn("cab controls: no truck light controller to switch");
  return lights;
}

void CabControls::Radio() {
  if (LightController* l = lights()) l->playRadioChatter();
}

void CabControls::Wiper() {
  if (LightController* l = lights()) l->playWiperSound();
}

void CabControls::FrontLights() {
  if (LightController* l = lights()) l->frontLightsToggle();
}

}  // namespace game
