#include "game/vehicle/Dashboard.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/foundations/VehicleControl.h"
#include "game/vehicle/VehicleController.h"

namespace game {
namespace {

std::vector<VehicleController*> controllableVehicles() {
  std::vector<VehicleController*> out;
  engine::context().runtime().forEachObject([&](engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* v = o.getComponent<VehicleController>(); v && v->enabled()) out.push_back(v);
  });
  return out;
}

// Lamps are children of a truck by name; a truck without them just has none lit.
void showLamp(VehicleController& v, const char* name, bool lit) {
  if (engine::SceneObject* lamp = v.gameObject().findChild(name)) lamp->setActive(lit);
}

// A truck with a light controller switches its lamps through it; one without has them shown here.
void forEachLamps(const std::vector<VehicleController*>& vehicles, void (TruckLamps::*action)()) {
  for (VehicleController* v : vehicles)
    if (auto* lamps = v->gameObject().getComponent<TruckLamps>()) (lamps->*action)();
}

}  // namespace

void Dashboard::reflect(engine::TypeBuilder<Dashboard>& t) {
  SR_FIELD(t, startButton);
  SR_FIELD(t, gearButton);
  SR_FIELD(t, reversePicture);
  SR_FIELD(t, drivePicture);
  SR_FIELD(t, tractionControl);
  SR_FIELD(t, headlights);
  SR_FIELD(t, leftIndicator);
  SR_FIELD(t, rightIndicator);
  SR_FIELD(t, hazard);
  t.method("Press", &Dashboard::Press);
  t.method("StartStop", &Dashboard::StartStop);
  t.method("Aid", &Dashboard::Aid);
  t.method("Lights", &Dashboard::Lights);
  t.method("Left", &Dashboard::Left);
  t.method("Right", &Dashboard::Right);
  t.method("Hazard", &Dashboard::Hazard);
  t.method("Gear", &Dashboard::Gear);
}

bool Dashboard::Press(const std::string& widget) {
  static const char* const known[] = {"start", "aid", "lights", "left", "right", "hazard", "gear"};
  // Checked before anything else, so an unknown name only logs a warning and does not run the
  // press steps.
  if (std::find(std::begin(known), std::end(known), widget) == std::end(known)) {
    engine::log::warn("dashboard: no widget '", widget, "'");
    return false;
  }
  // Runs before the vehicles are gathered, so the list already reflects whatever these steps
  // switch on or off.
  dashboardPressed(startButton.get());
  const std::vector<VehicleController*> vehicles = controllableVehicles();
  if (widget == "start") {
    // The opposite of the first vehicle's state goes to all: if the first runs and the second is
    // stopped, both end up stopped.
    const bool on = vehicles.empty() || !vehicles.front()->motorOn;  // all follow the first
    for (VehicleController* v : vehicles) v->motorOn = on;
  } else if (widget == "aid") {
    tractionControl = !tractionControl;
    for (VehicleController* v : vehicles) v->tractionControl = tractionControl;
  } else if (widget == "lights") {
    headlights = !headlights;
    forEachLamps(vehicles, &TruckLamps::frontLightsToggle);
  } else if (widget == "left") {
    // The two indicators exclude each other: pressing left while right is lit leaves only left.
    // The hazard flag is not touched.
    leftIndicator = !leftIndicator;
    rightIndicator = false;
    forEachLamps(vehicles, &TruckLamps::leftIndOn);
  } else if (widget == "right") {
    rightIndicator = !rightIndicator;
    leftIndicator = false;
    forEachLamps(vehicles, &TruckLamps::rightIndOn);
  } else if (widget == "hazard") {
    hazard = !hazard;
    forEachLamps(vehicles, &TruckLamps::doubleIndicators);
  } else if (widget == "gear") {
    const bool reverse = vehicles.empty() || !vehicles.front()->reverse();
    // ToggleGear only flips, so it is called just where a vehicle differs from the goal. With the
    // first in reverse and the second in drive, the goal is drive and only the first is toggled.
    for (VehicleController* v : vehicles)
      if (v->reverse() != reverse) v->ToggleGear();
    showGear(reverse);
  }
  showLamps();
  return true;
}

void Dashboard::showLamps() {
  for (VehicleController* v : controllableVehicles()) {
    if (v->gameObject().getComponent<TruckLamps>()) continue;  // its light controller shows them
    showLamp(*v, "Headlights", headlights);
    // Hazard is combined here without changing the indicator flags, so switching it off brings
    // back an indicator that was on before.
    showLamp(*v, "LeftIndicator", hazard || leftIndicator);
    showLamp(*v, "RightIndicator", hazard || rightIndicator);
  }
}

void Dashboard::showGear(bool reverse) {
  engine::SceneObject* button = gearButton.get();
  const std::string& picture = reverse ? reversePicture : drivePicture;
  if (!button || picture.empty()) return;
  engine::Image* image = button->getComponent<engine::Image>();
  if (!image) return;
  // A picture that fails to load is logged and the old one stays; letting the exception out would
  // skip the lamp refresh that follows in Press.
  try {
    image->sprite = engine::Assets::load<engine::Sprite>(picture);
  } catch (const std::exception& e) {
    engine::log::error("dashboard gear picture '", picture, "': ", e.what());
  }
}

}  // namespace game
