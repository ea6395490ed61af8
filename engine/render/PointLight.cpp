#include "engine/render/PointLight.h"

#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

float PointLight::brightness() const {
  if (fade <= 0.f) return intensity;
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
  t.field("color", &PointLight::color).field("intensity", &PointLight::intensity);
  t.field("range", &PointLight::range).field("fade", &PointLight::fade);
}

}  // namespace engine
