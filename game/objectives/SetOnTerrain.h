#pragma once
// Sets its object down on its level's terrain when it is first switched on, before the level's
// navmesh is baked: a camp entrance or a route beside the road stands on the hillside wherever
// the ground rises. Without a terrain in its level it stays where the scene put it. (The
// physics StandOnGround finds the ground by a ray, at start: too late for the navmesh.)
#include "engine/core/Reflection.h"

namespace game {

class SetOnTerrain : public engine::Component {
  SR_COMPONENT(SetOnTerrain)
 public:
  float offset = 0.f;  // metres above the ground

  void OnEnable() override;

  static void reflect(engine::TypeBuilder<SetOnTerrain>& t) { SR_FIELD(t, offset); }

 private:
  bool placed_ = false;
};

}  // namespace game
