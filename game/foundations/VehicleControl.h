#pragma once
// What the game needs of the vehicle controller, and nothing more. The truck itself (physics,
// input, gears, follow camera, dashboard) lives in game/vehicle behind these names.
#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/SceneObject.h"

namespace game {

// The steering mode: two flags of the controller's one global settings object, written
// together and read while driving; they last as long as the game (its context).
//   wheel: tilt off, wheel on; tilt: tilt on, wheel off; buttons: both off.
class SteeringSettings {
 public:
  static bool tilt() { return flags().tilt; }
  static bool wheel() { return flags().wheel; }
  static void set(bool tilt, bool wheel) { flags() = {tilt, wheel}; }

 private:
  struct Flags {  // the context's: a new game starts with the wheel
    bool tilt = false;
    bool wheel = true;
  };
  static Flags& flags() { return engine::context().get<Flags>(); }
};

// The controller component on the truck's root (tagged "PlayerCar"): disabled, the truck takes
// no more input. Its wheels go front left, front right, rear left, rear right.
class VehicleControl : public engine::Component {
 public:
  virtual bool wheelTouches(int /*wheel*/) const { return false; }  // on the ground
  virtual float wheelSlip(int /*wheel*/) const { return 0.f; }      // 0 gripping .. 1 sliding
};

// The follow camera on the camera object the game holds as `velkMainCamera`: disabled, it stays
// where it is. Its views cycle chase → hood → wheel → fixed → chase.
class FollowCameraControl : public engine::Component {
 public:
  virtual void changeView() = 0;
};

// The truck's lamps on its root, the game's own light controller: the dashboard's light and
// indicator switches go through it, so they click, blink and keep its state.
class TruckLamps : public engine::Component {
 public:
  virtual void frontLightsToggle() = 0;
  virtual void leftIndOn() = 0;
  virtual void rightIndOn() = 0;
  virtual void doubleIndicators() = 0;
};

// One step of the active follow camera's view cycle; nothing when no follow camera exists.
void changeCamera();

// Children of the truck that the game reaches by name. While the camera is in the hood or the
// wheel view it is a child of that mount, so a child count above 0 tells the current view.
inline constexpr const char* kHoodCameraMount = "HoodCameraMount";
inline constexpr const char* kWheelCameraMount = "WheelCameraMount";
// Holds the truck's own sounds; switching off its first seven children silences the truck.
inline constexpr const char* kAllAudioSources = "All Audio Sources";
inline constexpr int kTruckSoundCount = 7;

engine::SceneObject* hoodCameraMount(engine::SceneObject& truck);
engine::SceneObject* wheelCameraMount(engine::SceneObject& truck);

// What every press of a dashboard button does before its own action: the "Game_Manager"'s play
// controller hears of it (the play runs, the sound settings apply), and the dashboard's start
// button, when one is set, goes away.
void dashboardPressed(engine::SceneObject* startButton);

}  // namespace game
