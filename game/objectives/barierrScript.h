#pragma once
// A barrier gate: anything entering its volume sets the animator's "Enter" (the arm lifts),
// anything leaving sets "Exit"; three seconds after each leave both are cleared again.
#include "engine/core/Reflection.h"
#include "engine/ui/Animator.h"

namespace game {

class barierrScript : public engine::Component {
  SR_COMPONENT(barierrScript)
 public:
  engine::Handle<engine::Animator> anim;

  static constexpr float kClearDelay = 3.f;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void ll();

  static void validate(const barierrScript& gate, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<barierrScript>& t);

 private:
  bool ready();  // an animator with both parameters; a missing one is told once
  bool told_ = false;
};

}  // namespace game
