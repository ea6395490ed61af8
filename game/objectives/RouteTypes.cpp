/*
 * Adds the four route components to the engine's type registry; registerObjectiveTypes calls this
 * as its last step.
 */
#include "game/objectives/RouteTypes.h"

#include "game/objectives/CheckpointGlow.h"
#include "game/objectives/RouteGuide.h"
#include "game/objectives/RouteWheels.h"
#include "game/objectives/SetOnTerrain.h"

namespace game {

void registerRouteTypes() {
  engine::TypeRegistry::add<CheckpointGlow>();
  engine::TypeRegistry::add<RouteWheels>();
  engine::TypeRegistry::add<RouteGuide>();
  engine::TypeRegistry::add<SetOnTerrain>();
}

}  // namespace game
