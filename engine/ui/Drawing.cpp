#include "engine/ui/Drawing.h"

#include <cmath>

#include "engine/ui/Widget.h"

namespace engine {

vec2 Drawing::toScreen(vec2 unit) const {
  const Rect rect = Widget::rectOf(&gameObject());
  const vec2 offset = (unit - vec2(0.5f)) * rect.size;
  const float a = glm::radians(rotation), c = std::cos(a), s = std::sin(a);
  // +y runs down the screen, so this turn is clockwise as seen.
  return rect.center() + vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
}

}  // namespace engine
