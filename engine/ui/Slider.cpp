#include "engine/ui/Slider.h"

namespace engine {

void Slider::setValue(float value) { value_ = value >= 0.f ? clamp01(value) : 0.f; }

void Slider::reflect(TypeBuilder<Slider>& t) {
  t.property("value", &Slider::value, &Slider::setValue);
  SR_FIELD(t, backgroundColor); SR_FIELD(t, fillColor);
}

}  // namespace engine
