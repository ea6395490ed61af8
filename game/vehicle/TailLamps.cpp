#include "game/vehicle/TailLamps.h"

#include "game/vehicle/VehicleController.h"

namespace game {
namespace {

void setLit(const engine::Handle<engine::SceneObject>& lamps, bool on) {
  if (lamps && lamps->activeSelf() != on) lamps->setActive(on);
}

}  // namespace

void TailLamps::Start() { truck_ = engine::Handle<VehicleController>(gameObject().getComponent<VehicleController>()); }

void TailLamps::Update() {
  const VehicleController* truck = truck_.get();
  show(truck && truck->enabled() && truck->braking(), truck && truck->reverse());
}

void TailLamps::OnDisable() { show(false, false); }

void TailLamps::show(bool braking, bool reversing) {
  setLit(brakeLamps, braking);
  setLit(reverseLamps, reversing);
}

void TailLamps::validate(const TailLamps& lamps, engine::Problems& problems) {
  if (!lamps.brakeLamps || !lamps.reverseLamps) problems.add(lamps.gameObject(), "TailLamps lamps are not set");
  if (!lamps.gameObject().getComponent<VehicleController>())
    problems.add(lamps.gameObject(), "TailLamps needs a VehicleController on its object");
}

void TailLamps::reflect(engine::TypeBuilder<TailLamps>& t) {
  SR_FIELD(t, brakeLamps); SR_FIELD(t, reverseLamps);
}

}  // namespace game
