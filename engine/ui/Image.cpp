/*
 * Registers the fill amount through its setter rather than as a plain field, so reflected writes
 * are clamped too.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = amount >= 0.f ? clamp01(amount) : 0.f; }

void Image::reflect(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite).property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
  t.field("color", &Image::color).field("fillMethod", &Image::fillMethod);
}

}  // namespace engine
