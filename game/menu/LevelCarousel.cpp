#include "game/menu/LevelCarousel.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Carousel.h"
#include "game/foundations/SaveState.h"

namespace game {

void LevelCarousel::MovetoUnlock() {
  auto* carousel = gameObject().getComponent<engine::Carousel>();
  if (!carousel) {
    engine::log::error("LevelCarousel on '", engine::Runtime::current().pathOf(gameObject()), "' has no Carousel");
    return;
  }
  carousel->moving = true;
  const int u = save::noOfUnlockLevels();
  if (u >= 0 && u <= 12) carousel->target = float(u + 1) * 0.1f;
}

void LevelCarousel::validate(const LevelCarousel& carousel, engine::Problems& problems) {
  if (!carousel.gameObject().getComponent<engine::Carousel>())
    problems.add(carousel.gameObject(), "LevelCarousel needs a Carousel on the same object");
}

}  // namespace game
