#pragma once
// Dust thrown up behind a wheel on dirt: drives the ParticleSystem on its own object (a child of
// the truck at the wheel's contact patch) from the truck's speed and the wheel's slip, while the
// wheel touches a terrain's worn ground: its roads are dirt tracks and raise dust; its grass,
// concrete pads, bridges and crates do not.
#include "engine/core/Reflection.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class VehicleControl;

class WheelDust : public engine::Component {
  SR_COMPONENT(WheelDust)
 public:
  int wheel = 2;              // the controller's: 0 front left, 1 front right, 2 rear left, 3 rear right
  float minSpeed = 1.5f;      // m/s over the ground below which a gripping wheel raises none
  float perMetre = 1.2f;      // particles a metre driven
  float perSlip = 40;         // particles a second more with the wheel sliding fully
  float mostPerSecond = 60;
  float wornDirt = 0.3f;      // how worn the terrain must be under the wheel, 0..1

  float rateNow() const { return rate_; }  // particles a second, as of the last frame

  void Start() override;
  void Update() override;

  static void reflect(engine::TypeBuilder<WheelDust>& t);

 private:
  bool onDirt() const;
  engine::Handle<engine::ParticleSystem> particles_;
  engine::Handle<VehicleControl> truck_;
  engine::vec3 last_{0.f};
  bool haveLast_ = false;
  float rate_ = 0;
};

}  // namespace game
