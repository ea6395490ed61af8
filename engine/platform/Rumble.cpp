#include "engine/platform/Rumble.h"

#include <algorithm>

#include "engine/core/Context.h"

namespace engine {
namespace {
struct Asked {  // the context's: a new game has no shake waiting
  float strength = 0.f, seconds = 0.f;
};
Asked& asked() { return context().get<Asked>(); }
}  // namespace

void Rumble::request(float strength, float seconds) {
  strength = std::clamp(strength, 0.f, 1.f);
  Asked& a = asked();
  if (strength <= 0.f || seconds <= 0.f || strength < a.strength) return;
  a.strength = strength;
  a.seconds = std::min(seconds, 2.f);  // a shake, never a buzz that outlasts the knock
}

bool Rumble::take(float& strength, float& seconds) {
  Asked& a = asked();
  if (a.strength <= 0.f) return false;
  strength = a.strength;
  seconds = a.seconds;
  a = {};
  return true;
}

}  // namespace engine
