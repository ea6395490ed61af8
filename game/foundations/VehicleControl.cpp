#include "game/foundations/VehicleControl.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace game {

void changeCamera() {
  engine::Runtime& rt = engine::Runtime::current();
  FollowCameraControl* camera = nullptr;
  rt.forEachObject([&](engine::SceneObject& o) {
    if (camera || !o.activeInHierarchy()) return;
    if (auto* c = o.getComponent<FollowCameraControl>(); c && c->enabled()) camera = c;
  });
  if (camera) camera->changeView();
}

namespace {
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
  // The play controller is reached by name and through its reflection table, so the controller
  // needs nothing of the level's classes.
  engine::Runtime& rt = engine::Runtime::current();
  if (engine::SceneObject* gm = rt.find("Game_Manager")) {
    if (engine::Component* manager = gm->getComponent("GameManager")) {
      const engine::TypeInfo& type = manager->type();
      void* self = type.self(manager);
      try {
        if (const engine::FieldInfo* isGame = type.field("isGame")) isGame->set(self, true, rt.refs());
        if (const engine::MethodInfo* sound = type.method("sound_Function")) sound->call(self, engine::json::array(), rt.refs());
      } catch (const std::exception& e) {
        engine::log::error("dashboard press: ", e.what());
      }
    }
  }
  if (startButton) startButton->setActive(false);
}

}  // namespace game
