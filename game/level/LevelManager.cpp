/*
 * Sets the chosen level up in one pass, from the saved level and truck numbers to the values
 * GameManager starts its countdown with. The level object is switched on, then the truck among its
 * children, then the follow camera, and the level's table row supplies score, time and mission
 * text. A missing level or truck ends the pass early, leaving the later values as they were.
 */
#include "game/level/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/foundations/SaveState.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTable.h"

namespace game {

void LevelManager::LevelManager_Function() {
  engine::Runtime& rt = engine::Runtime::current();
  // Saved levels count from 1, the list from 0: level 6 is index 5.
  levelIndex = save::level() - 1;
  carIndex = save::currentSelectedCar();

  // The test for a negative index comes first, since the cast to size_t would turn -1 into a huge
  // number.
  if (levelIndex < 0 || std::size_t(levelIndex) >= level.size() || !level[std::size_t(levelIndex)]) {
    engine::log::warn("LevelManager: level ", levelIndex + 1, " names no level object; nothing is switched on");
    return;
  }
  engine::SceneObject& levelObject = *level[std::size_t(levelIndex)];
  levelObject.setActive(true);

  // The trucks are the level object's first children, in the order of their saved numbers: truck 2
  // is the third child.
  engine::SceneObject* truck = carIndex >= 0 ? levelObject.child(std::size_t(carIndex)) : nullptr;
  if (!truck) {
    engine::log::warn("LevelManager: ", levelObject.name(), " has no truck ", carIndex);
    return;
  }
  truck->setActive(true);

  if (velkMainCamera)
    if (auto* follow = velkMainCamera->getComponent<FollowCameraControl>()) follow->setEnabled(true);

  // Comes after the truck is switched on, so that the tag lookup is made with the chosen truck in
  // play.
  if (engine::SceneObject* gm = rt.find("Game_Manager"))
    if (auto* manager = gm->getComponent<GameManager>()) manager->playerCar = rt.findWithTag("PlayerCar");

  const LevelRow* row = levelRow(levelIndex);
  // A level object beyond the table still runs, but its score, time and text stay unchanged.
  if (!row) return;
  levelScore = row->score;
  levelTime = row->seconds;
  if (levelIndex == kFarViewLevelIndex)
    if (auto* camera = rt.findObjectOfType<engine::Camera>()) camera->farClip = kFarViewClip;
  if (levelText) levelText->text = row->missionText;
}

// Wants an entry for each row of the level table; further entries are allowed, but an empty one is
// reported with its index.
void LevelManager::validate(const LevelManager& manager, engine::Problems& problems) {
  if (manager.level.size() < std::size_t(kLevelCount))
    problems.add(manager.gameObject(), "LevelManager.level holds " + std::to_string(manager.level.size()) +
                                           " levels, fewer than " + std::to_string(kLevelCount));
  for (std::size_t i = 0; i < manager.level.size(); ++i)
    if (!manager.level[i]) problems.add(manager.gameObject(), "LevelManager.level[" + std::to_string(i) + "] is empty");
  if (!manager.velkMainCamera) problems.add(manager.gameObject(), "LevelManager.velkMainCamera is not set");
  if (!manager.levelText) problems.add(manager.gameObject(), "LevelManager.levelText is not set");
}

void LevelManager::reflect(engine::TypeBuilder<LevelManager>& t) {
  t.field("level", &LevelManager::level)
      .field("levelIndex", &LevelManager::levelIndex)
      .field("carIndex", &LevelManager::carIndex)
      .field("names", &LevelManager::names)
      .field("velkMainCamera", &LevelManager::velkMainCamera)
      .field("levelScore", &LevelManager::levelScore)
      .field("levelTime", &LevelManager::levelTime)
      .field("levelText", &LevelManager::levelText);
  t.method("LevelManager_Function", &LevelManager::LevelManager_Function);
}

}  // namespace game
