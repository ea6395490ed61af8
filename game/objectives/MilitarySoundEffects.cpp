#include "game/objectives/MilitarySoundEffects.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/objectives/TriggerVolume.h"

namespace game {

void MilitarySoundEffects::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (audiosoce) return audiosoce->setEnabled(true);
  if (!told_) engine::log::error("MilitarySoundEffects on '", engine::context().runtime().pathOf(gameObject()), "' has no audiosoce to switch on");
  told_ = true;
}

void MilitarySoundEffects::validate(const MilitarySoundEffects& zone, engine::Problems& problems) {
  expectTriggerVolume(zone.gameObject(), "MilitarySoundEffects", problems);
  if (!zone.audiosoce) return;
  if (!zone.audiosoce->clip()) problems.add(zone.gameObject(), "MilitarySoundEffects.audiosoce has no clip");
  if (!zone.audiosoce->playOnEnable()) problems.add(zone.gameObject(), "MilitarySoundEffects.audiosoce does not play once enabled");
}

void MilitarySoundEffects::reflect(engine::TypeBuilder<MilitarySoundEffects>& t) {
  SR_FIELD(t, audiosoce, engine::required);
}

}  // namespace game
