#pragma once
// Keys and controller buttons of a button of its own: any of `keys` going down presses the
// Button on the same object, as a tap on it would, while a tap could reach it (shown, pressable,
// not covered). Names as engine::Input knows them ("l", "pad.leftshoulder"). A button with a
// shortcut is left out of the focus order unless `inFocusOrder`: its key reaches it, and arrows
// and A stay free for the panel's others (in the level they drive the truck).
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class Shortcut : public Component {
  SR_COMPONENT(Shortcut)
 public:
  std::vector<std::string> keys;
  bool inFocusOrder = false;

  // Presses every button whose key went down this frame; returns how many were pressed.
  static int pressDown();

  void OnEnable() override;
  void OnDisable() override;

  static void validate(const Shortcut& shortcut, Problems& problems);
  static void reflect(TypeBuilder<Shortcut>& t) {
    SR_FIELD(t, keys); SR_FIELD(t, inFocusOrder);
  }
};

}  // namespace engine
