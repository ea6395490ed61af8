/*
 * Adds the zebra script to the engine's type registry when called.
 */
#include "game/wildlife/WildlifeTypes.h"

#include "game/wildlife/ZebraControllerScript.h"

namespace game {

void registerWildlifeTypes() { engine::TypeRegistry::add<ZebraControllerScript>(); }

}  // namespace game
