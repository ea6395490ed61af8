#include "game/objectives/MissileFireScirpt.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/objectives/TriggerVolume.h"

namespace game {

void MissileFireScirpt::Awake() { audiosorce = gameObject().getComponent<engine::AudioSource>(); }

bool MissileFireScirpt::ready() {
  const char* missing = !audiosorce                ? "its audio source"
                        : !audiosorce->clip()       ? "the warning clip on its audio source"
                        : !fire                     ? "fire (the launch clip)"
                        : !missile && !fireMissile  ? "its missile"
                                                    : nullptr;
  if (missing && !told_)
    engine::log::error("MissileFireScirpt on '", engine::context().runtime().pathOf(gameObject()), "' lacks ", missing,
                       "; it does not fire");
  told_ = told_ || missing;
  return !missing;
}

void MissileFireScirpt::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player") || !ready()) return;
  audiosorce->setEnabled(true);  // plays its warning clip
  invoke("ll", audiosorce->clip()->length());
}

void MissileFireScirpt::ll() {
  if (!audiosorce || !fire) return;  // called by name on a launcher without its pieces
  audiosorce->setClip(fire);
  audiosorce->Play();
  audiosorce->setLoop(false);
  fireMissile = true;
}

void MissileFireScirpt::Update() {
  if (!fireMissile) return;
  if (audiosorce && audiosorce->isPlaying()) {
    if (missile) missile->setPosition(missile->position() + missile->forward() * (kMissileSpeed * engine::Time::deltaTime()));
    return;
  }
  fireMissile = false;
  if (missile) engine::context().runtime().destroy(*missile);
  setEnabled(false);
}

void MissileFireScirpt::validate(const MissileFireScirpt& launcher, engine::Problems& problems) {
  const engine::SceneObject& o = launcher.gameObject();
  const auto* source = o.getComponent<engine::AudioSource>();
  if (!source) problems.add(o, "MissileFireScirpt needs an AudioSource on its object");
  else if (!source->clip()) problems.add(o, "MissileFireScirpt's AudioSource has no warning clip");
  expectTriggerVolume(o, "MissileFireScirpt", problems);
}

void MissileFireScirpt::reflect(engine::TypeBuilder<MissileFireScirpt>& t) {
  SR_FIELD(t, missile, engine::required);
  SR_FIELD(t, fire, engine::required("the launch clip"));
  SR_FIELD(t, audiosorce);
  SR_FIELD(t, fireMissile);
  t.method("ll", &MissileFireScirpt::ll);
}

}  // namespace game
