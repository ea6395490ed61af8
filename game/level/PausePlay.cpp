#include "game/level/PausePlay.h"

#include "engine/core/Runtime.h"
#include "game/level/GameManager.h"

namespace game {

bool pauseRunningPlay() {
  if (!engine::hasContext()) return false;
  GameManager* manager = engine::context().runtime().findObjectOfType<GameManager>();
  if (!manager || !manager->isGame || !manager->gamePlayPanel || !manager->gamePlayPanel->activeInHierarchy()) return false;
  manager->GamePlayPanel_Function(1);  // the pause button's own press
  return true;
}

}  // namespace game
