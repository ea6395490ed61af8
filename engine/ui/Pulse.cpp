/*
 * Scales the image's RGB by a cosine beat, starting from rest at each enable.
 */
#include "engine/ui/Pulse.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

void Pulse::OnEnable() {
  if (const Image* image = gameObject().getComponent<Image>()) colour_ = image->color;
  phase_ = 0.f;
}

void Pulse::OnDisable() {
  if (Image* image = gameObject().getComponent<Image>()) image->color = colour_;
}

void Pulse::Update() {
  Image* image = gameObject().getComponent<Image>();
  if (!image || period <= 0.f) return;
  phase_ = std::fmod(phase_ + Time::unscaledDeltaTime() / period, 1.f);
  const float beat = 0.5f - 0.5f * std::cos(phase_ * 6.2831853f);  // 0 at rest, 1 at the peak
  // With low 0.55, phase 0.25 gives beat 0.5 and share 0.775.
  const float share = low + (1.f - low) * beat;
  // Worked from the saved colour, so the dimming never compounds; alpha is kept.
  image->color = vec4(vec3(colour_) * share, colour_.a);
}

}  // namespace engine
