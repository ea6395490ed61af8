#pragma once
// What the hazards stand on: a trigger collider on their own object, whose events they hear.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace game {

inline void expectTriggerVolume(const engine::SceneObject& o, const char* type, engine::Problems& problems) {
  for (const auto* c : o.getComponents<engine::Collider>())
    if (c->isTrigger) return;
  problems.add(o, std::string(type) + " needs a trigger collider on its object");
}

}  // namespace game
