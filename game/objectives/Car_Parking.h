#pragma once
// One of the two sensors of the two-sensor parking detector ("Cube1" tagged "parking1",
// "Cube2" tagged "parking2"): while the truck is in both, the parking icon fills a little on
// every stay event.
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class Car_Parking : public engine::Component {
  SR_COMPONENT(Car_Parking)
 public:
  engine::Handle<engine::SceneObject> Cube1;
  engine::Handle<engine::SceneObject> Cube2;
  engine::Handle<engine::Image> parkingIcon;
  bool col1 = false;
  bool col2 = false;

  // Added to the icon's fill on every stay event while both sensors hold the truck.
  static constexpr float kFillStep = 0.002f;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // col1 of the instance on Cube1 and col2 of the instance on Cube2.
  bool bothHoldTheTruck() const;

  static void validate(const Car_Parking& sensor, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<Car_Parking>& t);
};

}  // namespace game
