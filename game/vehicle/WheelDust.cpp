#include "game/vehicle/WheelDust.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "engine/core/Mesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundations/VehicleControl.h"

namespace game {

void WheelDust::Start() {
  particles_ = engine::Handle<engine::ParticleSystem>(gameObject().getComponent<engine::ParticleSystem>());
  truck_ = engine::Handle<VehicleControl>(gameObject().getComponentInParent<VehicleControl>());
}

bool WheelDust::onDirt() const {
  engine::PhysicsWorld* world = engine::context().physics();
  if (!world) return false;
  // From a little above the contact patch, below the chassis, down past the tyre's reach.
  const engine::vec3 from = gameObject().position() + engine::kUp * 0.35f;
  const auto hit = world->raycast(from, -engine::kUp, 0.9f);
  const auto* terrain = hit ? dynamic_cast<const engine::TerrainCollider*>(hit->collider.get()) : nullptr;
  const engine::HeightField* field = terrain ? terrain->heightField.get() : nullptr;
  if (!field || field->worn.empty() || field->resolution < 2) return false;
  // The nearest sample's wear, the terrain standing unturned at its object's position.
  const engine::vec3 local = hit->point - terrain->gameObject().position();
  const auto cell = [&](float v, float size) {
    return std::clamp(int(std::lround(v / size * float(field->resolution - 1))), 0, field->resolution - 1);
  };
  const int ix = cell(local.x, field->size.x), iz = cell(local.z, field->size.y);
  return field->worn[std::size_t(iz) * std::size_t(field->resolution) + std::size_t(ix)] >= wornDirt;
}

void WheelDust::Update() {
  engine::ParticleSystem* dust = particles_.get();
  const VehicleControl* truck = truck_.get();
  const float dt = engine::Time::deltaTime();
  // Leaves before the division below when no time has passed; the last position and rate then stay
  // as they were.
  if (!dust || dt <= 0.f) return;
  const engine::vec3 at = gameObject().position();
  const float speed = haveLast_ ? glm::distance(at, last_) / dt : 0.f;
  last_ = at;
  haveLast_ = true;
  rate_ = 0;
  if (truck && truck->wheelTouches(wheel) && onDirt()) {
    const float rolling = speed >= minSpeed ? speed * perMetre : 0.f;
    // With the defaults, 10 m/s gives 12 particles a second and half slip adds 20, making 32. Slip
    // counts even below minSpeed, so a wheel spinning on the spot still raises dust.
    rate_ = std::min(rolling + truck->wheelSlip(wheel) * perSlip, mostPerSecond);
  }
  dust->rate = rate_;
  dust->emitting = rate_ > 0.f;
}

void WheelDust::reflect(engine::TypeBuilder<WheelDust>& t) {
  SR_FIELD(t, wheel); SR_FIELD(t, minSpeed);
  SR_FIELD(t, perMetre); SR_FIELD(t, perSlip);
  SR_FIELD(t, mostPerSecond); SR_FIELD(t, wornDirt);
  t.readOnly("rateNow", &WheelDust::rateNow);
}

}  // namespace game
