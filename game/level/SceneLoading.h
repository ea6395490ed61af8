#pragma once
// How the level's buttons start a scene load. The scene manager belongs to the composition
// root, so the root installs the loader; game code only asks for a build index.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/scene/SceneLoad.h"

namespace engine {
class Slider;
}

namespace game {

using SceneLoader = std::function<std::shared_ptr<engine::SceneLoad>(int buildIndex)>;

void setSceneLoader(SceneLoader loader);  // an empty loader uninstalls
// The load under way, or null (logged) when no loader is installed.
std::shared_ptr<engine::SceneLoad> loadSceneAsync(int buildIndex);
// Loads a scene while a loading bar fills, full once the scene is parsed; ends when it has
// swapped in or the load failed (at once when no loader is installed).
engine::Task loadWithBar(int buildIndex, engine::Handle<engine::Slider> bar);

}  // namespace game
