#pragma once
// How the level's buttons start a scene load. The scene manager belongs to the composition
// root, so the root installs the loader in the context; game code only asks for a build index.
#include <functional>
#include <memory>

#include "engine/scene/SceneLoad.h"

namespace game {

// The load under way, or null (logged) when no loader is installed.
std::shared_ptr<engine::SceneLoad> loadSceneAsync(int buildIndex);
// How full a loading panel's bar stands for a load under way: full once the scene is parsed.
float loadingBarFill(const engine::SceneLoad& load);

}  // namespace game
