#pragma once
// A background filling its widget's rect: a colour, over a sprite when it has one.
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Panel : public Component {
  SR_COMPONENT(Panel)
 public:
  vec4 color{0.f, 0.f, 0.f, 0.6f};  // tints the sprite, or fills alone
  std::shared_ptr<Sprite> sprite;

  static void reflect(TypeBuilder<Panel>& t) { SR_FIELD(t, color); SR_FIELD(t, sprite); }
};

}  // namespace engine
