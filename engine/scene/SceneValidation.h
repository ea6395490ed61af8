#pragma once
// `supplyrun validate`: each scene of the build list is loaded for real into a fresh runtime
// (no frames run), then every component's stated expectations are checked on every object,
// active or not. Each problem names its object path (or the build index for a load error).
// Call with no runtime alive.
#include <functional>

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {

// `prepare` may add the systems the scene's components need before the scene loads.
Problems validateScene(int buildIndex, const std::function<void(Runtime&)>& prepare = {});
Problems validateBuild(const std::function<void(Runtime&)>& prepare = {});

}  // namespace engine
