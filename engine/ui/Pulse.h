#pragma once
// Draws the eye to a widget: its image's colour swells and fades, a full beat every `period`
// seconds of real time (it pulses on a paused screen too), between `low` and its own colour.
#include "engine/core/Reflection.h"

namespace engine {

class Pulse : public Component {
  SR_COMPONENT(Pulse)
 public:
  float period = 1.2f;
  float low = 0.55f;  // the share of its colour at the beat's lowest

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void reflect(TypeBuilder<Pulse>& t) { SR_FIELD(t, period); SR_FIELD(t, low); }

 private:
  vec4 colour_{1.f};  // the image's own colour, put back when the pulse stops
  float phase_ = 0.f;
};

}  // namespace engine
