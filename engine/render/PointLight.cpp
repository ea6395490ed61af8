#include "engine/render/PointLight.h"

#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

float PointLight::brightness() const {
  if (fade <= 0.f) return intensity;
  // Squared below: halfway through the fade, 0.5 leaves a quarter of the intensity.
  const float left = 1.f - age_ / fade;
  return left > 0.f ? intensity * left * left : 0.f;
}

void PointLight::OnEnable() {
  age_ = 0;
  RenderRegistry::pointLights().add(*this);
}

void PointLight::OnDisable() { RenderRegistry::pointLights().remove(*this); }

void PointLight::Update() {
  if (fade <= 0.f) return;
  age_ += Time::deltaTime();
  if (age_ >= fade) setEnabled(false);
}

void PointLight::reflect(TypeBuilder<PointLight>& t) {
  SR_FIELD(t, color); SR_FIELD(t, intensity);
  SR_FIELD(t, range); SR_FIELD(t, fade);
}

}  // namespace engine
