#pragma once
// A mine field's warning zone: shows the warning image while the truck is inside it.
#include "engine/core/Reflection.h"

namespace game {

class ExplosionScript : public engine::Component {
  SR_COMPONENT(ExplosionScript)
 public:
  engine::Handle<engine::SceneObject> exploImg;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void validate(const ExplosionScript& zone, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<ExplosionScript>& t);

 private:
  void show(bool on);
  bool told_ = false;
};

}  // namespace game
