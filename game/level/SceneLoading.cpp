/*
 * Keeps one process-wide loader that setSceneLoader replaces and loadSceneAsync calls, so it has
 * to be installed before the first request for a scene.
 */
#include "game/level/SceneLoading.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {
namespace {
SceneLoader& installed() {
  static SceneLoader loader;
  return loader;
}
}  // namespace

void setSceneLoader(SceneLoader loader) { installed() = std::move(loader); }

std::shared_ptr<engine::SceneLoad> loadSceneAsync(int buildIndex) {
  if (!installed()) {
    engine::log::error("scene ", buildIndex, ": no scene loader is installed");
    return nullptr;
  }
  return installed()(buildIndex);
}

float loadingBarFill(const engine::SceneLoad& load) {
  // Progress at half of kParsed gives 0.5, and progress beyond kParsed stays at 1.
  return std::clamp(load.progress() / engine::SceneLoad::kParsed, 0.f, 1.f);
}

}  // namespace game
