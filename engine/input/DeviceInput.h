#pragma once
// The keyboard and SDL game controllers as far as the runtime needs them: Escape, the AC Back
// key and a controller's B and back buttons are the back key; keys and buttons go to the input
// by name for the menus' focus and the buttons' shortcuts, and are held by name until they go up
// (the truck's driving keys). Controllers are opened here, as they are plugged in, and nowhere else.
#include <SDL.h>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class DeviceInput {
 public:
  DeviceInput() = default;
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  // Adds the controller mappings of a gamecontrollerdb.txt when the file is there, line by
  // line: malformed lines are skipped with one warning for the file. Returns the lines added.
  static int addMappings(const std::filesystem::path& file);
  std::size_t controllers() const { return controllers_.size(); }
  // Plays the rumble the game asked for on every controller that has a motor; once a frame.
  void playRumble();
  // One SDL event; true when it was a key or a controller's.
  bool handle(const SDL_Event& event);
  // The input's name of a key going down ("up", "enter", "l"); empty for one the game ignores.
  static std::string keyName(const SDL_KeyboardEvent& key);

 private:
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine
