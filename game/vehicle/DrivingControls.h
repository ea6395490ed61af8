#pragma once
// The on-screen driving controls of the steering mode in use (the global steering flags, read
// every frame): pedals in every mode; a steering wheel dragged by touch or mouse (wheel); the
// pointer's position across the window standing in for the device's tilt (tilt); left and right
// buttons (buttons). The front end sets the widgets' `held` and the wheel's angle.
#include "engine/core/Reflection.h"

namespace game {

class DrivingControls : public engine::Component {
  SR_COMPONENT(DrivingControls)
 public:
  engine::Handle<engine::SceneObject> accelerator, brakePedal;  // Buttons: pressed while held
  engine::Handle<engine::SceneObject> steeringWheel;            // shown in the wheel mode
  engine::Handle<engine::SceneObject> leftButton, rightButton;  // shown in the buttons mode
  float wheelAngle = 0;     // degrees the wheel is turned, right positive; set while dragged
  bool wheelHeld = false;   // a finger or the mouse holds the wheel
  float wheelLock = 135;    // degrees of wheel for a full lock
  float wheelReturn = 360;  // degrees per second the released wheel turns back
  float tilt = 0;           // -1..1: the device's tilt; on the desktop, set from the pointer

  void Update() override;
  void OnDisable() override;

  static void reflect(engine::TypeBuilder<DrivingControls>& t);
};

}  // namespace game
