#include "game/objectives/ScriptOnCylinder.h"

#include "engine/physics/Collider.h"
#include "game/objectives/CylinderScript.h"

namespace game {

void ScriptOnCylinder::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (auto* list = gameObject().getComponentInParent<CylinderScript>()) list->isTrigger = true;
}

}  // namespace game
