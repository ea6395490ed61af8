#include "game/objectives/AssestsScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/GameManager.h"

namespace game {

void AssestsScript::Start() {
  engine::SceneObject* manager = engine::context().runtime().find("Game_Manager");
  gManager = manager ? manager->getComponent<GameManager>() : nullptr;
  if (!gManager) engine::log::warn("AssestsScript: no active \"Game_Manager\" with a GameManager");
}

void AssestsScript::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("Assests")) return;
  const std::string& item = collision.gameObject->name();
  if (std::find(name.begin(), name.end(), item) != name.end()) return;
  if (!gManager || !gManager->isGame) return;  // not remembered: a later landing in play counts
  name.push_back(item);
  if (name.size() <= kItemsAllowed) return;
  gManager->isGame = false;
  if (velkMainCamera)
    if (auto* follow = velkMainCamera->getComponent<FollowCameraControl>()) follow->setEnabled(false);
  if (gManager->car)
    if (auto* control = gManager->car->getComponent<VehicleControl>()) control->setEnabled(false);
  invoke("Show", 1.f);
}

void AssestsScript::Show() {
  if (gameOverPanel && gameOverPanel->activeSelf()) return;  // another failure was shown first
  if (!gManager) {
    engine::log::warn("AssestsScript: no play controller to fail the level");
    return;
  }
  gManager->Levelfailed(kReasonCargoLost);
}

void AssestsScript::reflect(engine::TypeBuilder<AssestsScript>& t) {
  SR_FIELD(t, gameOverPanel);
  SR_FIELD(t, velkMainCamera);
  SR_FIELD(t, name);
  SR_FIELD(t, gManager);
  t.method("Show", &AssestsScript::Show);
}

}  // namespace game
