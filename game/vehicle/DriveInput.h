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

// The context's: engine::context().get<game::PlayerInput>().
struct PlayerInput {
  DriveInput held;      // held until changed: the driver's "drive" request
  DriveInput onScreen;  // written each frame by the on-screen controls of the current steering mode

  // Everything together: the strongest throttle and brake, steering summed and clamped.
  DriveInput read() const;
  // Back to nothing pressed (a new play on the same game).
  void clear() { held = onScreen = DriveInput{}; }
};

}  // namespace game
