#pragma once
// Level set-up: switches on the level and truck chosen in the menu, starts the follow camera,
// names the truck to the play controller and fills in the mission text, score and countdown.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

class LevelManager : public engine::Component {
  SR_COMPONENT(LevelManager)
 public:
  std::vector<engine::Handle<engine::SceneObject>> level;  // entry i is level i + 1
  int levelIndex = 0;
  int carIndex = 0;
  std::vector<engine::Handle<engine::SceneObject>> names;
  engine::Handle<engine::SceneObject> velkMainCamera;
  int levelScore = 0;
  int levelTime = 0;
  engine::Handle<engine::Text> levelText;

  // The whole set-up; the play controller calls it once at its scene start.
  void LevelManager_Function();

  static void validate(const LevelManager& manager, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<LevelManager>& t);
};

}  // namespace game
