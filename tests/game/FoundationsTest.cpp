#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/foundations/SaveState.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/GameManager.h"

namespace {

TEST(SaveState, LevelKeysAreLevelAndTheDigits) {
  const std::pair<int, const char*> cases[] = {{0, "level0"}, {1, "level1"}, {10, "level10"}, {11, "level11"}};
  for (const auto& [n, key] : cases) EXPECT_EQ(game::save::levelKey(n), key);
}

TEST(SaveState, AFreshStoreIsTheAllMissingState) {
  engine::Context fresh;
  EXPECT_EQ(game::save::cash(), 0);
  EXPECT_EQ(game::save::panel(), "");
  EXPECT_EQ(game::save::sound(), 0) << "0 is on";
  EXPECT_FALSE(game::save::levelOpen(0));
  EXPECT_FALSE(game::save::truckBought("Truck Two"));
  game::save::openLevel(3);
  game::save::setTruckBought("Truck Two");
  EXPECT_EQ(engine::Prefs::getInt("level3"), 1);
  EXPECT_EQ(engine::Prefs::getInt("Truck Two"), 1) << "a truck's key is its object's exact name";
  EXPECT_FALSE(game::save::truckBought("truck two"));
}

TEST(Dashboard, APressStartsThePlayAppliesSoundAndDropsTheStartButton) {
  engine::Context ctx;  // with a fresh store
  engine::Runtime& rt = ctx.runtime();
  auto& gm = rt.createObject("Game_Manager").addComponent<game::GameManager>();
  engine::SceneObject& start = rt.createObject("StartButton");
  game::save::setSound(1);  // off
  engine::AudioListener::setVolume(1.f);
  game::dashboardPressed(&start);
  EXPECT_TRUE(gm.isGame);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f) << "the sound setting applies";
  EXPECT_FALSE(start.activeSelf());
  game::save::setSound(0);
  game::dashboardPressed(nullptr);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f) << "every press applies the settings";
}

TEST(Dashboard, APressWithoutAPlayControllerDoesNothingElse) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::SceneObject& start = rt.createObject("StartButton");
  game::dashboardPressed(&start);
  EXPECT_FALSE(start.activeSelf());
}

}  // namespace
