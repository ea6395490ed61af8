#include "game/menu/LevelCarousel.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Carousel.h"
#include "game/foundations/SaveState.h"

namespace game {

void LevelCarousel::MovetoUnlock() {
  auto* carousel = gameObject().getComponent<engine::Carousel>();
  if (!carousel) {
    engine::log::error("LevelCarousel on '", engine::context().runtime().pathOf(gameObject()), "' has no Carousel");
    return;
  }
  carousel->moving = true;
  const int u = save::noOfUnlockLevels();
  // Slide u + 1 is the last open level's (slide 0 is level 1's, which is always open), whatever the
  // number of slides; with eleven slides this is (u + 1) × 0.1.
  if (u >= 0 && u <= 12) carousel->target = float(u + 1) * carousel->step();
}

void LevelCarousel::validate(const LevelCarousel& carousel, engine::Problems& problems) {
  if (!carousel.gameObject().getComponent<engine::Carousel>())
    problems.add(carousel.gameObject(), "LevelCarousel needs a Carousel on the same object");
}

}  // namespace game
