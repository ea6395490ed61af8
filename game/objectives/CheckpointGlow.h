#pragma once
// A checkpoint marker's soft pulse: the brightness of its own renderer's glowing material
// breathes between two levels, so the beam catches the eye from far down the road.
#include "engine/core/Reflection.h"

namespace game {

class CheckpointGlow : public engine::Component {
  SR_COMPONENT(CheckpointGlow)
 public:
  float period = 1.6f;  // seconds of one breath
  float low = 0.45f;    // the material's alpha at the dimmest
  float high = 0.9f;    // and at the brightest

  void Update() override;

  static void reflect(engine::TypeBuilder<CheckpointGlow>& t) {
    SR_FIELD(t, period); SR_FIELD(t, low); SR_FIELD(t, high);
  }
};

}  // namespace game
