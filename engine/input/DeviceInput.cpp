#include "engine/input/DeviceInput.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Rumble.h"

namespace engine {
namespace {

// A key's name while it is held, by its place on the keyboard (WASD on any layout): letters,
// digits, the arrows and the space bar; empty for the rest.
std::string heldKeyName(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return std::string(1, char('a' + (code - SDL_SCANCODE_A)));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return std::string(1, char('1' + (code - SDL_SCANCODE_1)));
  switch (code) {
    case SDL_SCANCODE_0: return "0";
    case SDL_SCANCODE_UP: return "up";
    case SDL_SCANCODE_DOWN: return "down";
    case SDL_SCANCODE_LEFT: return "left";
    case SDL_SCANCODE_RIGHT: return "right";
    case SDL_SCANCODE_SPACE: return "space";
    default: return {};
  }
}

}  // namespace

DeviceInput::~DeviceInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

int DeviceInput::addMappings(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return 0;
  std::ifstream in(file);
  int added = 0, malformed = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Another system's line is no fault: SDL's own reading of the file skips those too.
    const auto platform = line.find("platform:");
    if (platform != std::string::npos && line.compare(platform + 9, 5, "Linux") != 0) continue;
    if (SDL_GameControllerAddMapping(line.c_str()) >= 0) ++added;
    else ++malformed;
  }
  if (malformed) log::warn(file.string(), ": ", malformed, " malformed controller mapping lines skipped");
  if (added) log::info(added, " controller mappings from ", file.string());
  return added;
}

void DeviceInput::playRumble() {
  float strength = 0.f, seconds = 0.f;
  if (!Rumble::take(strength, seconds)) return;
  const auto motor = Uint16(strength * 65535.f);
  for (auto& [id, c] : controllers_) SDL_GameControllerRumble(c, motor, motor, Uint32(seconds * 1000.f));  // -1: no motor
}

std::string DeviceInput::keyName(const SDL_KeyboardEvent& key) {
  const SDL_Keycode k = key.keysym.sym;
  // Held arrows and Tab repeat, so a held key walks a menu; every other key counts once.
  switch (k) {
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_TAB: return (key.keysym.mod & KMOD_SHIFT) ? "backtab" : "tab";
    default: break;
  }
  if (key.repeat) return {};
  if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return (key.keysym.mod & KMOD_ALT) ? "" : "enter";  // Alt+Enter: the window's
  if (k == SDLK_ESCAPE) return "escape";
  if (k == SDLK_F11) return "f11";
  if (k == SDLK_SPACE) return "space";
  if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return std::string(1, char(k));
  return {};
}

bool DeviceInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        Input::queueBackKey();
      if (const std::string name = keyName(e.key); !name.empty()) Input::queueKey(name);
      if (const std::string held = heldKeyName(e.key.keysym.scancode); !held.empty()) Input::setKeyHeld(held, true);
      return true;
    case SDL_KEYUP:
      if (const std::string held = heldKeyName(e.key.keysym.scancode); !held.empty()) Input::setKeyHeld(held, false);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(c);
        if (SDL_JoystickNumButtons(joystick) <= 0 && SDL_JoystickNumAxes(joystick) <= 0) {
          log::info("controller ", SDL_GameControllerName(c), " has no buttons or axes: ignored");
          SDL_GameControllerClose(c);
          return true;
        }
        controllers_[SDL_JoystickInstanceID(joystick)] = c;
        log::info("controller: ", SDL_GameControllerName(c));
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        if (controllers_.empty()) Input::releasePad();
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK || e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
        Input::queueBackKey();
      if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button))) {
        Input::queueKey(std::string("pad.") + name);
        Input::setKeyHeld(std::string("pad.") + name, true);
      }
      return true;
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button)))
        Input::setKeyHeld(std::string("pad.") + name, false);
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::releaseKeys();  // their key-ups go elsewhere
      return false;
    case SDL_CONTROLLERAXISMOTION:
      if (const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis)))
        Input::setPadAxis(name, float(e.caxis.value) / 32767.f);
      return true;
    default:
      return false;
  }
}

}  // namespace engine
