/*
 * Keeps a list of the tagged colliders inside the volume, paired with their bodies, and raises
 * isTrigger on the CylinderScript when a body's first collider arrives. Each exit takes out one
 * collider, so a body can arrive again once its last collider has left or the component is
 * disabled.
 */
#include "game/objectives/ScriptOnCylinder.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/objectives/CylinderScript.h"

namespace game {
namespace {

// The object that moves as one with the collider: its rigid body's, or its own.
engine::Handle<engine::SceneObject> bodyOf(engine::Collider& collider) {
  auto* body = collider.gameObject().getComponentInParent<engine::Rigidbody>();
  return engine::Handle<engine::SceneObject>(body ? &body->gameObject() : &collider.gameObject());
}

}  // namespace

void ScriptOnCylinder::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  const auto body = bodyOf(other);
  // Dead entries go first: one left behind by a destroyed collider would make its body's next
  // entry look like no arrival.
  std::erase_if(inside_, [](const auto& entry) { return !entry.first || !entry.second; });
  // Must be worked out before the new entry is added, or the body would find itself in the list
  // and never arrive.
  const bool arriving = std::none_of(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first == body; });
  inside_.emplace_back(body, engine::Handle<engine::Collider>(&other));
  if (!arriving) return;
  if (auto* list = gameObject().getComponentInParent<CylinderScript>()) list->isTrigger = true;
}

void ScriptOnCylinder::OnTriggerExit(engine::Collider& other) {
  const engine::Handle<engine::Collider> leaving(&other);
  std::erase_if(inside_, [&](const auto& entry) { return entry.second == leaving || !entry.second; });
}

}  // namespace game
