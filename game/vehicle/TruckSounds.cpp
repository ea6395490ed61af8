#include "game/vehicle/TruckSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/foundations/VehicleControl.h"
#include "game/vehicle/VehicleController.h"

namespace game {

void TruckSounds::reflect(engine::TypeBuilder<TruckSounds>& t) { SR_FIELD(t, volume); }

void TruckSounds::Start() {
  engine::SceneObject* all = gameObject().findChild(kAllAudioSources);
  for (int i = 0; i < kCount; ++i)
    sources_[std::size_t(i)] = engine::Handle<engine::SceneObject>(all ? all->child(std::size_t(i)) : nullptr);
}

engine::AudioSource* TruckSounds::source(int sound) const {
  engine::SceneObject* o = sources_[std::size_t(sound)].get();
  return o ? o->getComponent<engine::AudioSource>() : nullptr;
}

void TruckSounds::Update() {
  const VehicleController* truck = gameObject().getComponent<VehicleController>();
  if (!truck) return;
  const bool running = truck->motorOn && truck->enabled();
  const float speed = std::abs(truck->speedKmh());
  // Starts at zero, so with the motor off or the controller disabled the idle, load, gearbox and
  // reverse sounds fade out, while skid, wind and knock still follow the motion.
  std::array<float, kCount> want{};
  if (running) {
    want[kIdle] = 0.7f - 0.4f * truck->load();
    want[kLoad] = truck->load() * (0.4f + 0.6f * truck->revs());
    want[kGearbox] = 0.5f * std::min(1.f, speed / 60.f);
    want[kReverse] = truck->reverse() ? 1.f : 0.f;
  }
  want[kSkid] = truck->skid() * std::min(1.f, speed / 10.f);
  // Silent up to 20 km/h and full from 80: at 50 km/h the level is 0.5.
  want[kWind] = std::clamp((speed - 20.f) / 60.f, 0.f, 1.f);
  want[kKnock] = std::clamp((truck->suspensionKnock() - 0.8f) / 2.f, 0.f, 1.f);
  // Eased, so a sound swells and fades rather than clicks on and off.
  const float ease = 1.f - std::exp(-8.f * engine::Time::unscaledDeltaTime());
  for (int i = 0; i < kCount; ++i) {
    float& l = levels_[std::size_t(i)];
    l += (want[std::size_t(i)] - l) * ease;
    engine::AudioSource* s = source(i);
    if (!s || !s->isActiveAndEnabled()) continue;
    s->setVolume(l * volume);
    if (!s->isPlaying() && s->clip()) s->Play();
  }
}

}  // namespace game
