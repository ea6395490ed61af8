#include "game/objectives/Car_Parking.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {

constexpr float kFillCeiling = 1.01f;

engine::SceneObject* sensorTagged(const char* tag) {
  engine::SceneObject* o = engine::context().runtime().findWithTag(tag);
  if (!o) engine::log::warn("Car_Parking: no active sensor tagged \"", tag, "\"");
  return o;
}

bool isTruck(const engine::Collider& other) { return other.gameObject().compareTag("Player"); }

const Car_Parking* sensorOn(const engine::Handle<engine::SceneObject>& object) {
  return object ? object->getComponent<Car_Parking>() : nullptr;
}

}  // namespace

void Car_Parking::Start() {
  Cube1 = sensorTagged("parking1");
  Cube2 = sensorTagged("parking2");
  // The in-game panel holding the icon is still off while the mission is introduced.
  engine::SceneObject* icon = engine::context().runtime().findPath("ParkingImage");
  parkingIcon = icon ? icon->getComponent<engine::Image>() : nullptr;
  if (!parkingIcon) engine::log::warn("Car_Parking: no \"ParkingImage\" with an Image");
}

bool Car_Parking::bothHoldTheTruck() const {
  const Car_Parking* first = sensorOn(Cube1);
  const Car_Parking* second = sensorOn(Cube2);
  return first && second && first->col1 && second->col2;
}

void Car_Parking::OnTriggerEnter(engine::Collider& other) {
  if (isTruck(other) && gameObject().name() == "Cube1") col1 = true;
  else if (isTruck(other) && gameObject().name() == "Cube2") col2 = true;
  if (bothHoldTheTruck() && parkingIcon) parkingIcon->setEnabled(true);
}

void Car_Parking::OnTriggerExit(engine::Collider& other) {
  if (isTruck(other) && gameObject().name() == "Cube1") col1 = false;
  else if (isTruck(other) && gameObject().name() == "Cube2") col2 = false;
  if (!bothHoldTheTruck() && parkingIcon) {
    parkingIcon->setEnabled(false);
    parkingIcon->setFillAmount(0.f);
  }
}

void Car_Parking::OnTriggerStay(engine::Collider&) {
  // Every staying collider of either sensor counts, cargo included; the image stops it at 1.
  if (!bothHoldTheTruck() || !parkingIcon || !parkingIcon->enabled()) return;
  if (parkingIcon->fillAmount() < kFillCeiling) parkingIcon->setFillAmount(parkingIcon->fillAmount() + kFillStep);
}

void Car_Parking::validate(const Car_Parking& sensor, engine::Problems& problems) {
  const engine::SceneObject& o = sensor.gameObject();
  const bool first = o.name() == "Cube1" && o.compareTag("parking1");
  const bool second = o.name() == "Cube2" && o.compareTag("parking2");
  if (!first && !second) problems.add(o, "Car_Parking sits on neither \"Cube1\" tagged parking1 nor \"Cube2\" tagged parking2");
}

void Car_Parking::reflect(engine::TypeBuilder<Car_Parking>& t) {
  SR_FIELD(t, Cube1);
  SR_FIELD(t, Cube2);
  SR_FIELD(t, parkingIcon);
  SR_FIELD(t, col1);
  SR_FIELD(t, col2);
  t.readOnly("bothHoldTheTruck", &Car_Parking::bothHoldTheTruck);
}

}  // namespace game
