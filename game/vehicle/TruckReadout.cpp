#include "game/vehicle/TruckReadout.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "game/vehicle/VehicleController.h"

namespace game {

void TruckReadout::LateUpdate() {
  if (!truck_) truck_ = engine::context().runtime().findWithTag("PlayerCar");  // once the level has switched it on
  const VehicleController* v = truck_ ? truck_->getComponent<VehicleController>() : nullptr;
  if (!v) return;
  if (engine::Text* speed = speedText.get()) speed->text = std::to_string(int(std::lround(std::abs(v->speedKmh())))) + " km/h";
  if (engine::Text* gear = gearText.get()) gear->text = !v->motorOn ? "-" : v->reverse() ? "R" : "D";
}

}  // namespace game
