#include "engine/render/input/DeviceInput.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace engine {

DeviceInput::~DeviceInput() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void DeviceInput::addMappings(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
  if (added < 0) log::warn("controller mappings ", file.string(), " not read: ", SDL_GetError());
  else log::info(added, " controller mappings from ", file.string());
}

bool DeviceInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        Input::queueBackKey();
      return true;
    case SDL_KEYUP:
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        log::info("controller: ", SDL_GameControllerName(c));
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) Input::queueBackKey();
      return true;
    default:
      return false;
  }
}

}  // namespace engine
