#include "game/level/SceneLoading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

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

engine::Task loadWithBar(int buildIndex, engine::Handle<engine::Slider> bar) {
  const std::shared_ptr<engine::SceneLoad> load = loadSceneAsync(buildIndex);
  if (!load) co_return;
  while (!load->isDone()) {
    if (engine::Slider* s = bar.get()) s->setValue(std::clamp(load->progress() / engine::SceneLoad::kParsed, 0.f, 1.f));
    co_await engine::nextFrame();
  }
}

}  // namespace game
