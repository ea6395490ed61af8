#pragma once
// Sets its object down on the ground (the colliders tagged "Terrain") below or above where the
// scene put it, once, as the scene starts: pieces placed by a road's points alone stand on the
// hills beside it.
#include "engine/core/Reflection.h"

namespace engine {

class StandOnGround : public Component {
  SR_COMPONENT(StandOnGround)
 public:
  void Start() override;

  static void reflect(TypeBuilder<StandOnGround>& t);
};

}  // namespace engine
