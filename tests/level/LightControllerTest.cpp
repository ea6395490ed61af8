// The truck's lamps and cab sounds, driven from the in-game panel's buttons.
#include "LevelFixture.h"

namespace test {
namespace {

// Runs level 1's truck in a real play and checks what its light and sound code leaves behind. The
// tests press panel buttons or call LightController by name, let time pass, and then read which
// lamp objects are active and how many sound objects hang under the truck. A sound shows up as a
// named child of the truck, so counting children tells whether it began, was doubled or has ended.
// Blinking goes by half-second ticks, so lamp checks are tied to a tick, and sound counts mostly
// follow a step.
const std::string kTruck = "Level1/Truck1";
const std::string kGamePlay = std::string(kPanels) + "GamePlayPanel/";

class TruckLights : public LevelPlay {
 protected:
  void SetUp() override {
    playLevel(1);
    startPlaying();
  }
  bool lamp(const char* name) { return active(kTruck + "/" + name); }
  // The number comes back as JSON text, so it is compared with strings: "0" after the left button,
  // "1" after the right, "2" after hazard, "3" once the left is pressed off again.
  std::string state() { return get(kTruck, "LightController", "indicatorState").dump(); }
  // The sound objects the truck holds now, by name.
  int soundObjects(const std::string& name) {
    int n = 0;
    const json truck = send({{"cmd", "object"}, {"path", kTruck}});
    // The comparison adds 1 for an exact match, so two children of the same name count as 2.
    for (const json& child : truck["children"]) n += child == name;
    return n;
  }
  // Wait until the next blink tick has just run.
  void toNextTick() { wait(0.5); }
};

TEST_F(TruckLights, LeftIndicatorPressedTwiceGoesDarkAtOnceAndStopsTicking) {
  ASSERT_TRUE(press(kGamePlay + "LeftIndicatorButton"));
  EXPECT_EQ(state(), "0");
  EXPECT_EQ(soundObjects("indicatorSound"), 1);
  bool sawLit = false;
  // The phase of the blink is not known here, so any lit tick among the three will do, while the
  // right lamp must be dark at each of them.
  for (int i = 0; i < 3; ++i) {
    toNextTick();
    sawLit |= lamp("LeftIndicator");
    EXPECT_FALSE(lamp("RightIndicator"));
  }
  EXPECT_TRUE(sawLit) << "the lamp blinks";
  while (!lamp("LeftIndicator")) toNextTick();
  // Pressed while the lamp is lit. In the dark half of the blink the check for "dark at once"
  // would pass whatever the press did.
  ASSERT_TRUE(press(kGamePlay + "LeftIndicatorButton"));
  EXPECT_EQ(state(), "3");
  EXPECT_FALSE(lamp("LeftIndicator")) << "dark at once";
  step(1);
  EXPECT_EQ(soundObjects("indicatorSound"), 0) << "the tick sound stops";
}

TEST_F(TruckLights, FromHazardToRightTheLeftLampWaitsForTheTick) {
  ASSERT_TRUE(press(kGamePlay + "HazardButton"));
  EXPECT_EQ(state(), "2");
  while (!lamp("LeftIndicator")) toNextTick();
  EXPECT_TRUE(lamp("RightIndicator")) << "hazard lights both lamps together";
  // Two ticks take both lamps through dark and back to lit, so the right button is pressed with
  // the left lamp still lit by the hazard state.
  toNextTick();
  EXPECT_FALSE(lamp("LeftIndicator"));
  EXPECT_FALSE(lamp("RightIndicator"));
  toNextTick();
  ASSERT_TRUE(lamp("LeftIndicator"));
  ASSERT_TRUE(press(kGamePlay + "RightIndicatorButton"));
  EXPECT_EQ(state(), "1");
  EXPECT_TRUE(lamp("LeftIndicator")) << "keeps its state until a tick";
  EXPECT_EQ(soundObjects("indicatorSound"), 1) << "the tick sound goes on";
  toNextTick();  // the right lamp was lit: this tick darkens it, and the left stays
  EXPECT_FALSE(lamp("RightIndicator"));
  EXPECT_TRUE(lamp("LeftIndicator"));
  toNextTick();
  EXPECT_TRUE(lamp("RightIndicator"));
  EXPECT_FALSE(lamp("LeftIndicator")) << "the tick that lights the right lamp darkens the left";
}

TEST_F(TruckLights, HornPlaysOncePerPassAndOnlyWithSoundOn) {
  ASSERT_TRUE(press(kGamePlay + "HornButton"));
  ASSERT_TRUE(press(kGamePlay + "HornButton"));
  step(1);
  EXPECT_EQ(soundObjects("hornSound"), 1) << "a press during the horn is ignored";
  EXPECT_FLOAT_EQ(get(kTruck + "/hornSound", "AudioSource", "spatialBlend").get<float>(), 1.f);
  EXPECT_FLOAT_EQ(get(kTruck + "/hornSound", "AudioSource", "minDistance").get<float>(), 5.f);
  wait(2.5);  // the horn clip has run out: its object goes
  EXPECT_EQ(soundObjects("hornSound"), 0);

  // A stored 1 means sound off, and 0 means on.
  setInt("Sound", 1);
  ASSERT_TRUE(press(kGamePlay + "HornButton"));
  step(1);
  EXPECT_EQ(soundObjects("hornSound"), 0) << "no sound object with the sound off";
  ASSERT_TRUE(press(kGamePlay + "LeftIndicatorButton"));
  // No step is needed before this count: in the first test the object was there straight after the
  // press.
  EXPECT_EQ(soundObjects("indicatorSound"), 0);
  wait(1.0);
  EXPECT_EQ(state(), "0") << "the lamps still work";
}

TEST_F(TruckLights, RadioMessagesComeInTurnOnlyWhenNoneIsPlaying) {
  std::vector<std::string> played;
  // Six passes over five messages, so the last one shows the turn wrapping back to radio_1.
  for (int i = 0; i < 6; ++i) {
    call(kTruck, "LightController", "playRadioChatter");
    // This call must not use up a turn either, or the list below would skip messages.
    call(kTruck, "LightController", "playRadioChatter");  // ignored while one plays
    step(1);
    EXPECT_EQ(soundObjects("radioChatter"), 1);
    played.push_back(get(kTruck + "/radioChatter", "AudioSource", "clip"));
    wait(6);  // every message is shorter than this
    EXPECT_EQ(soundObjects("radioChatter"), 0);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"audio/radio_1.wav", "audio/radio_2.wav", "audio/radio_3.wav",
                                              "audio/radio_4.wav", "audio/radio_5.wav", "audio/radio_1.wav"}));
  setInt("Sound", 1);
  call(kTruck, "LightController", "playRadioChatter");
  step(1);
  EXPECT_EQ(soundObjects("radioChatter"), 0);
  // The refused call leaves the counter where the six played messages put it.
  EXPECT_EQ(get(kTruck, "LightController", "radioChatterCounter"), 1);
}

TEST_F(TruckLights, SoundOperationsOfTheCab) {
  call(kTruck, "LightController", "playWiperSound");
  step(1);
  EXPECT_EQ(soundObjects("windShieldSound"), 1);
  call(kTruck, "LightController", "playWiperSound");
  step(1);
  EXPECT_EQ(soundObjects("windShieldSound"), 0) << "the wiper toggles";

  for (int i = 0; i < 2; ++i) {
    call(kTruck, "LightController", "playBrakeSound");
    call(kTruck, "LightController", "playReverseSound");
  }
  step(1);
  EXPECT_EQ(soundObjects("brakeSound"), 2) << "a new source on every call";
  EXPECT_EQ(soundObjects("reverseSound"), 2);
  EXPECT_FLOAT_EQ(get(kTruck + "/brakeSound", "AudioSource", "volume").get<float>(), 0.f);

  setInt("Sound", 1);
  call(kTruck, "LightController", "playBrakeSound");
  call(kTruck, "LightController", "playReverseSound");
  step(1);
  // Still the 2 from the loop, so the brake call added none, while the reverse call made 2 into 3.
  EXPECT_EQ(soundObjects("brakeSound"), 2);
  EXPECT_EQ(soundObjects("reverseSound"), 3) << "the reverse sound has no sound-on test";
}

TEST_F(TruckLights, FrontLightsToggleWithOneSwitchSoundAtATime) {
  call(kTruck, "LightController", "frontLightsToggle");
  EXPECT_TRUE(lamp("Headlights"));
  call(kTruck, "LightController", "frontLightsToggle");
  EXPECT_FALSE(lamp("Headlights"));
  step(1);
  // Both toggles came before this step, yet they leave one object between them.
  EXPECT_EQ(soundObjects("lightsOnSound"), 1);
}

}  // namespace
}  // namespace test
