#pragma once
// A rectangle on the screen in reference pixels: origin at the top left, +x right, +y down.
#include "engine/core/Math.h"

namespace engine {

struct Rect {
  vec2 min{0.f};
  vec2 size{0.f};

  vec2 max() const { return min + size; }
  vec2 center() const { return min + size * 0.5f; }
  // Half-open, so neighbouring rects never both hold a point on their shared edge.
  bool contains(vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
