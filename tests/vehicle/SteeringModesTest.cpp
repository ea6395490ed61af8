// The on-screen controls follow the global steering flags, read every frame; pedals work in
// every mode.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/foundations/VehicleControl.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/DrivingControls.h"

namespace {

using engine::Handle;
using engine::SceneObject;

class SteeringModes : public ::testing::Test {
 protected:
  SteeringModes() {
    auto widget = [&](const char* name) {
      SceneObject& o = rt.createObject(name);
      o.addComponent<engine::Button>();
      return Handle<SceneObject>(&o);
    };
    controls.accelerator = widget("Accelerator");
    controls.brakePedal = widget("Brake");
    controls.steeringWheel = Handle<SceneObject>(&rt.createObject("SteeringWheel"));
    controls.leftButton = widget("Left");
    controls.rightButton = widget("Right");
  }
  void hold(const char* name, bool down) { rt.findPath(name)->getComponent<engine::Button>()->held = down; }
  bool shown(const char* name) { return rt.findPath(name)->activeSelf(); }
  game::DriveInput frame() {
    rt.frame(0.02f);
    return engine::context().get<game::PlayerInput>().onScreen;
  }

  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  game::DrivingControls& controls = rt.createObject("Controls").addComponent<game::DrivingControls>();
};

// All three steering inputs are set at once, each to a different value, so the result tells which
// one the mode read: 0.5 from the wheel, -0.6 from the tilt, 1 from the right button.
TEST_F(SteeringModes, EachModeSteersWithItsOwnWidgetAndShowsOnlyThem) {
  struct Case {
    const char* mode;
    bool tilt, wheel;
    float expectSteer;
    bool wheelShown, buttonsShown;
  };
  const Case cases[] = {
      {"wheel", false, true, 0.5f, true, false},
      {"tilt", true, false, -0.6f, false, false},
      {"buttons", false, false, 1.f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    game::SteeringSettings::set(c.tilt, c.wheel);
    // A wheel that isn't held turns back towards the centre, and the steer would no longer be 0.5.
    controls.wheelHeld = true;
    controls.wheelAngle = controls.wheelLock / 2;  // wheel: half a lock to the right
    controls.tilt = -0.6f;                          // tilt: tipped left
    hold("Right", true);                            // buttons: the right one
    hold("Accelerator", true);
    const game::DriveInput in = frame();
    EXPECT_FLOAT_EQ(in.steer, c.expectSteer);
    EXPECT_EQ(in.throttle, 1) << "the pedals work in every mode";
    EXPECT_EQ(shown("SteeringWheel"), c.wheelShown);
    EXPECT_EQ(shown("Left"), c.buttonsShown);
    EXPECT_EQ(shown("Right"), c.buttonsShown);
    hold("Right", false);
    hold("Accelerator", false);
  }
}

TEST_F(SteeringModes, AReleasedWheelTurnsBackToTheCentre) {
  game::SteeringSettings::set(false, true);
  controls.wheelHeld = true;
  controls.wheelAngle = -90;
  EXPECT_LT(frame().steer, -0.5f);
  controls.wheelHeld = false;
  // 20 frames of 0.02 s are 0.4 s: the wheel has to cover 90 in that time and land on 0, not
  // merely come close.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FLOAT_EQ(controls.wheelAngle, 0);
  EXPECT_FLOAT_EQ(frame().steer, 0);
}

TEST_F(SteeringModes, TheDriversHeldInputAndTheScreenCombine) {
  game::SteeringSettings::set(false, false);
  engine::context().get<game::PlayerInput>().held = {0.3f, 0, -0.4f, false};
  hold("Brake", true);
  hold("Right", true);
  frame();
  const game::DriveInput in = engine::context().get<game::PlayerInput>().read();
  EXPECT_FLOAT_EQ(in.throttle, 0.3f);
  EXPECT_FLOAT_EQ(in.brake, 1);
  EXPECT_FLOAT_EQ(in.steer, 0.6f) << "steering sums, within -1..1";
}

}  // namespace
