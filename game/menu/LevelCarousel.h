#pragma once
// What the game adds to the level carousel on the same object: the move toward the slide after
// the highest open level button.
#include "engine/core/Reflection.h"

namespace game {

class LevelCarousel : public engine::Component {
  SR_COMPONENT(LevelCarousel)
 public:
  // Targets slide u + 1, (u + 1) × the carousel's step, for u = "noOfunlocklevels" in 0..12;
  // any other u keeps the target.
  void MovetoUnlock();

  static void validate(const LevelCarousel& carousel, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<LevelCarousel>& t) { t.method("MovetoUnlock", &LevelCarousel::MovetoUnlock); }
};

}  // namespace game
