#include "game/vehicle/DriveInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/platform/Input.h"

namespace game {
namespace {

using engine::Input;

// The arrows or WASD, and the space bar for the handbrake.
DriveInput keyboard() {
  DriveInput in;
  if (Input::keyHeld("up") || Input::keyHeld("w")) in.throttle = 1;
  if (Input::keyHeld("down") || Input::keyHeld("s")) in.brake = 1;
  if (Input::keyHeld("left") || Input::keyHeld("a")) in.steer -= 1;
  if (Input::keyHeld("right") || Input::keyHeld("d")) in.steer += 1;
  in.handbrake = Input::keyHeld("space");
  return in;
}

// The triggers are the pedals, the left stick steers and A is the handbrake.
DriveInput gamepad() {
  DriveInput in;
  const float stick = Input::padAxis("leftx");
  in.steer = std::abs(stick) > 0.12f ? stick : 0.f;  // a dead zone: sticks rest a little off centre
  in.throttle = std::max(0.f, Input::padAxis("righttrigger"));
  in.brake = std::max(0.f, Input::padAxis("lefttrigger"));
  in.handbrake = Input::keyHeld("pad.a");
  return in;
}

}  // namespace

DriveInput PlayerInput::read() const {
  DriveInput out;
  for (const DriveInput& in : {held, onScreen, keyboard(), gamepad()}) {
    out.throttle = std::max(out.throttle, std::clamp(in.throttle, 0.f, 1.f));
    out.brake = std::max(out.brake, std::clamp(in.brake, 0.f, 1.f));
    out.steer += in.steer;
    out.handbrake = out.handbrake || in.handbrake;
  }
  out.steer = std::clamp(out.steer, -1.f, 1.f);
  return out;
}

}  // namespace game
