#pragma once
// Lets a button switch an object on or off without game code: bind the button to this
// object's `SetActive` with argument 1 (on) or 0 (off), as a share panel's opening button is.
// With `swapWith` set the two trade places, so a panel opened this way hides the one it covers
// and closing it shows that one again: one panel at a time.
#include "engine/core/Reflection.h"

namespace engine {

class ActiveSwitch : public Component {
  SR_COMPONENT(ActiveSwitch)
 public:
  Handle<SceneObject> swapWith;

  void SetActive(int on) {
    if (swapWith) swapWith->setActive(on == 0);
    gameObject().setActive(on != 0);
  }

  static void reflect(TypeBuilder<ActiveSwitch>& t) {
    SR_FIELD(t, swapWith); t.method("SetActive", &ActiveSwitch::SetActive);
  }
};

}  // namespace engine
