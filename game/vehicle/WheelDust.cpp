/*
 * Sets a particle system's emission rate from how a wheel moves over dirt. Start finds the
 * particles on the same object and the truck above it; each frame Update measures the object's own
 * speed, asks the truck about the wheel's contact and slip, and casts a ray to see whether the
 * ground is terrain.
 */
#include "game/vehicle/WheelDust.h"

#include <algorithm>

#include "engine/core/Time.h"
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
  if (!engine::PhysicsWorld::exists()) return false;
  // From a little above the contact patch, below the chassis, down past the tyre's reach.
  const engine::vec3 from = gameObject().position() + engine::kUp * 0.35f;
  // Starts 0.35 m above the object and runs 0.9 m, so it reaches 0.55 m below it.
  const auto hit = engine::PhysicsWorld::current().raycast(from, -engine::kUp, 0.9f);
  return hit && dynamic_cast<const engine::TerrainCollider*>(hit->collider.get()) != nullptr;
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
  t.field("wheel", &WheelDust::wheel).field("minSpeed", &WheelDust::minSpeed);
  t.field("perMetre", &WheelDust::perMetre).field("perSlip", &WheelDust::perSlip);
  t.field("mostPerSecond", &WheelDust::mostPerSecond).readOnly("rateNow", &WheelDust::rateNow);
}

}  // namespace game
