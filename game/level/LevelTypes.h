#pragma once

namespace game {

// Registers LevelManager, GameManager and LightController for scene files and the driver.
void registerLevelTypes();

}  // namespace game
