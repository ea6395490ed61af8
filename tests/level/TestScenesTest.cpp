// The whole test scenes of tests/content's build list (the samples and the test track) are
// checked as `supplyrun validate` checks the game's: scene by scene, with the systems their
// components reach for as they wake. (The parking places and the autopilot's levels are parts of
// levels, checked piece by piece by their own areas' tests.)
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Mesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneValidation.h"

TEST(TestScenes, EachStatesNoProblemToTheValidator) {
  const std::filesystem::path content = std::filesystem::path(SR_SOURCE_DIR) / "tests/content";
  app::GameHost::registerTypes();
  const engine::BuildList list = engine::BuildList::read(content);
  ASSERT_FALSE(list.scenes.empty());
  for (std::size_t i = 0; i < list.scenes.size(); ++i) {
    const engine::Problems problems = engine::validateScene(content, int(i), app::GameHost::prepareToCheck);
    for (const std::string& line : problems.lines()) ADD_FAILURE() << "tests/content/" << list.scenes[i] << ": " << line;
  }
}
