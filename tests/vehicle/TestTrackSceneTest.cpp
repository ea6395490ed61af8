// The test track as content: it loads and states no problem to the validator.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Mesh.h"
#include "engine/physics/PhysicsTypes.h"
#include "app/GameHost.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelMeshes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneValidation.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/VehicleModule.h"

TEST(TestTrackScene, StatesNoProblemToTheValidator) {
  app::GameHost::registerTypes();
  // As `supplyrun validate` does: the trucks are drawn with our models.
  const engine::Problems problems =
      engine::validateScene(std::filesystem::path(SR_SOURCE_DIR) / "tests/content", 2, app::GameHost::prepareToCheck);
  for (const std::string& line : problems.lines()) ADD_FAILURE() << line;
}

TEST(TestTrackScene, ABareTruckIsToldWhatItLacks) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  ctx.make<engine::PhysicsWorld>();
  engine::SceneObject& truck = rt.createObject("Truck");
  truck.addComponent<game::VehicleController>();
  engine::SceneObject& sounds = rt.createObject("All Audio Sources", &truck);
  for (int i = 0; i < 6; ++i) rt.createObject("Sound", &sounds);
  engine::Problems problems;
  engine::typeOf<game::VehicleController>().validate(*truck.getComponent<game::VehicleController>(), problems);
  ASSERT_EQ(problems.lines().size(), 4u);
  for (const char* lack : {"Rigidbody", "HoodCameraMount", "WheelCameraMount", "at least 7"}) {
    const bool told = std::any_of(problems.lines().begin(), problems.lines().end(),
                                  [&](const std::string& l) { return l.find(lack) != std::string::npos; });
    EXPECT_TRUE(told) << lack;
  }
}
