#include "engine/platform/Rumble.h"

#include <algorithm>

namespace engine {
namespace {
float askedStrength = 0.f, askedSeconds = 0.f;
}  // namespace

void Rumble::request(float strength, float seconds) {
  strength = std::clamp(strength, 0.f, 1.f);
  if (strength <= 0.f || seconds <= 0.f || strength < askedStrength) return;
  askedStrength = strength;
  askedSeconds = std::min(seconds, 2.f);  // a shake, never a buzz that outlasts the knock
}

bool Rumble::take(float& strength, float& seconds) {
  if (askedStrength <= 0.f) return false;
  strength = askedStrength;
  seconds = askedSeconds;
  askedStrength = askedSeconds = 0.f;
  return true;
}

}  // namespace engine
