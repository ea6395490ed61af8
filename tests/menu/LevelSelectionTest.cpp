// The level selection: the carousel's move toward the last open level, the level buttons and
// the whole loop from the menu to a level and back.
#include <cmath>

#include "MenuDriver.h"

namespace test {
namespace {

// Walks from the main menu through the garage to the level row and checks where the carousel
// heads, where it comes to rest and which level buttons take a press. Values that the menu must
// read at its start go into the store before startMenu; openLevels then needs the main menu
// showing, because it presses that panel's play button first. Positions are compared as a slide
// number times the carousel's step field, so the tests do not depend on the slide width.
constexpr const char* kCamera = "Main Camera";
constexpr const char* kLevels = "Canvas/LevelSelectionPanel/Levels/Level";

class LevelSelection : public MenuDriver {
 protected:
  void openLevels() {
    openGarage();
    garageButton("PlayButton");
  }
  float target() { return get(kCamera, "Carousel", "target"); }
};

// Slide 0 is level 1's; open position u is level u + 2's, on slide u + 1.
TEST_F(LevelSelection, CarouselTargetsTheSlideOfTheLastOpenLevel) {
  startMenu();
  const float step = get(kCamera, "Carousel", "step");
  ASSERT_EQ(get(kCamera, "Carousel", "slideCount"), 12);
  // MovetoUnlock reads the stored number at the call, so one menu start serves all four values.
  // With 12 slides the last one sits at 11 steps, which u = 10 gives; u = 12 still sets a target,
  // at 13 steps, without clamping.
  for (int u : {0, 4, 10, 12}) {
    setInt("noOfunlocklevels", u);
    call(kCamera, "LevelCarousel", "MovetoUnlock");
    EXPECT_FLOAT_EQ(target(), float(u + 1) * step) << "u = " << u;
    EXPECT_TRUE(get(kCamera, "Carousel", "moving"));
  }
  // Outside 0 to 12 the target must stay as it was. The 0.42 put there first makes an unwanted
  // write visible, and clearing the flag proves that this call set it again.
  for (int u : {13, -1, 1000}) {
    send({{"cmd", "set"}, {"path", kCamera}, {"component", "Carousel"}, {"field", "target"}, {"value", 0.42}});
    send({{"cmd", "set"}, {"path", kCamera}, {"component", "Carousel"}, {"field", "moving"}, {"value", false}});
    setInt("noOfunlocklevels", u);
    call(kCamera, "LevelCarousel", "MovetoUnlock");
    EXPECT_FLOAT_EQ(target(), 0.42f) << "u = " << u << " leaves the target";
    EXPECT_TRUE(get(kCamera, "Carousel", "moving")) << "the flag is set all the same";
  }
}

TEST_F(LevelSelection, PlayInTheGarageOpensTheCarouselMovingTowardTheOpenLevels) {
  for (int n = 0; n <= 4; ++n) setInt("level" + std::to_string(n), 1);
  startMenu();
  ASSERT_EQ(prefInt("noOfunlocklevels"), 4);
  openLevels();
  EXPECT_TRUE(active("Canvas/LevelSelectionPanel"));
  EXPECT_FALSE(active("Garage"));
  EXPECT_FALSE(active(kCars[0]));
  EXPECT_TRUE(get(kCamera, "Carousel", "enabled"));
  const float step5 = 5 * get(kCamera, "Carousel", "step").get<float>();
  EXPECT_FLOAT_EQ(target(), step5);
  step(120);
  EXPECT_FLOAT_EQ(get(kCamera, "Carousel", "scrollPosition").get<float>(), step5) << "at rest on level 6's slide";
  EXPECT_FALSE(get(kCamera, "Carousel", "moving"));
  // Back to the garage on the same truck, then play again: the same move.
  ASSERT_TRUE(press("Canvas/LevelSelectionPanel/BackButton"));
  EXPECT_FALSE(get(kCamera, "Carousel", "enabled"));
  EXPECT_TRUE(active("Garage"));
  EXPECT_TRUE(active(kCars[0]));
  garageButton("PlayButton");
  EXPECT_TRUE(get(kCamera, "Carousel", "enabled"));
  EXPECT_FLOAT_EQ(target(), step5);
}

TEST_F(LevelSelection, PressOnTheScreenStopsTheMoveAndReleaseSnapsToASlide) {
  startMenu();
  openLevels();
  step(3);
  call(kCamera, "Carousel", "beginDrag");
  EXPECT_FALSE(get(kCamera, "Carousel", "moving"));
  call(kCamera, "Carousel", "endDrag");
  step(120);
  const double position = get(kCamera, "Carousel", "scrollPosition");
  const double step = get(kCamera, "Carousel", "step");
  // The position in steps must lie within 0.01 of a whole number: 2.004 passes, 2.3 is 0.3 away
  // and fails.
  EXPECT_NEAR(position / step, std::round(position / step), 1e-2);
}

TEST_F(LevelSelection, ClosedLevelButtonsCannotBePressed) {
  startMenu();
  openLevels();
  EXPECT_FALSE(press(std::string(kLevels) + "2"));
  EXPECT_EQ(prefInt("Level"), 0);
}

// Menu → garage → level selection → a level → its completion → the garage again.
TEST_F(LevelSelection, WholeLoopFromTheMenuToALevelAndBack) {
  startMenu();
  openLevels();
  ASSERT_TRUE(press(std::string(kLevels) + "1"));
  EXPECT_EQ(prefInt("Level"), 1);
  EXPECT_EQ(prefInt("currentSelectedCar"), 0);
  const auto ads = eventsOf(events(), "ad");
  ASSERT_FALSE(ads.empty());
  EXPECT_EQ(ads.back()["call"], "interstitial");
  EXPECT_TRUE(active("Canvas/LoadingPanel"));
  for (int i = 0; i < 600 && send({{"cmd", "scene"}})["scene"] != 1; ++i) step();
  ASSERT_EQ(send({{"cmd", "scene"}})["scene"], 1);

  // The play runs; the parking indicator fills; the complete panel's garage button.
  send({{"cmd", "set"}, {"path", "Game_Manager"}, {"component", "GameManager"}, {"field", "isGame"}, {"value", true}});
  send({{"cmd", "set"}, {"path", "Canvas/GamePlayPanel/ParkingImage"}, {"component", "Image"}, {"field", "fillAmount"},
        {"value", 1}});
  wait(1.5);
  ASSERT_TRUE(active("Canvas/LevelCompletePanel"));
  const int reward = prefInt("Cash");
  EXPECT_GT(reward, 0);
  EXPECT_EQ(prefInt("level0"), 1);
  ASSERT_TRUE(press("Canvas/LevelCompletePanel/GarageButton"));
  for (int i = 0; i < 600 && send({{"cmd", "scene"}})["scene"] != 0; ++i) step();
  ASSERT_EQ(send({{"cmd", "scene"}})["scene"], 0);
  step();
  EXPECT_TRUE(active("Canvas/CarSelectionPanel"));
  EXPECT_TRUE(active(kCars[0]));
  EXPECT_EQ(menuText("Canvas/CashText"), std::to_string(reward));
  garageButton("NextButton");
  garageButton("BuyButton");
  EXPECT_EQ(prefInt("Cash"), reward - kPrices[1]);
  EXPECT_EQ(prefInt("Desert Hauler"), 1);
  garageButton("PlayButton");
  EXPECT_EQ(prefInt("currentSelectedCar"), 1);
  EXPECT_TRUE(ui(std::string(kLevels) + "2")["pressable"]);
  EXPECT_FALSE(ui(std::string(kLevels) + "3")["pressable"]);
  EXPECT_FLOAT_EQ(target(), get(kCamera, "Carousel", "step").get<float>()) << "level 2's slide";
  ASSERT_TRUE(press(std::string(kLevels) + "2"));
  EXPECT_EQ(prefInt("Level"), 2);
}

}  // namespace
}  // namespace test
