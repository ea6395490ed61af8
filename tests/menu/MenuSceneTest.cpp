// The shipped menu scene meets every expectation its components state, and holds its wiring.
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/SceneValidation.h"

namespace {

TEST(MenuScene, BuildIndexZeroIsTheMenuAndValidates) {
  const auto previous = engine::Assets::root();
  engine::Assets::setRoot(SR_SOURCE_DIR "/content");
  app::GameHost::registerTypes();
  engine::Mesh::registerBuiltins();
  engine::registerModelMeshes();
  const engine::Problems problems = engine::validateScene(0);
  for (const std::string& line : problems.lines()) ADD_FAILURE() << line;
  engine::Assets::clear();
  engine::Assets::setRoot(previous);
}

}  // namespace
