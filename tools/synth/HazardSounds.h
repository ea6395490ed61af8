#pragma once
// The sounds of the road's hazards: mines, launchers and the camps' ambience.
#include <vector>

#include "tools/synth/Sounds.h"

namespace synth {

const std::vector<Sound>& hazardSounds();

}  // namespace synth
