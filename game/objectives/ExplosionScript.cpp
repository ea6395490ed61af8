#include "game/objectives/ExplosionScript.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/objectives/TriggerVolume.h"

namespace game {

void ExplosionScript::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) show(true);
}

// Any one collider of the truck leaving hides the image, whatever else still holds the truck.
void ExplosionScript::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) show(false);
}

void ExplosionScript::show(bool on) {
  if (exploImg) return exploImg->setActive(on);
  if (!told_) engine::log::error("ExplosionScript on '", engine::context().runtime().pathOf(gameObject()), "' has no exploImg to show");
  told_ = true;
}

void ExplosionScript::validate(const ExplosionScript& zone, engine::Problems& problems) {
  expectTriggerVolume(zone.gameObject(), "ExplosionScript", problems);
}

void ExplosionScript::reflect(engine::TypeBuilder<ExplosionScript>& t) { SR_FIELD(t, exploImg, engine::required("the warning image")); }

}  // namespace game
