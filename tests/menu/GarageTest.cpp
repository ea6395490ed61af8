// The garage: browsing with wrap-around, prices and locks, buying with the cash balance, the
// refusal message, the info card, and the cameras that circle the shown truck.
#include <cmath>

#include "MenuDriver.h"
#include "engine/core/Math.h"

namespace test {
namespace {

// Drives the menu's garage with its own buttons and checks the shown truck, the price and lock
// widgets, the stored cash and ownership, and the cameras. A test calls open, which stores the
// cash, starts the menu and enters the garage at the first truck; the others are reached by
// pressing Next or Previous. The garage writes camera limits when the truck changes and the orbit
// camera applies them at its following step, so camera checks step first. Where sounds are
// counted, a bare events() call first clears those of earlier presses.
constexpr const char* kMessage = "Canvas/CarSelectionPanel/MessageText";

class Garage : public MenuDriver {
 protected:
  void open(int cash = 0) {
    // Stored before the menu starts, so the balance is already there when the garage first needs
    // it.
    setInt("Cash", cash);
    startMenu();
    openGarage();
  }
  // Euler angles read within [0, 360): as signed degrees.
  double angle(const char* path, int axis) {
    const double a = object(path)["euler"][axis].get<double>();
    // 350 reads as -10, so a small tilt either way stays close to zero.
    return a > 180 ? a - 360 : a;
  }
  int shown() { return get(kMenu, "MainMenuScript", "currentSelectedCar"); }
  // Checks all four trucks, so a previous one left showing fails as well as a missing one.
  void expectOnly(int truck) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(active(kCars[i]), i == truck) << "truck " << i;
  }
};

TEST_F(Garage, PreviousOnTheFirstTruckShowsTheLastAndNextOnTheLastShowsTheFirst) {
  open();
  garageButton("PreviousButton");
  EXPECT_EQ(shown(), 3);
  // previousCar holds the truck just left, not the one before it in the row.
  EXPECT_EQ(get(kMenu, "MainMenuScript", "previousCar"), 0);
  expectOnly(3);
  garageButton("NextButton");
  EXPECT_EQ(shown(), 0);
  expectOnly(0);
  // The first truck can be played without buying it.
  EXPECT_TRUE(active("Canvas/CarSelectionPanel/PlayButton"));
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/BuyButton"));
  // With no cash and nothing bought, each of the other three must show its price, the lock and the
  // buy button, and must not be playable.
  for (int i = 1; i <= 3; ++i) {
    garageButton("NextButton");
    EXPECT_EQ(shown(), i);
    expectOnly(i);
    EXPECT_EQ(menuText("Canvas/CarSelectionPanel/PriceText"), std::to_string(kPrices[i]) + "$");
    EXPECT_TRUE(active("Canvas/CarSelectionPanel/LockImage"));
    EXPECT_TRUE(active("Canvas/CarSelectionPanel/BuyButton"));
    EXPECT_FALSE(active("Canvas/CarSelectionPanel/PlayButton"));
  }
}

TEST_F(Garage, BuyingWithExactlyThePriceLeavesNothing) {
  open(kPrices[1]);
  garageButton("NextButton");
  events();
  garageButton("BuyButton");
  EXPECT_EQ(prefInt("Cash"), 0);
  EXPECT_EQ(menuText("Canvas/CashText"), "0");
  EXPECT_EQ(prefInt("Desert Hauler"), 1);
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/BuyButton"));
  EXPECT_TRUE(active("Canvas/CarSelectionPanel/PlayButton"));
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/LockImage"));
  EXPECT_EQ(menuText("Canvas/CarSelectionPanel/PriceText"), "");
  const auto sounds = eventsOf(events(), "sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "audio/click.wav");
  // Owned stays owned across a restart of the menu.
  startMenu();
  openGarage();
  garageButton("NextButton");
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/BuyButton"));
  EXPECT_EQ(menuText("Canvas/CarSelectionPanel/PriceText"), "");
}

TEST_F(Garage, OneUnitShortIsRefusedWithTheSoundAndAThreeSecondMessage) {
  open(kPrices[1] - 1);
  garageButton("NextButton");
  events();
  garageButton("BuyButton");
  EXPECT_EQ(prefInt("Cash"), kPrices[1] - 1);
  EXPECT_EQ(prefInt("Desert Hauler"), 0);
  EXPECT_TRUE(active("Canvas/CarSelectionPanel/BuyButton"));
  const auto sounds = eventsOf(events(), "sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "audio/fail.wav");
  EXPECT_TRUE(active(kMessage));
  wait(2.9);
  EXPECT_TRUE(active(kMessage));
  wait(0.2);
  EXPECT_FALSE(active(kMessage));
}

TEST_F(Garage, NextOrPreviousHidesTheMessageAtOnce) {
  // Inside this loop the name step is the button and hides the fixture's step(), so time cannot be
  // stepped that way here.
  for (const char* step : {"NextButton", "PreviousButton"}) {
    SCOPED_TRACE(step);
    open(0);
    garageButton("NextButton");
    // With no cash this is refused, which is what brings the message up.
    garageButton("BuyButton");
    ASSERT_TRUE(active(kMessage));
    garageButton(step);
    EXPECT_FALSE(active(kMessage));
  }
}

TEST_F(Garage, InfoButtonIsNotPressableUntilTheCardHasClosed) {
  open();
  garageButton("NextButton");
  ASSERT_TRUE(press("Canvas/CarSelectionPanel/TruckInfoButton"));
  EXPECT_TRUE(active("Canvas/CarSelectionPanel/TruckInfoPanel"));
  EXPECT_EQ(menuText("Canvas/CarSelectionPanel/TruckInfoPanel/Card/SpeedText"), "70 %");
  // press reports false for a button that cannot be pressed, so the refusal itself is the check.
  EXPECT_FALSE(press("Canvas/CarSelectionPanel/TruckInfoButton"));
  garageButton("NextButton");  // the shown card follows the truck
  EXPECT_EQ(menuText("Canvas/CarSelectionPanel/TruckInfoPanel/Card/HandlingText"), "55 %");
  // By 3.2 s the card is already sliding out ("x" is true) but has not gone, and the button must
  // stay dead until it has.
  wait(3.2);
  EXPECT_TRUE(get("Canvas/CarSelectionPanel/TruckInfoPanel/Card", "Animator", "parameters")["x"]);
  EXPECT_FALSE(ui("Canvas/CarSelectionPanel/TruckInfoButton")["pressable"]);
  wait(0.5);  // the closing clip's length
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/TruckInfoPanel"));
  EXPECT_TRUE(press("Canvas/CarSelectionPanel/TruckInfoButton"));
}

// Left with the card open, the garage shows it open again next time, not sliding off.
TEST_F(Garage, InfoCardOpensAgainAfterTheGarageWasLeftWhileItShowed) {
  const std::string card = "Canvas/CarSelectionPanel/TruckInfoPanel/Card";
  open();
  ASSERT_TRUE(press("Canvas/CarSelectionPanel/TruckInfoButton"));
  wait(1);
  garageButton("BackButton");
  // Longer than the 3.5 s a card lasts, so a leftover from the first opening has had time to upset
  // the second.
  wait(4);
  ASSERT_TRUE(press("Canvas/MainMenuPanel/PlayButton"));
  ASSERT_TRUE(press("Canvas/CarSelectionPanel/TruckInfoButton"));
  wait(1);
  EXPECT_TRUE(active("Canvas/CarSelectionPanel/TruckInfoPanel"));
  EXPECT_FALSE(get(card, "Animator", "parameters")["x"]);
  // Index 1 is the closing clip. At 0 it has not begun to play.
  EXPECT_FLOAT_EQ(get(card, "Animator", "normalizedTimes")[1].get<float>(), 0.f) << "the closing clip waits";
  // 1 + 2.6 = 3.6 s since this opening, just past the 3.5 s.
  wait(2.6);
  EXPECT_FALSE(active("Canvas/CarSelectionPanel/TruckInfoPanel"));
  EXPECT_TRUE(press("Canvas/CarSelectionPanel/TruckInfoButton")) << "the button is back after 3.5 s";
}

// The shown truck's tyres roll about their axles: each tyre's cylinder keeps lying along the
// truck's sideways axis while it spins.
TEST_F(Garage, TyresRollAboutTheirAxles) {
  open();
  const std::string truck = kCars[0];
  // Turns a direction in the object's own frame into a world direction by way of its Euler angles.
  const auto axis = [&](const std::string& path, engine::vec3 local) {
    const json e = object(path)["euler"];
    return engine::eulerToQuat({e[0].get<float>(), e[1].get<float>(), e[2].get<float>()}) * local;
  };
  const std::string model = truck + "/Tyre Front Left/Model";
  // This direction lies across the axle, so it swings round as the tyre rolls, while the axle's
  // own direction does not.
  const engine::vec3 upBefore = axis(model, {1, 0, 0});
  for (int i = 0; i < 4; ++i) {
    step(7);
    const engine::vec3 axle = axis(model, {0, 1, 0}), sideways = axis(truck, {1, 0, 0});
    // The axle may point to either side of the truck, hence the absolute value. 0.999 allows it to
    // lean about 2.6 degrees.
    EXPECT_GT(std::abs(glm::dot(axle, sideways)), 0.999f) << "frame " << 7 * (i + 1);
  }
  // Below 0.99 means more than about 8 degrees away from where it started.
  EXPECT_LT(glm::dot(axis(model, {1, 0, 0}), upBefore), 0.99f) << "it turned";
}

// With each truck's distance and pitch, the menu camera sees the whole truck from outside it: its
// wheels and its cab lie in front of the camera, inside a 16:9 view.
TEST_F(Garage, CameraKeepsEveryTruckWholeInView) {
  open();
  const float halfFov = glm::radians(get("Main Camera", "Camera", "fieldOfView").get<float>()) / 2.f;
  // The field of view is the vertical one, and it is the tangent that scales with the 16:9 shape,
  // not the angle. A 60 degree view has a half height of 30 degrees and a half width of about
  // 45.7.
  const float halfWidth = std::atan(std::tan(halfFov) * 16.f / 9.f);
  const auto at = [&](const std::string& path) {
    const json p = object(path)["position"];
    return engine::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  };
  for (int truck = 0; truck < 4; ++truck) {
    if (truck > 0) garageButton("NextButton");
    // Time for the camera to settle on the new truck's distance and pitch before it is measured.
    step(240);
    const json e = object("Main Camera")["euler"];
    const engine::quat view = engine::eulerToQuat({e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
    const engine::vec3 eye = at("Main Camera"), forward = view * engine::vec3(0, 0, 1), right = view * engine::vec3(1, 0, 0),
                       up = view * engine::vec3(0, 1, 0);
    const std::string root = kCars[truck];
    for (const char* part : {"Tyre Front Left", "Tyre Front Right", "Tyre Rear Left", "Tyre Rear Right", "Cab"}) {
      const engine::vec3 d = at(root + "/" + part) - eye;
      // Distance along the view direction. It is negative for a part behind the camera, as some
      // would be if the camera stood inside the truck.
      const float ahead = glm::dot(d, forward);
      EXPECT_GT(ahead, 1.f) << "truck " << truck << ", " << part;
      // The angle off the view's centre must stay within nine tenths of the half view. It is taken
      // to the part's position, not its outline, so the last tenth leaves room for its size.
      EXPECT_LT(std::abs(std::atan2(glm::dot(d, right), ahead)), halfWidth * 0.9f) << "truck " << truck << ", " << part;
      EXPECT_LT(std::abs(std::atan2(glm::dot(d, up), ahead)), halfFov * 0.9f) << "truck " << truck << ", " << part;
    }
  }
}

TEST_F(Garage, OpeningFromTheMainMenuAlwaysShowsTheFirstTruck) {
  open();
  garageButton("NextButton");
  garageButton("NextButton");
  garageButton("BackButton");
  EXPECT_TRUE(active("Canvas/MainMenuPanel"));
  EXPECT_FALSE(active("Garage"));
  openGarage();
  // Truck 2 was showing when the garage was left, and that choice must not be kept.
  EXPECT_EQ(shown(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(active(kCars[i]), i == 0) << "truck " << i;
}

// The orbit camera reaches the garage's values through its clamps at its next step.
TEST_F(Garage, OrbitStepRaisesTheDistanceAndLiftsThePitchTheGarageWrites) {
  open();
  // The limits written on opening have no effect on the camera until it steps.
  step();
  EXPECT_NEAR(angle("Main Camera", 0), 0.0, 1e-3) << "default dampings: pitch 0 at once";
  garageButton("NextButton");  // truck 1: distance 5, lowest pitch 7
  step();
  json orbit = get("Main Camera", "CameraMove", "orbitSettings");
  EXPECT_FLOAT_EQ(orbit["distance"].get<float>(), 5.f);
  EXPECT_NEAR(angle("Main Camera", 0), 7.0, 1e-3);
  garageButton("PreviousButton");  // truck 0 writes 4, below the lowest distance 5
  // Read before the step on purpose: this is the raw 4 from the garage, and the step then stores 5
  // back into the same field.
  EXPECT_FLOAT_EQ(get("Main Camera", "CameraMove", "orbitSettings")["distance"].get<float>(), 4.f);
  step();
  orbit = get("Main Camera", "CameraMove", "orbitSettings");
  EXPECT_FLOAT_EQ(orbit["distance"].get<float>(), 5.f);
  EXPECT_FLOAT_EQ(orbit["minVerticalAngle"].get<float>(), 1.5f);
  // The minimum falls from 7 to 1.5, and the pitch of 7 is above it already. The clamp moves a
  // pitch that is out of range and leaves any other alone.
  EXPECT_NEAR(angle("Main Camera", 0), 7.0, 1e-3) << "a lower minimum does not lower the pitch";
  const json cam = object("Main Camera"), stand = object("Garage/TruckStand");
  double d2 = 0;
  for (int i = 0; i < 3; ++i) d2 += std::pow(cam["position"][i].get<double>() - stand["position"][i].get<double>(), 2);
  // The camera's real distance from the stand, so the clamped 5 is used for its position as well
  // as stored.
  EXPECT_NEAR(std::sqrt(d2), 5.0, 1e-3);
}

TEST_F(Garage, OrbitAxesTurnTheCameraAndScrollChangesTheDistance) {
  open();
  // Settles yaw and pitch at 0, so the angles below come from the mouse alone.
  step();
  send({{"cmd", "axes"}, {"mouseX", 2}, {"mouseY", -4}, {"scroll", -1}});
  step();
  EXPECT_NEAR(angle("Main Camera", 1), 10.0, 1e-3);  // 2 × 5 degrees of yaw
  EXPECT_NEAR(angle("Main Camera", 0), 10.0, 1e-3);  // −(−4) × 2.5 degrees of pitch
  // A scroll of -1 moves the camera away: 5 + 10 = 15.
  EXPECT_FLOAT_EQ(get("Main Camera", "CameraMove", "orbitSettings")["distance"].get<float>(), 15.f) << "the stand's 5 and 10 a unit of scroll";
}

// Wanted yaw: 5 × 0.02 a frame plus 20 a second.
TEST_F(Garage, ShowcaseYawGrowsBy25At50FpsAnd22_5At25Fps) {
  open();
  step();  // its start takes the yaw from the camera
  // At 50 frames a second the frame part is 50 × 0.1 = 5, at 25 it is 2.5, and each gets 20 more
  // for the second.
  const std::pair<int, double> rates[] = {{50, 25.0}, {25, 22.5}};
  for (const auto& [fps, perSecond] : rates) {
    const double before = get("Garage/Showcase Camera", "TCS_OrbitCamera", "x");
    // As many frames as the rate, each 1/rate long, so both cases cover exactly one second.
    step(fps, 1.0 / fps);
    const double after = get("Garage/Showcase Camera", "TCS_OrbitCamera", "x");
    EXPECT_NEAR(after - before, perSecond, 1e-3) << fps << " frames per second";
  }
}

}  // namespace
}  // namespace test
