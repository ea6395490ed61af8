// The keyboard drives the truck through SDL's key events and the engine's held keys: the keys
// by their place (WASD on any layout), held until they go up or the window loses the keyboard.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/platform/Input.h"
#include "engine/input/DeviceInput.h"
#include "game/vehicle/DriveInput.h"

namespace test {
namespace {

SDL_Event key(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  return e;
}

class KeyboardDriving : public ::testing::Test {
 protected:
  void press(SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN) { devices_.handle(key(SDL_KEYDOWN, code, sym)); }
  void release(SDL_Scancode code) { devices_.handle(key(SDL_KEYUP, code, SDLK_UNKNOWN)); }
  engine::Context context_;  // the held keys and the driving input are its
  engine::DeviceInput devices_;
};

TEST_F(KeyboardDriving, ArrowsAndWasdDriveUntilTheyGoUp) {
  struct Case {
    SDL_Scancode code;
    float throttle, brake, steer;
    bool handbrake;
  };
  // The letter keys go by their place: SDL's W scancode is "w" whatever letter a layout prints on it.
  for (const Case& c : {Case{SDL_SCANCODE_UP, 1, 0, 0, false}, Case{SDL_SCANCODE_W, 1, 0, 0, false},
                        Case{SDL_SCANCODE_DOWN, 0, 1, 0, false}, Case{SDL_SCANCODE_S, 0, 1, 0, false},
                        Case{SDL_SCANCODE_LEFT, 0, 0, -1, false}, Case{SDL_SCANCODE_A, 0, 0, -1, false},
                        Case{SDL_SCANCODE_RIGHT, 0, 0, 1, false}, Case{SDL_SCANCODE_D, 0, 0, 1, false},
                        Case{SDL_SCANCODE_SPACE, 0, 0, 0, true}}) {
    SCOPED_TRACE(SDL_GetScancodeName(c.code));
    press(c.code, SDLK_z);  // the letter the layout prints does not matter
    game::DriveInput in = engine::context().get<game::PlayerInput>().read();
    EXPECT_EQ(in.throttle, c.throttle);
    EXPECT_EQ(in.brake, c.brake);
    EXPECT_EQ(in.steer, c.steer);
    EXPECT_EQ(in.handbrake, c.handbrake);
    release(c.code);
    in = engine::context().get<game::PlayerInput>().read();
    EXPECT_EQ(in.throttle + in.brake + std::abs(in.steer), 0.f) << "let go when the key goes up";
    EXPECT_FALSE(in.handbrake);
  }
}

TEST_F(KeyboardDriving, LeftAndRightTogetherCancelAndLosingFocusLetsGo) {
  press(SDL_SCANCODE_LEFT);
  press(SDL_SCANCODE_D);
  press(SDL_SCANCODE_W);
  EXPECT_EQ(engine::context().get<game::PlayerInput>().read().steer, 0.f);
  EXPECT_EQ(engine::context().get<game::PlayerInput>().read().throttle, 1.f);
  // Switching windows with a key down: its key-up goes to the other window.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  devices_.handle(focus);
  EXPECT_EQ(engine::context().get<game::PlayerInput>().read().throttle, 0.f) << "a truck must not drive on by itself";
}

}  // namespace
}  // namespace test
