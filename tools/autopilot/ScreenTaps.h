#pragma once
// Taps on the game's on-screen buttons, made by the autopilot or a replay as a finger makes
// them (a recorder hears them as it hears a player's, through the button).
#include <string>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace tools::taps {

// The button under `root` (itself or a descendant, active or not) bound to `method` with
// `argument`; null when there is none.
engine::Button* find(engine::SceneObject* root, const std::string& method, int argument);
// Presses the button as a tap does; false when it is not shown or not pressable.
bool tap(engine::Button& button);
bool tap(const std::string& path);  // by object path; false when there is no such button

}  // namespace tools::taps
