/*
 * Walks from the runtime to the GameManager to its panel and returns false at the first one
 * missing, so it can be called before a runtime exists.
 */
#include "game/level/PausePlay.h"

#include "engine/core/Runtime.h"
#include "game/level/GameManager.h"

namespace game {

bool pauseRunningPlay() {
  if (!engine::Runtime::exists()) return false;
  GameManager* manager = engine::Runtime::current().findObjectOfType<GameManager>();
  if (!manager || !manager->isGame || !manager->gamePlayPanel || !manager->gamePlayPanel->activeInHierarchy()) return false;
  manager->GamePlayPanel_Function(1);  // the pause button's own press
  return true;
}

}  // namespace game
