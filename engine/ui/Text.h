#pragma once
// A text label drawn in its widget's rect.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/NamedEnum.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array names{"left", "center", "right"};
};
template <>
struct Codec<TextAlignment> : NamedEnumCodec<TextAlignment> {};

class Text : public Component {
  SR_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 24.f;  // reference pixels
  vec4 color{1.f};
  TextAlignment alignment = TextAlignment::Left;  // across the rect; lines are centred down it

  static void reflect(TypeBuilder<Text>& t) {
    SR_FIELD(t, text); SR_FIELD(t, fontSize); SR_FIELD(t, color);
    SR_FIELD(t, alignment);
  }
};

}  // namespace engine
