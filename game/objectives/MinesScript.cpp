#include "game/objectives/MinesScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/GameManager.h"
#include "game/objectives/TriggerVolume.h"

namespace game {

void MinesScript::Start() {
  engine::SceneObject* manager = engine::context().runtime().find("Game_Manager");
  gManager = manager ? manager->getComponent<GameManager>() : nullptr;
  if (!gManager) engine::log::warn("MinesScript: no active \"Game_Manager\" with a GameManager");
}

bool MinesScript::ready() {
  const char* missing = !gameObject().getComponent<engine::AudioSource>() ? "its audio source"
                        : !audio1                                          ? "audio1 (the trigger clip)"
                        : !audio2                                          ? "audio2 (the explosion clip)"
                                                                           : nullptr;
  if (missing && !told_)
    engine::log::error("MinesScript on '", engine::context().runtime().pathOf(gameObject()), "' lacks ", missing,
                       "; it stays quiet");
  told_ = told_ || missing;
  return !missing;
}

void MinesScript::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player") || !gManager || !gManager->isGame) return;
  if (!ready()) return;
  engine::Runtime& rt = engine::context().runtime();
  car = rt.findWithTag("PlayerCar");
  // Out of the hood and wheel views: the camera's cycle runs chase, hood, wheel, fixed.
  if (car) {
    engine::SceneObject* hood = hoodCameraMount(*car);
    engine::SceneObject* wheel = wheelCameraMount(*car);
    if (hood && hood->childCount() > 0) {
      changeCamera();
      changeCamera();
    } else if (wheel && wheel->childCount() > 0) {
      changeCamera();
    }
  }
  auto* source = gameObject().getComponent<engine::AudioSource>();
  source->setClip(audio1);
  source->Play();
  engine::Time::setTimeScale(kSlowMotion);
  startCoroutine(showlevelfailed());
  gManager->isGame = false;
}

engine::Task MinesScript::showlevelfailed() {
  engine::Runtime& rt = engine::context().runtime();
  auto* source = gameObject().getComponent<engine::AudioSource>();
  if (!source) co_return;  // a sequence called by name on a mine without its source
  engine::SceneObject* allSounds = nullptr;
  co_await engine::wait(source->clip() ? source->clip()->length() : 0.f);

  source->setClip(audio2);
  source->Play();
  if (explosion1) engine::instantiate(*explosion1, gameObject().position(), gameObject().rotation());
  else engine::log::error("MinesScript on '", rt.pathOf(gameObject()), "': no explosion effect '", explosionWanted_, "' to set off",
                          explosionError_.empty() ? "" : " (" + explosionError_ + ")");
  engine::Rigidbody* body = nullptr;
  if (car) {
    if (auto* control = car->getComponent<VehicleControl>()) control->setEnabled(false);
    body = car->getComponent<engine::Rigidbody>();
    if (body) {
      body->setMass(kDeadMass);
      body->AddForce(engine::kUp * kUpwardForce, engine::ForceMode::Force);
    }
    allSounds = car->findChild(kAllAudioSources);
    if (!allSounds || allSounds->childCount() < std::size_t(kTruckSoundCount))
      engine::log::warn("MinesScript: the truck has no \"", kAllAudioSources, "\" with ", kTruckSoundCount, " sounds to silence");
    for (int i = 0; allSounds && i < kTruckSoundCount; ++i)
      if (engine::SceneObject* sound = allSounds->child(std::size_t(i))) sound->setActive(false);
  }
  co_await engine::wait(kFailDelay);

  engine::SceneObject* manager = rt.find("Game_Manager");
  if (auto* gm = manager ? manager->getComponent<GameManager>() : nullptr) gm->Levelfailed(kReasonMine);
  else engine::log::warn("MinesScript: no \"Game_Manager\" to report the mine to");
  co_await engine::wait(kMassResetDelay);

  if (car)
    if (auto* b = car->getComponent<engine::Rigidbody>()) b->setMass(kTruckMass);
}

void MinesScript::setExplosionPath(std::string path) {
  explosionWanted_ = path;
  explosionError_.clear();
  explosion1.reset();
  if (path.empty()) return;
  try {
    explosion1 = engine::Assets::load<engine::Template>(path);
  } catch (const std::exception& e) {
    explosionError_ = e.what();  // told when the mine goes off: the level plays on without the effect
  }
}

void MinesScript::validate(const MinesScript& mine, engine::Problems& problems) {
  const engine::SceneObject& o = mine.gameObject();
  if (!o.getComponent<engine::AudioSource>()) problems.add(o, "MinesScript needs an AudioSource on its object");
  expectTriggerVolume(o, "MinesScript", problems);
}

void MinesScript::reflect(engine::TypeBuilder<MinesScript>& t) {
  SR_FIELD(t, audio1, engine::required("the trigger clip"));
  SR_FIELD(t, audio2, engine::required("the explosion clip"));
  t.property("explosion1", &MinesScript::explosionPath, &MinesScript::setExplosionPath);
  SR_FIELD(t, car);
  SR_FIELD(t, gManager);
  t.method("showlevelfailed", &MinesScript::showlevelfailed);
}

}  // namespace game
