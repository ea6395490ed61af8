// The truck driven by its on-screen controls alone, as a finger or the mouse holds them: the
// accelerator pedal takes it down the road, the wheel turns it off the straight.
#include "LevelFixture.h"

namespace test {
namespace {

const std::string kControls = std::string(kPanels) + "GamePlayPanel/DrivingControls/";

TEST_F(LevelPlay, TheOnScreenPedalAndWheelDriveTheTruck) {
  playLevel(1);
  startPlaying();
  ASSERT_TRUE(active(kControls + "Accelerator"));
  ASSERT_TRUE(active(kControls + "SteeringWheel")) << "the wheel mode was chosen";
  EXPECT_FALSE(active(kControls + "LeftButton"));
  const auto position = [&] { return send({{"cmd", "object"}, {"path", "Level1/Truck1"}})["position"]; };
  const json start = position();

  set(kControls + "Accelerator", "Button", "held", true);
  wait(3.0);
  const json straight = position();
  EXPECT_GT(straight[2].get<double>() - start[2].get<double>(), 5.0) << "down the road along +Z";
  EXPECT_NEAR(straight[0].get<double>(), start[0].get<double>(), 0.5) << "the wheel was left alone";

  set(kControls, "DrivingControls", "wheelHeld", true);
  set(kControls, "DrivingControls", "wheelAngle", 135.0);
  wait(2.0);
  EXPECT_GT(position()[0].get<double>() - straight[0].get<double>(), 1.0) << "turned right (+X)";

  set(kControls + "Accelerator", "Button", "held", false);
  set(kControls + "Brake", "Button", "held", true);
  wait(4.0);
  const json a = position();
  wait(0.5);
  EXPECT_NEAR(position()[2].get<double>(), a[2].get<double>(), 0.1) << "the brake pedal stopped it";
}

}  // namespace
}  // namespace test
