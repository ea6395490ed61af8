#include "game/objectives/ObjectiveTypes.h"

#include "game/objectives/AssestsScript.h"
#include "game/objectives/Car_Parking.h"
#include "game/objectives/ExplosionScript.h"
#include "game/objectives/MilitarySoundEffects.h"
#include "game/objectives/MinesScript.h"
#include "game/objectives/MissileFireScirpt.h"
#include "game/objectives/ParkingMarks.h"
#include "game/objectives/ParkingPercent.h"
#include "game/objectives/Parking_Manager.h"
#include "game/objectives/barierrScript.h"
#include "game/objectives/CylinderScript.h"
#include "game/objectives/NavigationScript.h"
#include "game/objectives/RouteTypes.h"
#include "game/objectives/ScriptOnCylinder.h"

namespace game {

void registerObjectiveTypes() {
  engine::TypeRegistry::add<Parking_Manager>();
  engine::TypeRegistry::add<Car_Parking>();
  engine::TypeRegistry::add<AssestsScript>();
  engine::TypeRegistry::add<ParkingPercent>();
  engine::TypeRegistry::add<ParkingMarks>();
  engine::TypeRegistry::add<MinesScript>();
  engine::TypeRegistry::add<ExplosionScript>();
  engine::TypeRegistry::add<MilitarySoundEffects>();
  engine::TypeRegistry::add<MissileFireScirpt>();
  engine::TypeRegistry::add<barierrScript>();
  engine::TypeRegistry::add<CylinderScript>();
  engine::TypeRegistry::add<ScriptOnCylinder>();
  engine::TypeRegistry::add<NavigationScript>();
  registerRouteTypes();
}

}  // namespace game
