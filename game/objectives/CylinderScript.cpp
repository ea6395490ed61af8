#include "game/objectives/CylinderScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/objectives/ScriptOnCylinder.h"

namespace game {

void CylinderScript::Start() { i = 0; }

void CylinderScript::Update() {
  if (!isTrigger) return;
  isTrigger = false;
  const int n = int(points.size());
  // A marker missing from the list would be switched blindly: the list stands still instead.
  const bool intact = i >= 0 && i < n && points[std::size_t(i)] && (i + 1 >= n || points[std::size_t(i + 1)]);
  if (!intact) {
    if (!complained_) engine::log::error("CylinderScript '", gameObject().name(), "': marker ", i, " or the next one is missing; the checkpoints stand still");
    complained_ = true;
    return;
  }
  if (auto* sound = gameObject().getComponent<engine::AudioSource>()) sound->Play();
  if (i < n - 1) {
    points[std::size_t(i)]->setActive(false);
    ++i;
    points[std::size_t(i)]->setActive(true);
  }
}

void CylinderScript::validate(const CylinderScript& list, engine::Problems& problems) {
  const engine::SceneObject& o = list.gameObject();
  if (list.points.empty()) problems.add(o, "CylinderScript has no markers");
  if (!o.getComponent<engine::AudioSource>()) problems.add(o, "CylinderScript has no AudioSource for the checkpoint sound");
  for (std::size_t k = 0; k < list.points.size(); ++k) {
    const engine::SceneObject* marker = list.points[k].get();
    const std::string which = "CylinderScript marker " + std::to_string(k);
    if (!marker) {
      problems.add(o, which + " is missing (a hole in the list)");
      continue;
    }
    if (marker->activeSelf() != (k == 0))
      problems.add(o, which + (k == 0 ? " (the first) is not shown at start" : " is shown at start; only the first may be"));
    if (!marker->getComponent<ScriptOnCylinder>()) problems.add(*marker, "checkpoint marker has no ScriptOnCylinder");
    const auto* volume = marker->getComponent<engine::Collider>();
    if (!volume || !volume->isTrigger) problems.add(*marker, "checkpoint marker has no trigger volume");
  }
}

void CylinderScript::reflect(engine::TypeBuilder<CylinderScript>& t) {
  SR_FIELD(t, points); SR_FIELD(t, i); SR_FIELD(t, isTrigger);
}

}  // namespace game
