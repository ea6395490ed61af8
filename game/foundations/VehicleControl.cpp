#include "game/foundations/VehicleControl.h"

#include "engine/core/Runtime.h"
#include "game/foundations/PlayControl.h"

namespace game {

void changeCamera() {
  engine::Runtime& rt = engine::context().runtime();
  FollowCameraControl* camera = nullptr;
  rt.forEachObject([&](engine::SceneObject& o) {
    if (camera || !o.activeInHierarchy()) return;
    if (auto* c = o.getComponent<FollowCameraControl>(); c && c->enabled()) camera = c;
  });
  if (camera) camera->changeView();
}

namespace {
// Searches depth first, a child's whole subtree before its next sibling, and does not test the
// root's own name.
engine::SceneObject* findBelow(engine::SceneObject& root, const char* name) {
  for (engine::SceneObject* c : root.children()) {
    if (c->name() == name) return c;
    if (engine::SceneObject* deeper = findBelow(*c, name)) return deeper;
  }
  return nullptr;
}
}  // namespace

engine::SceneObject* hoodCameraMount(engine::SceneObject& truck) { return findBelow(truck, kHoodCameraMount); }
engine::SceneObject* wheelCameraMount(engine::SceneObject& truck) { return findBelow(truck, kWheelCameraMount); }

void dashboardPressed(engine::SceneObject* startButton) {
  if (engine::SceneObject* gm = engine::context().runtime().find("Game_Manager"))
    if (PlayControl* play = gm->getComponent<PlayControl>()) play->dashboardPressed();
  if (startButton) startButton->setActive(false);
}

}  // namespace game
