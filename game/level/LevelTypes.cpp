/*
 * Adds the level scene's four component types, CabControls included, to the engine's type
 * registry, to be called before those types are needed.
 */
#include "game/level/LevelTypes.h"

#include "game/level/CabControls.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LightController.h"

namespace game {

void registerLevelTypes() {
  engine::TypeRegistry::add<LevelManager>();
  engine::TypeRegistry::add<GameManager>();
  engine::TypeRegistry::add<LightController>();
  engine::TypeRegistry::add<CabControls>();
}

}  // namespace game
