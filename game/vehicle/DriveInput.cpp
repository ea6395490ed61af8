#include "game/vehicle/DriveInput.h"

#include <SDL.h>

#include <algorithm>

namespace game {
namespace {

DriveInput heldInput, screenInput;

DriveInput keyboard() {
  DriveInput in;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return in;  // headless: no keyboard
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  const auto down = [&](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; };
  if (down(SDL_SCANCODE_UP, SDL_SCANCODE_W)) in.throttle = 1;
  if (down(SDL_SCANCODE_DOWN, SDL_SCANCODE_S)) in.brake = 1;
  if (down(SDL_SCANCODE_LEFT, SDL_SCANCODE_A)) in.steer -= 1;
  if (down(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) in.steer += 1;
  in.handbrake = keys[SDL_SCANCODE_SPACE] != 0;
  return in;
}

DriveInput gamepad() {
  DriveInput in;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return in;
  static SDL_GameController* pad = nullptr;
  if (pad && !SDL_GameControllerGetAttached(pad)) {
    SDL_GameControllerClose(pad);
    pad = nullptr;
  }
  for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
  if (!pad) return in;
  const auto axis = [&](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a) / 32767.f; };
  const float stick = axis(SDL_CONTROLLER_AXIS_LEFTX);
  in.steer = std::abs(stick) > 0.12f ? stick : 0.f;  // a dead zone: sticks rest a little off centre
  in.throttle = std::max(0.f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  in.brake = std::max(0.f, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  in.handbrake = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
  return in;
}

}  // namespace

DriveInput& PlayerInput::held() { return heldInput; }
DriveInput& PlayerInput::onScreen() { return screenInput; }

DriveInput PlayerInput::read() {
  DriveInput out;
  for (const DriveInput& in : {heldInput, screenInput, keyboard(), gamepad()}) {
    out.throttle = std::max(out.throttle, std::clamp(in.throttle, 0.f, 1.f));
    out.brake = std::max(out.brake, std::clamp(in.brake, 0.f, 1.f));
    out.steer += in.steer;
    out.handbrake = out.handbrake || in.handbrake;
  }
  out.steer = std::clamp(out.steer, -1.f, 1.f);
  return out;
}

void PlayerInput::clear() { heldInput = screenInput = DriveInput{}; }

}  // namespace game
