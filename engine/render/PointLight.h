#pragma once
// A light that shines out from its object's position, fading to nothing at `range`: a blast's
// flash, a fire's glow. With `fade` above 0 it dies away over that many seconds of game time
// after it is switched on, then switches itself off. The renderer lights the scene with the
// brightest one on an active object, per vertex, like the sun.
#include "engine/core/Reflection.h"

namespace engine {

class PointLight : public Component {
  SR_COMPONENT(PointLight)
 public:
  vec3 color{1.f, 0.8f, 0.5f};
  float intensity = 1.f;
  float range = 10.f;  // metres
  float fade = 0.f;    // seconds; 0 shines steadily

  // The light it gives now, after its fade.
  float brightness() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void reflect(TypeBuilder<PointLight>& t);

 private:
  float age_ = 0;
};

}  // namespace engine
