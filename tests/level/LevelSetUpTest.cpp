// Level set-up as the menu leaves it: the chosen level and truck switched on, the row of the
// level table applied, and levels that do not exist switching nothing on.
#include "LevelFixture.h"

namespace test {
namespace {

// Compared with the panel character for character, so spelling and spacing must match the level's
// text exactly. Levels 2 and 3 share it.
const char* const kBarrelsText =
    "Drop the Barals to the Destination. Drive carefully Mines are pleced in some places.";
const char* const kMissilesAmmoText =
    "Drop the Missiles and AmoBoxes to another Camp. And don't Drop more then two items on the road.";

TEST_F(LevelPlay, SwitchesOnTheChosenLevelAndTruckAndAppliesItsRow) {
  struct Case {
    int level, truck, score, seconds;
    const char* text;  // null: not checked here
    float farClip;
  };
  // The rows use each truck index from 0 to 3 and both the first and last level. Level 6 differs
  // from the others in score, time and far clip, so values left at a common default would fail
  // there.
  const Case cases[] = {
      {1, 0, 300, 120,
       "Hello Captain, How are you? \n Your assign a task to safely Drop the SandBages to the Destination. "
       "Follow checkpoints to reach your destination, And Don't Drop more than two items on the Road otherwise "
       "the mission will fail. Good Luck",
       350.f},
      {2, 1, 300, 120, kBarrelsText, 350.f},
      {3, 2, 300, 180, kBarrelsText, 350.f},
      {6, 3, 120, 200, "Drop the Missiles to the Destination. And don't Drop more then two missiles on the road.",
       500.f},
      {11, 0, 300, 120, kMissilesAmmoText, 350.f},
      {12, 3, 300, 120, kMissilesAmmoText, 350.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", truck " + std::to_string(c.truck));
    // Every row loads the scene again, and the checks that follow also require the level and truck
    // of the row before to be off.
    playLevel(c.level, c.truck);
    for (int l = 1; l <= 12; ++l) EXPECT_EQ(active("Level" + std::to_string(l)), l == c.level) << "Level" << l;
    // The names come from the level's own child list, whose first four entries are the trucks, so
    // the index in the row picks the expected path.
    const json children = send({{"cmd", "object"}, {"path", "Level" + std::to_string(c.level)}})["children"];
    for (int t = 0; t < 4; ++t)
      EXPECT_EQ(active("Level" + std::to_string(c.level) + "/" + children[t].get<std::string>()), t == c.truck);
    EXPECT_EQ(get(kGm, "LevelManager", "levelScore"), c.score);
    EXPECT_EQ(get(kGm, "LevelManager", "levelTime"), c.seconds);
    // Read before any frame is stepped, so the countdown still holds the full time of the level.
    EXPECT_EQ(gm("time"), c.seconds);
    EXPECT_EQ(text(std::string(kPanels) + "IntroductionPanel/MissionText"), c.text);
    EXPECT_FLOAT_EQ(get("Main Camera", "Camera", "farClip").get<float>(), c.farClip);
    const std::string truck = "Level" + std::to_string(c.level) + "/" + children[c.truck].get<std::string>();
    // These three fields read back as paths and must all name the chosen truck; one left unset or
    // on another truck would fail.
    EXPECT_EQ(gm("playerCar"), truck);
    EXPECT_EQ(gm("car"), truck);
    EXPECT_EQ(gm("lightcontroller"), truck);
    EXPECT_EQ(gm("levelNameObj"), "Level" + std::to_string(c.level));
    EXPECT_EQ(get("Main Camera", "FollowCamera", "enabled"), true);
  }
}

TEST_F(LevelPlay, ALevelNumberWithNoLevelSwitchesNothingOn) {
  // 0 and 13 lie just outside the range 1 to 12, and -4 is well below it, so both ends of the
  // range are tried.
  for (int level : {0, 13, -4}) {
    SCOPED_TRACE("level " + std::to_string(level));
    playLevel(level);
    EXPECT_TRUE(send({{"cmd", "find"}, {"tag", "levelObj"}})["paths"].size() == 12);
    for (int l = 1; l <= 12; ++l) EXPECT_FALSE(active("Level" + std::to_string(l)));
    // Score and time stay 0 because no row of the level table was applied.
    EXPECT_EQ(get(kGm, "LevelManager", "levelScore"), 0);
    EXPECT_EQ(get(kGm, "LevelManager", "levelTime"), 0);
    EXPECT_EQ(text(std::string(kPanels) + "IntroductionPanel/MissionText"), "") << "the scene's own text stays";
    EXPECT_EQ(gm("playerCar"), nullptr);
    EXPECT_EQ(gm("lightcontroller"), nullptr);
    // 120 frames of 1/60 s make 2 s, long enough to show that a countdown at 0 does not run on
    // below it.
    step(120);  // the countdown and the panels go on without a truck
    EXPECT_EQ(countdown(), "00:00");
  }
}

TEST_F(LevelPlay, ATruckIndexWithNoTruckStopsAfterTheLevel) {
  // Level 4 exists but truck 40 does not. The level is switched on before the truck is looked up,
  // and the row is applied only after that, so the level is active while its time is still 0 and
  // no player car is set.
  playLevel(4, 40);
  EXPECT_TRUE(active("Level4"));
  EXPECT_EQ(get(kGm, "LevelManager", "levelTime"), 0);
  EXPECT_EQ(gm("playerCar"), nullptr);
}

}  // namespace
}  // namespace test
