#include "game/level/LevelManager.h"

#include "engine/core/CheckedIndex.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/foundations/SaveState.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTable.h"

namespace game {

void LevelManager::LevelManager_Function() {
  engine::Runtime& rt = engine::context().runtime();
  levelIndex = save::level() - 1;
  carIndex = save::currentSelectedCar();

  const auto* entry = engine::checkedAt(level, levelIndex, "LevelManager.level");
  if (!entry) return;
  if (!*entry) {
    engine::log::warn("LevelManager: level ", levelIndex + 1, " names no level object; nothing is switched on");
    return;
  }
  engine::SceneObject& levelObject = **entry;
  levelObject.setActive(true);

  engine::SceneObject* truck = carIndex >= 0 ? levelObject.child(std::size_t(carIndex)) : nullptr;
  if (!truck) {
    engine::log::warn("LevelManager: ", levelObject.name(), " has no truck ", carIndex);
    return;
  }
  truck->setActive(true);

  if (velkMainCamera)
    if (auto* follow = velkMainCamera->getComponent<FollowCameraControl>()) follow->setEnabled(true);

  if (engine::SceneObject* gm = rt.find("Game_Manager"))
    if (auto* manager = gm->getComponent<GameManager>()) manager->playerCar = rt.findWithTag("PlayerCar");

  const LevelRow* row = levelRow(levelIndex);
  if (!row) return;
  levelScore = row->score;
  levelTime = row->seconds;
  if (levelIndex == kFarViewLevelIndex)
    if (auto* camera = rt.findObjectOfType<engine::Camera>()) camera->farClip = kFarViewClip;
  if (levelText) levelText->text = row->missionText;
}

void LevelManager::validate(const LevelManager& manager, engine::Problems& problems) {
  if (manager.level.size() < std::size_t(kLevelCount))
    problems.add(manager.gameObject(), "LevelManager.level holds " + std::to_string(manager.level.size()) +
                                           " levels, fewer than " + std::to_string(kLevelCount));
  for (std::size_t i = 0; i < manager.level.size(); ++i)
    if (!manager.level[i]) problems.add(manager.gameObject(), "LevelManager.level[" + std::to_string(i) + "] is empty");
}

void LevelManager::reflect(engine::TypeBuilder<LevelManager>& t) {
  SR_FIELD(t, level);
  SR_FIELD(t, levelIndex);
  SR_FIELD(t, carIndex);
  SR_FIELD(t, names);
  SR_FIELD(t, velkMainCamera, engine::required);
  SR_FIELD(t, levelScore);
  SR_FIELD(t, levelTime);
  SR_FIELD(t, levelText, engine::required);
  t.method("LevelManager_Function", &LevelManager::LevelManager_Function);
}

}  // namespace game
