#include "game/vehicle/CameraShake.h"

#include <algorithm>
#include <cmath>

namespace game {

void CameraShake::start(float strength, float seconds) {
  if (strength <= 0.f || seconds <= 0.f) return;
  // A weaker blast during a strong shake does not cut it short.
  const float now = active() ? strength_ * left_ / seconds_ : 0.f;
  if (strength < now) return;
  strength_ = strength;
  seconds_ = left_ = seconds;
  age_ = 0;
}

engine::vec3 CameraShake::advance(float dt) {
  if (!active()) return engine::vec3(0.f);
  left_ = std::max(0.f, left_ - std::max(dt, 0.f));
  age_ += std::max(dt, 0.f);
  if (!active()) return engine::vec3(0.f);
  const float fade = left_ / seconds_, a = strength_ * fade * fade;
  // Three unrelated quick wobbles: it reads as a jolt, not as a sway.
  return a * engine::vec3(std::sin(age_ * 41.f), 0.7f * std::sin(age_ * 53.f + 1.3f), std::sin(age_ * 37.f + 2.1f));
}

}  // namespace game
