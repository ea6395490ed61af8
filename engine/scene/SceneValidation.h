#pragma once
// `supplyrun validate`: each scene of the build list is loaded for real into a fresh context
// (no frames run), then every component's stated expectations are checked on every object,
// active or not. Each problem names its object path (or the build index for a load error).
// Call with no context alive.
#include <filesystem>
#include <functional>

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {

// The scenes of the content folder `content`. `prepare` may fill each fresh context before its
// scene loads: the systems and built-in assets the scene's components need.
using ValidationPrepare = std::function<void(Context&)>;
Problems validateScene(const std::filesystem::path& content, int buildIndex, const ValidationPrepare& prepare = {});
Problems validateBuild(const std::filesystem::path& content, const ValidationPrepare& prepare = {});

}  // namespace engine
