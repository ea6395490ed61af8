// What the scene validator says of the parking places and the cargo watch: nothing, as laid out
// in their templates; a piece on an object of another name, or without its indicator, is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameHost.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/SceneValidation.h"
#include "game/objectives/Car_Parking.h"
#include "game/objectives/ObjectiveTypes.h"
#include "game/objectives/Parking_Manager.h"

namespace {

class ParkingValidation : public ::testing::Test {
 protected:
  ParkingValidation() {
    app::GameHost::registerTypes();
    game::registerObjectiveTypes();
  }
  // The problems of one of our test scenes that concern the objectives' classes.
  std::vector<std::string> objectiveProblems(int buildIndex) {
    const engine::Problems all =
        engine::validateScene(SR_SOURCE_DIR "/tests/objectives/content", buildIndex, app::GameHost::prepareToCheck);
    std::vector<std::string> ours;
    // The play controller here is a stand-in without panels: its gaps show the scene was read.
    EXPECT_FALSE(all.empty());
    for (const std::string& line : all.lines())
      if (line.find("Parking_Manager") != std::string::npos || line.find("Car_Parking") != std::string::npos ||
          line.find("AssestsScript") != std::string::npos)
        ours.push_back(line);
    return ours;
  }
};

TEST_F(ParkingValidation, BothKindsOfParkingPlaceAreValidAsTheirTemplatesLayThemOut) {
  EXPECT_EQ(objectiveProblems(0), std::vector<std::string>{});
  EXPECT_EQ(objectiveProblems(1), std::vector<std::string>{});
}

TEST_F(ParkingValidation, MisplacedPiecesAreNamed) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  app::GameHost::prepareToCheck(ctx);
  engine::SceneObject& stray = rt.createObject("Cube4");
  auto& piece = stray.addComponent<game::Parking_Manager>();
  engine::SceneObject& sensor = rt.createObject("Cube1");
  sensor.setTag("parking2");
  auto& wrongTag = sensor.addComponent<game::Car_Parking>();
  engine::Problems problems;
  engine::validateComponent(piece, problems);
  game::Car_Parking::validate(wrongTag, problems);
  const auto& lines = problems.lines();
  const auto mentions = [&](const char* what) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("not named Parking_Obj"));
  EXPECT_TRUE(mentions("parkingImage is not set"));
  EXPECT_TRUE(mentions("Car_Parking sits on neither"));
}

}  // namespace
