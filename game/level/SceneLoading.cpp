#include "game/level/SceneLoading.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace game {

std::shared_ptr<engine::SceneLoad> loadSceneAsync(int buildIndex) {
  const engine::SceneLoader& load = engine::context().sceneLoader();
  if (!load) {
    engine::log::error("scene ", buildIndex, ": no scene loader is installed");
    return nullptr;
  }
  return load(buildIndex);
}

float loadingBarFill(const engine::SceneLoad& load) {
  // Progress at half of kParsed gives 0.5, and progress beyond kParsed stays at 1.
  return std::clamp(load.progress() / engine::SceneLoad::kParsed, 0.f, 1.f);
}

}  // namespace game
