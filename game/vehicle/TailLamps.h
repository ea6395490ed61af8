#pragma once
// The truck's brake lamps, lit while the brake pedal is down, and its reversing lamps, lit in
// reverse gear: each an object of lit lamps under the truck, shown or hidden from the truck's
// VehicleController on the same object.
#include "engine/core/Reflection.h"

namespace game {

class VehicleController;

class TailLamps : public engine::Component {
  SR_COMPONENT(TailLamps)
 public:
  engine::Handle<engine::SceneObject> brakeLamps;
  engine::Handle<engine::SceneObject> reverseLamps;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  static void validate(const TailLamps& lamps, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<TailLamps>& t);

 private:
  void show(bool braking, bool reversing);
  engine::Handle<VehicleController> truck_;
};

}  // namespace game
