// The dashboard's and the panel's cab controls go through the truck's light controller; the
// panel reads the truck's speed and gear, the start button tells a new driver what to do, and the
// two-sensor parking places show their fill in words.
#include "LevelFixture.h"

namespace test {
namespace {

const std::string kTruck = "Level1/Truck1";
const std::string kGamePlay = std::string(kPanels) + "GamePlayPanel/";

class Cab : public LevelPlay {
 protected:
  // Counts the truck's direct children by name, each match adding 1. The tests compare the exact
  // count, so a sound started twice reads 2 and fails just as a missing one does.
  int soundObjects(const std::string& truck, const std::string& name) {
    int n = 0;
    const json object = send({{"cmd", "object"}, {"path", truck}});
    for (const json& child : object["children"]) n += child == name;
    return n;
  }
};

TEST_F(Cab, DashboardLightsAndIndicatorsGoThroughTheLightController) {
  playLevel(1);
  startPlaying();
  ASSERT_TRUE(press(kGamePlay + "Dashboard/LightsButton"));
  // The flag and the headlights are read with no frame after the press, so the button must act at
  // once; only the sound is given a frame.
  EXPECT_TRUE(get(kTruck, "LightController", "isLightOn"));
  EXPECT_TRUE(active(kTruck + "/Headlights"));
  step(1);
  EXPECT_EQ(soundObjects(kTruck, "lightsOnSound"), 1) << "the switch clicks";

  call(kGamePlay + "Dashboard", "Dashboard", "Left");
  // State 0 is the left indicator here, not "off".
  EXPECT_EQ(get(kTruck, "LightController", "indicatorState"), 0);
  // Six samples 0.25 s apart cover 1.5 s. Each sets one of the two flags, so the check passes only
  // if the lamp was seen both on and off.
  bool lit = false, dark = false;
  for (int i = 0; i < 6; ++i) {
    wait(0.25);
    (active(kTruck + "/LeftIndicator") ? lit : dark) = true;
  }
  EXPECT_TRUE(lit && dark) << "the lamp blinks with the tick rather than being put out by it";
  // After 1.5 s of blinking there is still one sound object, so the ticks do not pile up objects
  // on the truck.
  EXPECT_EQ(soundObjects(kTruck, "indicatorSound"), 1);
}

TEST_F(Cab, RadioWipersAndFrontLightsHaveButtonsOfTheirOwn) {
  playLevel(1);
  startPlaying();
  ASSERT_TRUE(press(kGamePlay + "RadioButton"));
  step(1);
  EXPECT_EQ(soundObjects(kTruck, "radioChatter"), 1);
  ASSERT_TRUE(press(kGamePlay + "WiperButton"));
  step(1);
  EXPECT_EQ(soundObjects(kTruck, "windShieldSound"), 1);
  ASSERT_TRUE(press(kGamePlay + "WiperButton"));
  step(1);
  EXPECT_EQ(soundObjects(kTruck, "windShieldSound"), 0) << "the wipers toggle";
  ASSERT_TRUE(press(kGamePlay + "FrontLightsButton"));
  // This button sets the same flag as the dashboard's LightsButton in the first test.
  EXPECT_TRUE(get(kTruck, "LightController", "isLightOn"));
}

TEST_F(Cab, StartPulsesWithAHintUntilTheMotorRunsThenSpeedAndGearShow) {
  playLevel(1);
  // These are the steps of startPlaying() done by hand, stopping short of its last press, so that
  // the panel can be read while the motor is still off.
  ASSERT_TRUE(press(std::string(kPanels) + "IntroductionPanel/OkButton"));
  wait(1.6);
  ASSERT_TRUE(press(std::string(kPanels) + "ControlsPanel/WheelButton"));
  wait(2.1);
  const std::string start = kGamePlay + "Dashboard/StartButton";
  EXPECT_TRUE(active(start + "/Hint"));
  EXPECT_TRUE(get(start, "Pulse", "enabled"));
  EXPECT_EQ(text(kGamePlay + "TruckReadout/GearText"), "-") << "the motor is off";
  ASSERT_TRUE(press(start));
  EXPECT_FALSE(active(start + "/Hint"));
  step(1);
  EXPECT_EQ(text(kGamePlay + "TruckReadout/GearText"), "D");
  EXPECT_EQ(text(kGamePlay + "TruckReadout/SpeedText"), "0 km/h");
  set(kGamePlay + "DrivingControls/Accelerator", "Button", "held", true);
  // The held flag was written directly, and nothing here releases the pedal until both speed
  // readings are taken.
  wait(3.0);
  const json truck = send({{"cmd", "vehicle"}});
  // stoi reads the leading digits and stops at the space, so "23 km/h" gives 23.
  const int shown = std::stoi(text(kGamePlay + "TruckReadout/SpeedText"));
  // Without this check a truck that never moved would pass the next one, with 0 against 0.
  EXPECT_GT(shown, 5);
  // The readout is a whole number, so a tolerance of 1 accepts 23.7 shown as 23 or 24. The sign of
  // the speed is dropped before comparing.
  EXPECT_NEAR(shown, std::abs(truck["speed"].get<double>()), 1.0);
  set(kGamePlay + "DrivingControls/Accelerator", "Button", "held", false);
  ASSERT_TRUE(press(kGamePlay + "Dashboard/GearButton"));
  step(1);
  EXPECT_EQ(text(kGamePlay + "TruckReadout/GearText"), "R");
}

TEST_F(Cab, TwoSensorPlacesShowTheirFillAsAPercentage) {
  playLevel(3);
  startPlaying();
  const std::string icon = kGamePlay + "ParkingImage";
  set(icon, "Image", "fillAmount", 0.37);
  // The fill was written straight into the image, with no truck parked; one frame lets the text
  // follow it.
  step(1);
  EXPECT_EQ(text(icon + "/ParkingText"), "37%");
}

}  // namespace
}  // namespace test
