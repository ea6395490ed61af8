#pragma once
// A control drawn as a flat, vertex-coloured shape filling its widget's rect instead of a picture,
// cheap to draw through the whole play: a rounded plate, the steering wheel (turned with its
// object) or a pedal. A Button on the same object gives it its pressed and disabled looks.
#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnum.h"

namespace engine {

enum class FigureKind { Plate, SteeringWheel, Pedal };
template <>
struct EnumNames<FigureKind> {
  static constexpr std::array names{"plate", "steeringWheel", "pedal"};
};
template <>
struct Codec<FigureKind> : NamedEnumCodec<FigureKind> {};

class Figure : public Component {
  SR_COMPONENT(Figure)
 public:
  FigureKind kind = FigureKind::Plate;
  vec4 color{0.11f, 0.12f, 0.09f, 1.f};   // the body
  vec4 detail{0.64f, 0.59f, 0.42f, 1.f};  // the wheel's hub and top mark, the pedal's ribs

  static void reflect(TypeBuilder<Figure>& t) {
    SR_FIELD(t, kind); SR_FIELD(t, color); SR_FIELD(t, detail);
  }
};

}  // namespace engine
