#pragma once
// On an explosion: when it goes off within `radius` metres of the drawing camera, the follow
// camera shakes, harder the closer, for `seconds`.
#include "engine/core/Reflection.h"

namespace game {

class BlastShake : public engine::Component {
  SR_COMPONENT(BlastShake)
 public:
  float radius = 40;       // metres: farther off, a blast is seen, not felt
  float strength = 0.35f;  // metres the view jolts at the blast itself
  float seconds = 0.6f;

  void Start() override;

  static void reflect(engine::TypeBuilder<BlastShake>& t) {
    SR_FIELD(t, radius); SR_FIELD(t, strength); SR_FIELD(t, seconds);
  }
};

}  // namespace game
