#pragma once
// Turns its object steadily about its own up axis: a circling view.
#include "engine/core/Reflection.h"

namespace game {

class RotationCamera : public engine::Component {
  SR_COMPONENT(RotationCamera)
 public:
  float speed = 0.f;  // degrees per second of scaled game time; negative turns the other way

  void Update() override;

  static void reflect(engine::TypeBuilder<RotationCamera>& t) { SR_FIELD(t, speed); }
};

}  // namespace game
