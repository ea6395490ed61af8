#pragma once
// The player's driving inputs and where they come from: the automation driver's held inputs,
// the on-screen controls, and the keyboard and game controllers through the engine's input. All of
// them drive at once.
namespace game {

struct DriveInput {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1
  float steer = 0;     // -1 left .. 1 right
  bool handbrake = false;
};

class PlayerInput {
 public:
  // Held until changed: the driver's "drive" request.
  static DriveInput& held();
  // Written each frame by the on-screen controls of the current steering mode.
  static DriveInput& onScreen();
  // Everything together: the strongest throttle and brake, steering summed and clamped.
  static DriveInput read();
  // Back to nothing pressed (a new scene, a test).
  static void clear();
};

}  // namespace game
