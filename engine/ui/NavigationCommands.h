#pragma once
// The driver's requests for the keyboard-free menus: "pad", a controller's button going down
// ({"button":"a"}) and where an axis stands ({"axis":"leftx","value":0.8}), by SDL's names, as a
// plugged-in controller sends them (B and Back are the back key, as on a real one); and
// "focus", the path of the focused button ("path", null when none) and whether its ring shows.
namespace engine {

void registerNavigationCommands();

}  // namespace engine
