#pragma once
// Spins a tyre about its own right axis by a fixed angle each physics step, so its rate follows
// the step rate, not the clock.
#include "engine/core/Reflection.h"

namespace game {

class TyreRotation : public engine::Component {
  SR_COMPONENT(TyreRotation)
 public:
  static constexpr float kDegreesPerStep = 7.f;

  void FixedUpdate() override;

  static void reflect(engine::TypeBuilder<TyreRotation>&) {}
};

}  // namespace game
