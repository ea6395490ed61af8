// The two-sensor parking detector: both sensors must hold the truck, then every stay event
// fills the icon by 0.002 until it holds at 1.
#include "ObjectivesPlay.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/objectives/Car_Parking.h"

namespace {

using test::json;

// The truck's distances below are measured from here: 20 m before it to start a drive, 10 m before
// it to stand clear.
constexpr float kEntrance = 30;         // SensorPlace's z
// The origin at 33.8 puts the front at 36.4 and the tail at 31.4, so both sensors hold the truck
// at once.
constexpr float kParkedZ = kEntrance + 3.8f;  // front past Cube2's start, tail before Cube1's end

class TwoSensors : public test::ObjectivesPlay {
 protected:
  TwoSensors() : ObjectivesPlay(test::kSensorScene) {}

  game::Car_Parking& sensor(const char* name) {
    return *host_->runtime().findPath(std::string("SensorPlace/") + name)->getComponent<game::Car_Parking>();
  }
  engine::Image& icon() { return *host_->runtime().findPath(test::kIcon)->getComponent<engine::Image>(); }
  // The chassis stands for the truck when a test calls a sensor's handler itself.
  engine::Collider& truckPart() { return *host_->runtime().findPath("Truck/Chassis")->getComponent<engine::Collider>(); }
  engine::Collider& cargoItem() {
    return *host_->runtime().findPath(cargo().front())->getComponent<engine::Collider>();
  }
  // Sorts the fill into three words, so that driveTo notes a change of stage and not each 0.002 of
  // filling.
  json state() {
    const json icon = ui(test::kIcon);
    const float f = icon["fill"];
    return {icon["enabled"], f == 0 ? "empty" : f < 1 ? "filling" : "full"};
  }
};

TEST_F(TwoSensors, DrivenInTheIconFillsOnlyOnceBothHoldAndTheLevelCompletes) {
  unload();
  playing(true);
  teleport("Truck", 0, test::kTruckRestY, kEntrance - 20);
  seconds(1);
  std::vector<json> seen = driveTo(kParkedZ, [&] { return state(); });
  // At 0.002 an event the icon needs about 500 stay events; 600 steps leave room even with a
  // single event per step.
  for (int i = 0; i < 600 && seen.back() != json{true, "full"}; ++i) {
    steps(1);
    if (state() != seen.back()) seen.push_back(state());
  }
  // There is no {true, "empty"} in the list: the first reading that finds the icon enabled must
  // find it filling already.
  EXPECT_EQ(seen, (std::vector<json>{{false, "empty"}, {true, "filling"}, {true, "full"}}));
  EXPECT_EQ(get("SensorPlace/Cube1", "Car_Parking", "col1"), true);
  EXPECT_EQ(get("SensorPlace/Cube2", "Car_Parking", "col2"), true);
  // Some 75 more steps with the truck inside: time for the complete panel, and for the fill to
  // pass 1 if nothing held it.
  seconds(1.5);
  EXPECT_FLOAT_EQ(fill(), 1.f) << "holds at 1 while the stay events go on";
  EXPECT_TRUE(active("Canvas/LevelCompletePanel"));
  EXPECT_EQ(gm("isGame"), false);
}

// Backed in, the truck's cab and bed pass the first sensor one after another; it still counts as
// in the sensor until all of it has left.
TEST_F(TwoSensors, BackedInOrDrivenInForwardThePlayCompletes) {
  for (const bool backwards : {true, false}) {
    SCOPED_TRACE(backwards ? "backed in" : "driven in forward");
    // Starts each direction from a fresh scene. The countdown set in the fixture's constructor
    // belongs to the scene before, so it is set again below.
    send({{"cmd", "load"}, {"scene", test::kSensorScene}});
    set(test::kGm, "GameManager", "time", 9999);
    unload();
    playing(true);
    // Turned by 180 the truck faces -Z, and in reverse gear it still moves along +Z, as driveTo
    // needs. Its origin stops at 33.9, with the tail at 36.3, about where the front ends when
    // driven in forward.
    teleport("Truck", 0, test::kTruckRestY, kEntrance - 20, backwards ? 180 : 0);
    seconds(1);
    if (backwards) call("Truck", "VehicleController", "ToggleGear");
    // Backed in, the origin stands as far from the tail as it does from the front driven in.
    driveTo(backwards ? kEntrance + 3.9f : kParkedZ, [] { return json(); });
    // Every second completion asks for a rating before the complete panel.
    const auto completed = [&] { return active("Canvas/LevelCompletePanel") || active("Canvas/RateUsPanel"); };
    // Ends at the first panel shown; 700 steps is the limit if none appears.
    for (int i = 0; i < 700 && !completed(); ++i) steps(1);
    EXPECT_TRUE(completed());
    EXPECT_EQ(gm("isGame"), false);
    EXPECT_EQ(get("SensorPlace/Cube1", "Car_Parking", "col1"), true);
    EXPECT_EQ(get("SensorPlace/Cube2", "Car_Parking", "col2"), true);
  }
}

// No play is started, so the icon's behaviour is seen without a level completing.
TEST_F(TwoSensors, LeavingEitherSensorEmptiesAndHidesTheIcon) {
  unload();
  teleport("Truck", 0, test::kTruckRestY, kEntrance - 20);
  seconds(1);
  driveTo(kParkedZ, [&] { return state(); });
  ASSERT_EQ(state()[0], true);
  // At z = 20 the front is at 22.6, well short of the entrance at 30, so both sensors lose the
  // truck at once.
  teleport("Truck", 0, test::kTruckRestY, kEntrance - 10);
  seconds(0.5);
  EXPECT_EQ(state(), (json{false, "empty"}));
  EXPECT_EQ(get("SensorPlace/Cube1", "Car_Parking", "col1"), false);
}

TEST_F(TwoSensors, EitherOrderOfReachingTheSensorsEnablesTheIcon) {
  for (const bool cube2First : {false, true}) {
    SCOPED_TRACE(cube2First ? "Cube2 first" : "Cube1 first");
    // Both flags and the icon are put back by hand, so that the second order does not begin with
    // what the first one left.
    sensor("Cube1").col1 = sensor("Cube2").col2 = false;
    icon().setEnabled(false);
    game::Car_Parking& first = cube2First ? sensor("Cube2") : sensor("Cube1");
    game::Car_Parking& second = cube2First ? sensor("Cube1") : sensor("Cube2");
    first.OnTriggerEnter(truckPart());
    EXPECT_FALSE(icon().enabled()) << "one sensor is not enough";
    // The first sensor already holds the truck here, so if the item set the second flag the icon
    // would come on.
    second.OnTriggerEnter(cargoItem());
    EXPECT_FALSE(icon().enabled()) << "a cargo item is not the truck";
    second.OnTriggerEnter(truckPart());
    EXPECT_TRUE(icon().enabled());
  }
}

// In floats, 500 additions of 0.002 end just below 1; the next one reaches 1 exactly, and later
// ones leave it there.
TEST_F(TwoSensors, FiveHundredAndOneStayEventsFillTheIconAndItHoldsAtOne) {
  sensor("Cube1").col1 = sensor("Cube2").col2 = true;
  icon().setEnabled(true);
  icon().setFillAmount(0);
  // The sensors take turns on one icon, and the collider is a cargo item: while both flags are
  // set, a stay event fills whatever the collider is.
  for (int i = 0; i < 500; ++i) sensor(i % 2 ? "Cube1" : "Cube2").OnTriggerStay(cargoItem());
  EXPECT_LT(icon().fillAmount(), 1.f);
  EXPECT_NEAR(icon().fillAmount(), 1.f, 1e-4);
  sensor("Cube1").OnTriggerStay(truckPart());
  EXPECT_EQ(icon().fillAmount(), 1.f);
  for (int i = 0; i < 100; ++i) sensor("Cube2").OnTriggerStay(truckPart());
  EXPECT_EQ(icon().fillAmount(), 1.f);
}

// The events go to Cube1 alone. In the first case its own flag is set, so it must also ask about
// Cube2. Starting from 0.5 shows a fill that grew as well as one that was emptied.
TEST_F(TwoSensors, StayEventsAddNothingUnlessBothHoldAndTheIconIsEnabled) {
  struct Case {
    const char* what;
    bool col1, col2, enabled;
  };
  const Case cases[] = {{"only Cube1 holds", true, false, true},
                        {"only Cube2 holds", false, true, true},
                        {"icon disabled", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sensor("Cube1").col1 = c.col1;
    sensor("Cube2").col2 = c.col2;
    icon().setEnabled(c.enabled);
    icon().setFillAmount(0.5f);
    sensor("Cube1").OnTriggerStay(truckPart());
    EXPECT_EQ(icon().fillAmount(), 0.5f);
  }
}

}  // namespace
