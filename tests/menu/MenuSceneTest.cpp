// The shipped menu scene meets every expectation its components state, and holds its wiring.
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Mesh.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/SceneValidation.h"

namespace {

TEST(MenuScene, BuildIndexZeroIsTheMenuAndValidates) {
  app::GameHost::registerTypes();
  const engine::Problems problems = engine::validateScene(SR_SOURCE_DIR "/content", 0, [](engine::Context&) {
    engine::Mesh::registerBuiltins();
    engine::registerModelMeshes();
  });
  for (const std::string& line : problems.lines()) ADD_FAILURE() << line;
}

}  // namespace
