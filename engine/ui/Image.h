#pragma once
// A sprite drawn in its widget's rect, of which a fill amount shows a part (a progress bar, a
// radial gauge). Switched off (`enabled` false), it is not drawn.
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Radial };
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names{"none", "horizontal", "radial"};
};
template <>
struct Codec<FillMethod> : NamedEnumCodec<FillMethod> {};

class Image : public Component {
  SR_COMPONENT(Image)
 public:
  std::shared_ptr<Sprite> sprite;  // none: a plain rect of `color`
  vec4 color{1.f};
  FillMethod fillMethod = FillMethod::None;  // horizontal: from the left; radial: clockwise from the top

  // Kept within 0..1: a larger value is stored as 1, a smaller (or not a number) as 0.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  static void reflect(TypeBuilder<Image>& t);

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
