// A game controller for real: SDL's virtual controller, plugged in on the window-less video
// driver, drives the truck and the menus through the same events a real one sends.
#include <SDL.h>

#include <fstream>
#include <optional>

#include "../menu/MenuDriver.h"
#include "app/WindowManners.h"
#include "engine/core/Context.h"
#include "engine/input/DeviceInput.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Rumble.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/TruckRumble.h"

namespace test {
namespace {

// Surrounds the menu driver with an SDL window and the two receivers of its events. Tests change
// the virtual controller's state and then pump, which carries the change to the game as events;
// setting a control alone has no effect on the game.
class Controller : public MenuDriver {
 protected:
  // The hints come before SDL_InitSubSystem because the video driver is chosen while the subsystem
  // starts. The window must exist before manners_ is built on it.
  void SetUp() override {
    MenuDriver::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The dummy window never has the keyboard's focus; SDL drops a controller's events then.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("Supply Run", 0, 0, 1280, 720, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    manners_.emplace(window_);
    devices_.emplace();
  }
  void TearDown() override {
    // Still attached only if the test has not unplugged it; unplug sets the index back to -1.
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    // Delivers the removal while manners_ and devices_ still exist, as pump uses both.
    pump();
    devices_.reset();
    manners_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    MenuDriver::TearDown();
  }
  // A controller with every button and axis of SDL's standard layout, or with none.
  void plugIn(bool withControls = true) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = withControls ? SDL_CONTROLLER_AXIS_MAX : 0;
    desc.nbuttons = withControls ? SDL_CONTROLLER_BUTTON_MAX : 0;
    // One bit for each control: shifting 1 by the count and subtracting 1 sets that many low bits.
    // Six axes, for example, give 63.
    desc.button_mask = withControls ? (1u << SDL_CONTROLLER_BUTTON_MAX) - 1 : 0;
    desc.axis_mask = withControls ? (1u << SDL_CONTROLLER_AXIS_MAX) - 1 : 0;
    desc.name = "Virtual Supply Pad";
    // SDL hands this pointer back to the Rumble callback, which is a plain function pointer and
    // cannot capture the fixture.
    desc.userdata = &motor_;
    desc.Rumble = [](void* motor, Uint16 low, Uint16 high) {
      *static_cast<int*>(motor) = std::max(low, high);
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);  // the test's own hold on it, to move its controls
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    pump();
  }
  // Closes the test's own hold before detaching, then pumps so that the removal reaches the game
  // as an event.
  void unplug() {
    SDL_JoystickClose(joystick_);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
    index_ = -1;
    pump();
  }
  // SDL's events into the window's manners and the device input, then a frame.
  void pump(int frames = 1) {
    // Turns the state set on the virtual controller into events, so it has to come before the
    // poll.
    SDL_JoystickUpdate();
    for (SDL_Event e; SDL_PollEvent(&e);) {
      manners_->handle(e);
      devices_->handle(e);
    }
    if (frames) step(frames);
  }
  // Press and release each get their own pump. Set back to back, the release would overwrite the
  // press before SDL noticed it.
  void button(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(joystick_, b, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick_, b, 0);
    pump();
  }
  // Takes -1 to 1 and scales it to SDL's signed 16-bit range.
  void axis(SDL_GameControllerAxis a, float value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, Sint16(value * 32767.f));
    pump();
  }
  // Gives an empty string when no focused path is reported, so callers can compare it directly.
  std::string focused() {
    const json path = send({{"cmd", "focus"}})["path"];
    return path.is_string() ? path.get<std::string>() : "";
  }

  SDL_Window* window_ = nullptr;
  std::optional<app::WindowManners> manners_;
  std::optional<engine::DeviceInput> devices_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  // -1 is outside the callback's Uint16 range, so finding it here means the motor was not set at
  // all.
  int motor_ = -1;  // the strength the controller's motor was last set to
};

TEST_F(Controller, TriggersAndStickDriveTheTruck) {
  plugIn();
  ASSERT_EQ(devices_->controllers(), 1u);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f);
  axis(SDL_CONTROLLER_AXIS_LEFTX, -1.f);
  game::DriveInput in = engine::context().get<game::PlayerInput>().read();
  EXPECT_GT(in.throttle, 0.9f) << "the right trigger accelerates";
  EXPECT_LT(in.steer, -0.9f) << "the stick steers";
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -1.f);  // a trigger's raw axis rests at its low end
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.f);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 0.f);
  in = engine::context().get<game::PlayerInput>().read();
  EXPECT_LT(in.throttle, 0.01f);
  EXPECT_GT(in.brake, 0.9f) << "the left trigger brakes";
  EXPECT_EQ(in.steer, 0.f);
}

TEST_F(Controller, APressesTheFocusedButtonAndBIsTheBackKey) {
  startMenu();
  plugIn();
  // Focus may take some frames to arrive. The loop gives up quietly after 60, leaving the checks
  // below to fail.
  for (int i = 0; i < 60 && focused() != "Canvas/MainMenuPanel/PlayButton"; ++i) pump();
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(focused(), "Canvas/MainMenuPanel/RateButton");
  axis(SDL_CONTROLLER_AXIS_LEFTY, -1.f);  // the stick up
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0.f);
  EXPECT_EQ(focused(), "Canvas/MainMenuPanel/PlayButton");
  button(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(active("Canvas/ExitPanel")) << "B is the back key";
  for (int i = 0; i < 60 && focused() != "Canvas/ExitPanel/YesButton"; ++i) pump();
  // Focus starts on Yes, so one step to the right reaches No.
  button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(active("Canvas/ExitPanel")) << "A pressed No";
  EXPECT_TRUE(active("Canvas/MainMenuPanel"));
}

TEST_F(Controller, UnpluggingItMidPlayPausesTheGame) {
  setInt("Level", 1);
  send({{"cmd", "load"}, {"scene", 1}});
  // Keeps trying each button until press succeeds, for at most 120 frames, since its panel may not
  // be up yet.
  for (const char* b : {"Canvas/IntroductionPanel/OkButton", "Canvas/ControlsPanel/WheelButton"})
    for (int i = 0; i < 120 && !press(b); ++i) step();
  for (int i = 0; i < 300 && !active("Canvas/GamePlayPanel"); ++i) step();
  plugIn();
  button(SDL_CONTROLLER_BUTTON_X);  // the motor's button
  // Without a running game here, the false expected after unplugging would prove nothing.
  ASSERT_TRUE(get("Game_Manager", "GameManager", "isGame").get<bool>());
  unplug();
  EXPECT_TRUE(active("Canvas/PausePanel"));
  EXPECT_FALSE(get("Game_Manager", "GameManager", "isGame").get<bool>());
}

TEST_F(Controller, AHardKnockShakesItAndAGentleOneDoesNot) {
  plugIn();
  auto& rumble = engine::context().runtime().createObject("truck").addComponent<game::TruckRumble>();
  engine::Collision knock;
  knock.normal = {0.f, 0.f, 1.f};
  knock.relativeVelocity = {1.f, 0.f, 2.f};  // a kerb at a walk
  rumble.OnCollisionEnter(knock);
  devices_->playRumble();
  EXPECT_EQ(motor_, -1);
  knock.relativeVelocity = {0.f, 0.f, -20.f};  // a wall at 72 km/h
  rumble.OnCollisionEnter(knock);
  devices_->playRumble();
  EXPECT_EQ(motor_, 65535) << "full strength";
  engine::Rumble::request(0.5f, 0.4f);  // an explosion asks for its own
  devices_->playRumble();
  EXPECT_NEAR(motor_, 32767, 2);
  motor_ = -1;
  devices_->playRumble();
  EXPECT_EQ(motor_, -1) << "one shake a request";
}

TEST_F(Controller, OneWithoutButtonsOrAxesIsIgnored) {
  plugIn(false);
  // plugIn asserts that the controller was attached, so a count of 0 does not come from a failed
  // attach.
  EXPECT_EQ(devices_->controllers(), 0u);
}

TEST_F(Controller, MalformedMappingLinesAreSkippedOneByOne) {
  const auto file = data_ / "gamecontrollerdb.txt";
  {
    std::ofstream out(file);
    out << "# a comment\n"
        << "03000000ffff0000ffff000000000000,Test Pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,\r\n"
        << "not a mapping at all\n"
        << "03000000eeee0000eeee000000000000,Windows Pad,a:b0,platform:Windows,\n"
        << "03000000dddd0000dddd000000000000\n"
        << "\n";
  }
  EXPECT_EQ(engine::DeviceInput::addMappings(file), 1);
  EXPECT_EQ(engine::DeviceInput::addMappings(file.parent_path() / "missing.txt"), 0);
  std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace test
