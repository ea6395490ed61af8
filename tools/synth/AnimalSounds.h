#pragma once
// The herds' sounds: the zebra's barks and the antelope's snorts as they rear, and the thud and
// cry of an animal that is hit.
#include <vector>

#include "tools/synth/Sounds.h"

namespace synth {

const std::vector<Sound>& animalSounds();

}  // namespace synth
