#pragma once
// A place's own sky: while its object is on, the drawing camera paints this sky and fades the
// distance into its horizon (a dusk level's orange, a savanna's pale haze).
#include "engine/core/Reflection.h"

namespace engine {

class Sky : public Component {
  SR_COMPONENT(Sky)
 public:
  vec3 horizonColor{0.78f, 0.86f, 0.92f};
  vec3 zenithColor{0.36f, 0.58f, 0.86f};

  void OnEnable() override;

  static void reflect(TypeBuilder<Sky>& t) {
    t.field("horizonColor", &Sky::horizonColor).field("zenithColor", &Sky::zenithColor);
  }
};

}  // namespace engine
