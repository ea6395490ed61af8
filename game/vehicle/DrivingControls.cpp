#include "game/vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/foundations/VehicleControl.h"
#include "game/vehicle/DriveInput.h"

namespace game {
namespace {

// A pedal or button is down while the front end holds its Button.
bool held(const engine::Handle<engine::SceneObject>& widget) {
  engine::SceneObject* o = widget.get();
  // A hidden button counts as released even if its held flag is still set, as when the mode
  // changes under a finger.
  if (!o || !o->activeInHierarchy()) return false;
  const engine::Button* button = o->getComponent<engine::Button>();
  return button && button->enabled() && button->held;
}

void show(const engine::Handle<engine::SceneObject>& widget, bool on) {
  if (engine::SceneObject* o = widget.get(); o && o->activeSelf() != on) o->setActive(on);
}

// On the desktop the pointer across the window is the tilt: left edge full left, right edge full right.
bool pointerTilt(float& tilt) {
  const std::optional<float> across = engine::Input::pointerAcross();
  if (!across) return false;
  // A pointer a quarter of the way across gives 2 * 0.25 - 1 = -0.5, half left.
  tilt = std::clamp(2.f * *across - 1.f, -1.f, 1.f);
  return true;
}

}  // namespace

void DrivingControls::reflect(engine::TypeBuilder<DrivingControls>& t) {
  SR_FIELD(t, accelerator);
  SR_FIELD(t, brakePedal);
  SR_FIELD(t, steeringWheel);
  SR_FIELD(t, leftButton);
  SR_FIELD(t, rightButton);
  SR_FIELD(t, wheelAngle);
  SR_FIELD(t, wheelHeld);
  SR_FIELD(t, wheelLock);
  SR_FIELD(t, wheelReturn);
  SR_FIELD(t, tilt);
}

void DrivingControls::Update() {
  const bool wheelMode = SteeringSettings::wheel() && !SteeringSettings::tilt();
  const bool tiltMode = SteeringSettings::tilt();
  show(steeringWheel, wheelMode);
  show(leftButton, !wheelMode && !tiltMode);
  show(rightButton, !wheelMode && !tiltMode);

  DriveInput in;
  in.throttle = held(accelerator) ? 1.f : 0.f;
  in.brake = held(brakePedal) ? 1.f : 0.f;
  if (wheelMode) {
    if (!wheelHeld) {
      const float back = wheelReturn * engine::Time::unscaledDeltaTime();
      wheelAngle -= std::clamp(wheelAngle, -back, back);
    }
    wheelAngle = std::clamp(wheelAngle, -wheelLock, wheelLock);
    if (engine::SceneObject* w = steeringWheel.get()) w->setLocalEulerAngles({0, 0, -wheelAngle});
    in.steer = wheelLock > 0 ? wheelAngle / wheelLock : 0.f;
  } else if (tiltMode) {
    pointerTilt(tilt);
    in.steer = std::abs(tilt) > 0.05f ? std::clamp(tilt, -1.f, 1.f) : 0.f;  // level enough is straight on
  } else {
    in.steer = (held(rightButton) ? 1.f : 0.f) - (held(leftButton) ? 1.f : 0.f);
  }
  engine::context().get<game::PlayerInput>().onScreen = in;
}

void DrivingControls::OnDisable() { engine::context().get<game::PlayerInput>().onScreen = DriveInput{}; }

}  // namespace game
