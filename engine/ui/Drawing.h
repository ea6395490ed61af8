#pragma once
// Flat shapes drawn in its widget's rect, turned about the rect's centre: polygons and lines
// whose points run from (0, 0) at the rect's top left to (1, 1) at its bottom right. Game code
// sets the shapes (a turning arrow, a map's marks); scenes set only the turn and the tint.
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class Drawing : public Component {
  SR_COMPONENT(Drawing)
 public:
  struct Shape {
    std::vector<vec2> points;
    vec4 color{1.f};
    float lineWidth = 0.f;  // reference pixels; 0: a filled convex polygon
  };
  std::vector<Shape> shapes;
  float rotation = 0.f;  // degrees, clockwise on the screen
  vec4 tint{1.f};        // multiplies every shape's colour

  // A point of the unit square where it shows on the screen, turned, in reference pixels.
  vec2 toScreen(vec2 unit) const;

  static void reflect(TypeBuilder<Drawing>& t) { SR_FIELD(t, rotation); SR_FIELD(t, tint); }
};

}  // namespace engine
