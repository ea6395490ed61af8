#pragma once
// On each checkpoint marker: the truck entering the marker's trigger volume tells the nearest
// CylinderScript on the marker or up its parents. The truck is one entry however many of its
// colliders cross into the volume, one after another, while the rest of it is already inside.
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class ScriptOnCylinder : public engine::Component {
  SR_COMPONENT(ScriptOnCylinder)
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override { inside_.clear(); }  // switched off, everything has left it

  static void reflect(engine::TypeBuilder<ScriptOnCylinder>&) {}

 private:
  // The "Player" colliders inside, by the body they belong to.
  std::vector<std::pair<engine::Handle<engine::SceneObject>, engine::Handle<engine::Collider>>> inside_;
};

}  // namespace game
