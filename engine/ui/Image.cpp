#include "engine/ui/Image.h"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = amount >= 0.f ? clamp01(amount) : 0.f; }

void Image::reflect(TypeBuilder<Image>& t) {
  SR_FIELD(t, sprite); t.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
  SR_FIELD(t, color); SR_FIELD(t, fillMethod);
}

}  // namespace engine
