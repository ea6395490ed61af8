#include "game/objectives/CheckpointGlow.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void CheckpointGlow::Update() {
  auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->sharedMaterial() || period <= 0.f) return;
  // Real time: the beam keeps breathing while the game is paused behind its panel.
  const double phase = engine::Time::unscaledTime() / double(period) * 2.0 * std::numbers::pi;
  renderer->material().color.a = low + (high - low) * float(0.5 + 0.5 * std::sin(phase));
}

}  // namespace game
