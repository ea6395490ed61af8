#include "engine/core/Reflection.h"
#include "game/vehicle/BlastShake.h"
#include "game/vehicle/Dashboard.h"
#include "game/vehicle/DrivingControls.h"
#include "game/vehicle/FollowCamera.h"
#include "game/vehicle/TruckReadout.h"
#include "game/vehicle/TruckRumble.h"
#include "game/vehicle/TailLamps.h"
#include "game/vehicle/TruckSounds.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/VehicleModule.h"
#include "game/vehicle/WheelDust.h"

namespace game {

void registerVehicleTypes() {
  engine::TypeRegistry::add<VehicleController>();
  engine::TypeRegistry::add<FollowCamera>();
  engine::TypeRegistry::add<Dashboard>();
  engine::TypeRegistry::add<TruckReadout>();
  engine::TypeRegistry::add<DrivingControls>();
  engine::TypeRegistry::add<TruckSounds>();
  engine::TypeRegistry::add<WheelDust>();
  engine::TypeRegistry::add<TruckRumble>();
  engine::TypeRegistry::add<TailLamps>();
  engine::TypeRegistry::add<BlastShake>();
}

}  // namespace game
