#pragma once
// A bar filled from the left by its value (the loading progress).
#include "engine/core/Reflection.h"

namespace engine {

class Slider : public Component {
  SR_COMPONENT(Slider)
 public:
  vec4 backgroundColor{0.2f, 0.2f, 0.2f, 1.f};
  vec4 fillColor{0.3f, 0.8f, 0.3f, 1.f};

  // Kept within 0..1, as the image's fill amount is.
  float value() const { return value_; }
  void setValue(float value);

  static void reflect(TypeBuilder<Slider>& t);

 private:
  float value_ = 0.f;
};

}  // namespace engine
