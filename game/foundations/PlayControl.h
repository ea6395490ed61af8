#pragma once
// What the truck's dashboard needs of the play controller (the level's GameManager on the
// "Game_Manager" object), and nothing more.
#include "engine/core/Component.h"

namespace game {

class PlayControl : public engine::Component {
 public:
  // A dashboard button went down: the play runs from now, with the sound settings applied.
  virtual void dashboardPressed() = 0;
};

}  // namespace game
