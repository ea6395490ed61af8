#pragma once
// The particles' own pictures, made in code when scene files first name them: white, shaped by
// their alpha, for a system's colour over life to tint.
//   "particles/soft"    a soft round glow (flashes, sparks, dust)
//   "particles/smoke"   a billowing puff with a ragged edge (smoke, fire)
//   "particles/debris"  a hard-edged broken chunk (earth and stones thrown up)
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

void registerParticleSprites();
const std::vector<std::string>& particleSpriteNames();

}  // namespace engine
