#pragma once
// The sun: a directional light along its object's forward, casting shadows, plus the ambient
// light that fills what the sun does not reach. The first enabled one on an active object lights.
#include "engine/core/Reflection.h"

namespace engine {

class Light : public Component {
  SR_COMPONENT(Light)
 public:
  vec3 color{1.f, 0.96f, 0.88f};
  float intensity = 1.f;
  vec3 ambientColor{0.42f, 0.46f, 0.52f};
  bool shadows = true;
  float shadowDistance = 60.f;  // metres around the camera's view that cast and catch shadows

  static Light* main();
  void OnEnable() override;
  void OnDisable() override;
  vec3 direction() const { return gameObject().forward(); }  // the way the light travels

  static void reflect(TypeBuilder<Light>& t);
};

}  // namespace engine
