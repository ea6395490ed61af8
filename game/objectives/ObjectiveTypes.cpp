#include "game/objectives/ObjectiveTypes.h"

#include "game/objectives/AssestsScript.h"
#include "game/objectives/Car_Parking.h"
#include "game/objectives/ParkingPercent.h"
#include "game/objectives/Parking_Manager.h"

namespace game {

void registerObjectiveTypes() {
  engine::TypeRegistry::add<Parking_Manager>();
  engine::TypeRegistry::add<Car_Parking>();
  engine::TypeRegistry::add<AssestsScript>();
  engine::TypeRegistry::add<ParkingPercent>();
}

}  // namespace game
