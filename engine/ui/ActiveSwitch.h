#pragma once
// Lets a button switch an object on or off without game code: bind the button to this
// object's `SetActive` with argument 1 (on) or 0 (off), as a share panel's opening button is.
#include "engine/core/Reflection.h"

namespace engine {

class ActiveSwitch : public Component {
  SR_COMPONENT(ActiveSwitch)
 public:
  void SetActive(int on) { gameObject().setActive(on != 0); }

  static void reflect(TypeBuilder<ActiveSwitch>& t) { t.method("SetActive", &ActiveSwitch::SetActive); }
};

}  // namespace engine
