// The level scene as content: what the level's classes and the next ones expect of it.
#include "LevelFixture.h"
#include "app/GameHost.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Mesh.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/SceneValidation.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/LocalAdService.h"
#include "game/objectives/ObjectiveTypes.h"

namespace test {
namespace {

TEST(LevelScene, StatesNoProblemToTheValidator) {
  app::GameHost::registerTypes();
  // As `supplyrun validate` does: the level names our models.
  const engine::Problems problems =
      engine::validateScene(std::filesystem::path(SR_SOURCE_DIR) / "content", 1, app::GameHost::prepareToCheck);
  for (const std::string& line : problems.lines()) ADD_FAILURE() << line;
}

TEST_F(LevelPlay, EveryLevelHoldsTheFourTrucksFirstInGarageOrder) {
  // Level 0 matches no level, so set-up switches nothing on and the inactive checks below hold for
  // all twelve levels.
  setInt("Level", 0);
  send({{"cmd", "load"}, {"scene", 1}});
  const json levels = send({{"cmd", "find"}, {"tag", "levelObj"}})["paths"];
  ASSERT_EQ(levels.size(), 12u);
  for (int l = 1; l <= 12; ++l) {
    const std::string level = "Level" + std::to_string(l);
    SCOPED_TRACE(level);
    // The order of the found paths matters too: index 0 must be Level1 and index 11 Level12.
    EXPECT_EQ(levels[std::size_t(l - 1)], level);
    const json o = send({{"cmd", "object"}, {"path", level}});
    EXPECT_EQ(o["active"], false);
    // Stops here if there are fewer than four children, since the loop below indexes 0 to 3.
    ASSERT_GE(o["children"].size(), 4u);
    for (int t = 0; t < 4; ++t) {
      // Trucks are taken by their place among the children, not by name, because the stored truck
      // number selects them by that place. Another object put ahead of them would shift the
      // choice.
      const std::string truck = level + "/" + o["children"][std::size_t(t)].get<std::string>();
      const json to = send({{"cmd", "object"}, {"path", truck}});
      EXPECT_EQ(to["tag"], "PlayerCar") << truck;
      EXPECT_EQ(to["active"], false) << truck;
      EXPECT_GE(get(truck, "LightController", "radioChatterClips").size(), 5u) << truck;
      for (const char* field : {"leftInd", "rightInd", "frontLights", "hornClip", "indicatorClip"})
        EXPECT_FALSE(get(truck, "LightController", field).is_null()) << truck << " " << field;
    }
  }
  // An object reference reads back as the path of what it points to, so a lost link shows up here
  // as a mismatch.
  EXPECT_EQ(get(kGm, "GameManager", "parkingImage"), std::string(kPanels) + "GamePlayPanel/ParkingImage");
  EXPECT_EQ(get(std::string(kPanels) + "GamePlayPanel/ParkingImage", "Image", "fillAmount"), 0.0);
}

}  // namespace
}  // namespace test
