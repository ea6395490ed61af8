#pragma once
// On each checkpoint marker: the truck entering the marker's trigger volume tells the nearest
// CylinderScript on the marker or up its parents.
#include "engine/core/Reflection.h"

namespace game {

class ScriptOnCylinder : public engine::Component {
  SR_COMPONENT(ScriptOnCylinder)
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::TypeBuilder<ScriptOnCylinder>&) {}
};

}  // namespace game
